#!/usr/bin/env python3
"""Builds vexacoffee.ttf, the playlist's small symbol font: "d" draws a circled
digit one (the row loaded in the main player) and "e" a circled digit two (the
row loaded in the second player). Every outline is drawn here from polygons;
the font also holds .notdef and space.

    python3 resources/font/make_symbol_font.py

Needs fontTools (Debian: python3-fonttools).
"""

import math
import os
import sys

try:
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen
except ImportError:  # a python3 outside the system's packages
    sys.path.append("/usr/lib/python3/dist-packages")
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.ttGlyphPen import TTGlyphPen

HERE = os.path.dirname(os.path.abspath(__file__))
FAMILY = "vexacoffee"
UPM = 1000
ASCENT, DESCENT = 880, -120
ADVANCE = 1000
CX, CY = 500, 380          # centre of the circle
R_OUT, R_IN = 440, 372     # ring
STEM = 74                  # digit stroke


def circle_points(cx, cy, r, clockwise, steps=72):
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    # Font coordinates have y up: counter-clockwise in maths = counter-clockwise here.
    return list(reversed(pts)) if clockwise else pts


def arc_band(cx, cy, r_out, r_in, start, end, steps=40):
    """Band between two radii, angles in degrees (maths convention), drawn clockwise."""
    outer = [(cx + r_out * math.cos(math.radians(start + (end - start) * i / steps)),
              cy + r_out * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]
    inner = [(cx + r_in * math.cos(math.radians(end - (end - start) * i / steps)),
              cy + r_in * math.sin(math.radians(end - (end - start) * i / steps))) for i in range(steps + 1)]
    pts = outer + inner
    return pts if signed_area(pts) < 0 else list(reversed(pts))


def signed_area(pts):
    return sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1])) / 2


def clockwise(pts):
    """TrueType fills clockwise outlines."""
    return pts if signed_area(pts) < 0 else list(reversed(pts))


def rect(x0, y0, x1, y1):
    return clockwise([(x0, y0), (x0, y1), (x1, y1), (x1, y0)])


def thick_line(x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ox, oy = -dy / n * w / 2, dx / n * w / 2
    return clockwise([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)])


def ring():
    return [circle_points(CX, CY, R_OUT, True), circle_points(CX, CY, R_IN, False)]


def digit_one():
    top, bottom = CY + 215, CY - 215
    return [rect(CX - STEM / 2 + 20, bottom, CX + STEM / 2 + 20, top),
            thick_line(CX + 20, top - STEM * 0.3, CX - 110, top - 110, STEM * 0.9),
            rect(CX - 110, bottom, CX + 150, bottom + STEM * 0.9)]


def digit_two():
    top, bottom = CY + 215, CY - 215
    bowl_cy, bowl_r = top - 115, 115
    # Upper bowl: from the left (about 160 degrees) over the top to the right and down.
    bowl = arc_band(CX, bowl_cy, bowl_r + STEM / 2, bowl_r - STEM / 2, 160, -35)
    end = (CX + bowl_r * math.cos(math.radians(-35)), bowl_cy + bowl_r * math.sin(math.radians(-35)))
    diagonal = thick_line(end[0], end[1], CX - 125, bottom + STEM * 0.45, STEM)
    base = rect(CX - 150, bottom, CX + 155, bottom + STEM * 0.9)
    return [bowl, diagonal, base]


def draw(contours):
    pen = TTGlyphPen(None)
    for pts in contours:
        pts = [(round(x), round(y)) for x, y in pts]
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def notdef():
    return draw([rect(120, 0, 880, 760), clockwise(rect(190, 70, 810, 690))[::-1]])


def main():
    glyphs = {
        ".notdef": notdef(),
        "space": draw([]),
        "d": draw(ring() + digit_one()),
        "e": draw(ring() + digit_two()),
    }
    order = [".notdef", "space", "d", "e"]
    fb = FontBuilder(UPM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0x20: "space", ord("d"): "d", ord("e"): "e"})
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics({name: (ADVANCE if name != "space" else 500, 0) for name in order})
    fb.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + "-Regular-1.0",
        "fullName": FAMILY,
        "psName": FAMILY + "-Regular",
        "version": "Version 1.0",
        "copyright": "Drawn for the ZENTROK VIDEO PLAYER",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, usWinAscent=ASCENT, usWinDescent=-DESCENT)
    fb.setupPost()
    # Fixed dates keep the file byte-identical from run to run.
    fb.font["head"].created = fb.font["head"].modified = 3660681600  # 2020-01-01, in seconds since 1904
    fb.font.recalcTimestamp = False
    path = os.path.join(HERE, FAMILY + ".ttf")
    fb.save(path)
    print("wrote", path)


if __name__ == "__main__":
    main()
