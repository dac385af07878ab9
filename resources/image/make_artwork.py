#!/usr/bin/env python3
"""Writes every picture of the player: the SVG artwork under resources/image/
and resources/image/ZENTROKStyle/, and the three raster pictures (list frame,
snapshot indicator, window icon), which are drawn with ImageMagick's `convert`.

The whole look hangs on the palette, the stroke width and the corner radius
below: a restyle is an edit there, then a new run of this script.

    python3 resources/image/make_artwork.py          # SVG and raster pictures
    python3 resources/image/make_artwork.py --svg    # SVG pictures only

Pictures of each later subsystem live in a module of their own beside this
script, "artwork_<name>.py", which defines `pictures(art)` returning
{relative path: SVG text} and may define `rasters(art, tmp)` writing raster
pictures; `art` is this module (palette, helpers). They are picked up in name
order.

Standard library only. Icons are drawn on a 24-unit grid (some on a grid of
their own size) and scaled to the pixel size the panels lay them out at.
"""

import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
STYLE_DIR = os.path.join(HERE, "ZENTROKStyle")

# ---------------------------------------------------------------- the look
PALETTE = {
    "background": "#121212",  # main window (18, 18, 18)
    "surface": "#2E2F30",     # panels (46, 47, 48)
    "raised": "#3A3B3E",      # buttons, fields, icon discs
    "line": "#55575B",        # frames and separators
    "text": "#F2F3F3",        # glyphs and text
    "muted": "#9A9B9E",       # secondary glyphs
    "accent": "#00AFCC",      # highlights: map arrow, dial arc, marks
    "pressed": "#353DF4",     # pressed and selected states
    "disabled": "#5A5C60",    # disabled glyphs
    "alert": "#E5484D",       # end-of-track marker
}
STROKE = 1.8   # line width on the 24-unit icon grid
RADIUS = 6     # corner radius in pixels (frames, buttons, fields)

P = PALETTE


# ---------------------------------------------------------------- helpers
def fmt(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def svg(width, height, body, view=None, defs=""):
    view = view or "0 0 %s %s" % (fmt(width), fmt(height))
    if width == int(width) and height == int(height):
        head = '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="%s">' % (
            fmt(width), fmt(height), view)
    else:  # a fractional size is given by the view box alone (the loader rounds it)
        head = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s">' % view
    if defs:
        head += "<defs>%s</defs>" % defs
    return head + body + "</svg>\n"


def icon(width, height, body, grid=(24, 24), defs=""):
    return svg(width, height, body, "0 0 %s %s" % (fmt(grid[0]), fmt(grid[1])), defs)


def stroke(d, colour, width=STROKE, extra=""):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
            'stroke-linejoin="round"%s/>' % (d, colour, fmt(width), extra))


def fill(d, colour, extra=""):
    return '<path d="%s" fill="%s"%s/>' % (d, colour, extra)


def rrect(x, y, w, h, r, fill_colour="none", stroke_colour=None, width=1.0, extra=""):
    s = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" fill="%s"' % (
        fmt(x), fmt(y), fmt(w), fmt(h), fmt(r), fmt(r), fill_colour)
    if stroke_colour:
        s += ' stroke="%s" stroke-width="%s"' % (stroke_colour, fmt(width))
    return s + extra + "/>"


def circle(cx, cy, r, fill_colour="none", stroke_colour=None, width=STROKE, extra=""):
    s = '<circle cx="%s" cy="%s" r="%s" fill="%s"' % (fmt(cx), fmt(cy), fmt(r), fill_colour)
    if stroke_colour:
        s += ' stroke="%s" stroke-width="%s"' % (stroke_colour, fmt(width))
    return s + extra + "/>"


def polar(cx, cy, r, deg):
    """Point at `deg` degrees clockwise from straight down (screen coordinates)."""
    a = math.radians(deg)
    return cx - r * math.sin(a), cy + r * math.cos(a)


def arc_path(cx, cy, r, start, end):
    """Open arc from `start` to `end` degrees, clockwise from straight down."""
    x0, y0 = polar(cx, cy, r, start)
    x1, y1 = polar(cx, cy, r, end)
    large = 1 if (end - start) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (fmt(x0), fmt(y0), fmt(r), fmt(r), large, fmt(x1), fmt(y1))


def ring_sector(cx, cy, r_in, r_out, start, end):
    """Closed band between two radii from `start` to `end` degrees."""
    a = polar(cx, cy, r_out, start)
    b = polar(cx, cy, r_out, end)
    c = polar(cx, cy, r_in, end)
    d = polar(cx, cy, r_in, start)
    large = 1 if (end - start) % 360 > 180 else 0
    return ("M%s %s A%s %s 0 %d 1 %s %s L%s %s A%s %s 0 %d 0 %s %s Z" % (
        fmt(a[0]), fmt(a[1]), fmt(r_out), fmt(r_out), large, fmt(b[0]), fmt(b[1]),
        fmt(c[0]), fmt(c[1]), fmt(r_in), fmt(r_in), large, fmt(d[0]), fmt(d[1])))


# A small stroke alphabet (cap height 6, y down) for digits, speed labels and
# the word mark, so that no font is needed to draw a picture.
GLYPHS = {
    "0": (4, [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]]),
    "1": (3, [[(0.4, 1.2), (2, 0), (2, 6)]]),
    "2": (4, [[(0, 1.2), (1, 0), (3, 0), (4, 1), (4, 2.2), (0, 6), (4, 6)]]),
    "4": (4, [[(3, 6), (3, 0), (0, 4.2), (4.2, 4.2)]]),
    "x": (3.2, [[(0, 2.6), (3.2, 6)], [(3.2, 2.6), (0, 6)]]),
    "/": (3, [[(0, 6), (3, 0)]]),
    "A": (4.4, [[(0, 6), (2.2, 0), (4.4, 6)], [(0.8, 4), (3.6, 4)]]),
    "D": (4, [[(0, 0), (0, 6), (2.4, 6), (4, 4.4), (4, 1.6), (2.4, 0), (0, 0)]]),
    "E": (3.6, [[(3.6, 0), (0, 0), (0, 6), (3.6, 6)], [(0, 3), (3, 3)]]),
    "I": (0, [[(0, 0), (0, 6)]]),
    "K": (3.8, [[(0, 0), (0, 6)], [(3.8, 0), (0, 3.8)], [(1.4, 2.5), (3.8, 6)]]),
    "L": (3.4, [[(0, 0), (0, 6), (3.4, 6)]]),
    "N": (4, [[(0, 6), (0, 0), (4, 6), (4, 0)]]),
    "O": (4.4, [[(1.2, 0), (3.2, 0), (4.4, 1.2), (4.4, 4.8), (3.2, 6), (1.2, 6), (0, 4.8), (0, 1.2),
                 (1.2, 0)]]),
    "P": (3.8, [[(0, 6), (0, 0), (2.8, 0), (3.8, 1), (3.8, 2.2), (2.8, 3.2), (0, 3.2)]]),
    "R": (3.8, [[(0, 6), (0, 0), (2.8, 0), (3.8, 1), (3.8, 2.2), (2.8, 3.2), (0, 3.2)],
                [(2, 3.2), (3.8, 6)]]),
    "T": (4, [[(0, 0), (4, 0)], [(2, 0), (2, 6)]]),
    "V": (4.4, [[(0, 0), (2.2, 6), (4.4, 0)]]),
    "Y": (4.4, [[(0, 0), (2.2, 3), (4.4, 0)], [(2.2, 3), (2.2, 6)]]),
    "Z": (4, [[(0, 0), (4, 0), (0, 6), (4, 6)]]),
    " ": (2.5, []),
}


def text_width(text, scale, spacing):
    widths = [GLYPHS[ch][0] * scale for ch in text]
    return sum(widths) + spacing * scale * (len(text) - 1)


def text_path(text, x, y, scale, spacing=1.6):
    """Path data of `text` with its top-left corner at (x, y)."""
    parts = []
    for ch in text:
        width, lines = GLYPHS[ch]
        for line in lines:
            pts = ["%s %s" % (fmt(x + px * scale), fmt(y + py * scale)) for px, py in line]
            parts.append("M" + " L".join(pts))
        x += (width + spacing) * scale
    return " ".join(parts)


def centred_text(text, cx, cy, scale, colour, width, spacing=1.6):
    w = text_width(text, scale, spacing)
    return stroke(text_path(text, cx - w / 2, cy - 3 * scale, scale, spacing), colour, width)


# ---------------------------------------------------------------- pictures
def transport_glyph(kind, c):
    """Transport bar glyphs on the 24 grid, filled with rounded corners."""
    soft = ' stroke="%s" stroke-width="1.2" stroke-linejoin="round"' % c
    if kind == "play":
        return fill("M7.5 4.8 L19 12 L7.5 19.2 Z", c, soft)
    if kind == "pause":
        return rrect(6, 5, 4, 14, 1, c) + rrect(14, 5, 4, 14, 1, c)
    if kind == "stop":
        return rrect(5.5, 5.5, 13, 13, 2, c)
    if kind == "last":  # previous file: bar and two arrowheads
        return (rrect(3.5, 5.5, 2.4, 13, 1, c) + fill("M13.5 6 L7.5 12 L13.5 18 Z", c, soft)
                + fill("M20.5 6 L14.5 12 L20.5 18 Z", c, soft))
    if kind == "next":
        return (rrect(18.1, 5.5, 2.4, 13, 1, c) + fill("M10.5 6 L16.5 12 L10.5 18 Z", c, soft)
                + fill("M3.5 6 L9.5 12 L3.5 18 Z", c, soft))
    if kind == "last_frame":  # one frame back: arrowhead and bar
        return fill("M15.5 5.5 L7 12 L15.5 18.5 Z", c, soft) + rrect(17, 5.5, 2.4, 13, 1, c)
    if kind == "next_frame":
        return fill("M8.5 5.5 L17 12 L8.5 18.5 Z", c, soft) + rrect(4.6, 5.5, 2.4, 13, 1, c)
    if kind == "fullscreen":
        return stroke("M4 9 V4 H9 M15 4 H20 V9 M20 15 V20 H15 M9 20 H4 V15", c, 2.2)
    if kind == "pip_change":
        return (rrect(3, 4.5, 18, 15, 2, "none", c, STROKE) + rrect(12, 11.5, 6.5, 5.5, 1, c)
                + stroke("M6.5 11 V8 H10 M8.5 6.5 L10 8 L8.5 9.5", c, 1.4))
    raise ValueError(kind)


def screen_button(kind, pressed):
    disc = P["pressed"] if pressed else P["background"]
    body = circle(12, 12, 11, disc, P["text"], 1.1, ' fill-opacity="%s"' % ("0.95" if pressed else "0.6"))
    if kind == "play":
        body += fill("M9.6 7.2 L17 12 L9.6 16.8 Z", P["text"],
                     ' stroke="%s" stroke-width="0.8" stroke-linejoin="round"' % P["text"])
    else:
        body += rrect(8.2, 7.5, 2.8, 9, 0.8, P["text"]) + rrect(13, 7.5, 2.8, 9, 0.8, P["text"])
    return icon(72, 72, body)


def adjust_glyph(kind, c):
    if kind == "sound":
        return (fill("M3.5 9.2 H7.2 L12 5 V19 L7.2 14.8 H3.5 Z", c,
                     ' stroke="%s" stroke-width="1" stroke-linejoin="round"' % c)
                + stroke("M15.2 9.2 A4 4 0 0 1 15.2 14.8 M17.8 6.6 A7.6 7.6 0 0 1 17.8 17.4", c))
    if kind == "sound_silent":
        return (fill("M3.5 9.2 H7.2 L12 5 V19 L7.2 14.8 H3.5 Z", c,
                     ' stroke="%s" stroke-width="1" stroke-linejoin="round"' % c)
                + stroke("M15.5 9.5 L20.5 14.5 M20.5 9.5 L15.5 14.5", c))
    if kind == "share":
        return stroke("M5 13.5 V19 H19 V13.5 M12 15 V4.5 M7.8 8.7 L12 4.5 L16.2 8.7", c)
    if kind == "cut":
        return (circle(7.5, 17, 2.8, "none", c) + circle(16.5, 17, 2.8, "none", c)
                + stroke("M9.3 14.8 L17 4 M14.7 14.8 L7 4", c))
    if kind == "screenshot":
        return (rrect(3, 7.5, 18, 12.5, 2.5, "none", c, STROKE)
                + stroke("M8.5 7.5 L10 5 H14 L15.5 7.5", c) + circle(12, 13.6, 3.4, "none", c)
                + circle(17.6, 10.4, 0.6, c))
    if kind == "pip_exchange_01":
        return rrect(3, 5, 18, 14, 2, "none", c, STROKE) + rrect(6.5, 8.5, 11, 7, 1, c, None, 1,
                                                               ' fill-opacity="0.35"')
    if kind == "pip_exchange_02":
        return rrect(3, 5, 18, 14, 2, "none", c, STROKE) + rrect(11.5, 11, 6.5, 5, 1, c)
    if kind == "zoom":
        return (circle(10.5, 10.5, 6, "none", c) + stroke("M15 15 L20 20", c, 2.4)
                + stroke("M8 10.5 H13 M10.5 8 V13", c, 1.6))
    if kind == "playspeed":
        return (stroke(arc_path(12, 13, 8, 60, 300), c) + stroke("M12 13 L16.4 8.2", c, 2)
                + circle(12, 13, 1.6, c))
    raise ValueError(kind)


def speed_button(label, selected):
    body = rrect(1, 1, 22, 22, 5, P["pressed"] if selected else P["raised"],
                 None if selected else P["line"], 1)
    c = P["text"]
    if "/" in label:  # fraction: numerator, slash, denominator (no room for the x at 19 px)
        num, den = label.rstrip("x").split("/")
        d = text_path(num, 4.6, 3.4, 1.3) + " " + text_path(den, 12.4, 12.2, 1.3)
        d += " M16.4 4.2 L7.6 19.8"
        body += stroke(d, c, 1.9)
    else:
        body += centred_text(label, 12, 12, 1.55, c, 1.8, 1.2)
    return icon(19, 19, body)


def badge(digit):
    body = circle(15, 15, 13, P["background"], P["accent"], 2, ' fill-opacity="0.7"')
    body += centred_text(digit, 15, 15, 2.1, P["text"], 2.6)
    return svg(30, 30, body)


def info_icon(kind):
    c, a = P["text"], P["accent"]
    body = circle(12, 12, 11.5, P["raised"])
    if kind == "time":
        body += circle(12, 12, 6.5, "none", c) + stroke("M12 8.3 V12 L14.8 13.8", a)
    elif kind == "latitude":
        body += (circle(12, 12, 6.5, "none", c) + stroke("M6.6 9 H17.4 M6.6 15 H17.4", c, 1.2)
                 + stroke("M5.5 12 H18.5", a))
    elif kind == "longtitude":
        body += (circle(12, 12, 6.5, "none", c)
                 + '<ellipse cx="12" cy="12" rx="3.2" ry="6.5" fill="none" stroke="%s" '
                   'stroke-width="1.2"/>' % c + stroke("M12 5.5 V18.5", a))
    elif kind == "compass":
        body += (circle(12, 12, 6.8, "none", c) + fill("M12 6.6 L14 12 H10 Z", a)
                 + fill("M12 17.4 L14 12 H10 Z", c, ' fill-opacity="0.8"'))
    elif kind == "avg_speed":
        body += (stroke(arc_path(12, 13.5, 6.5, 55, 305), c) + stroke("M12 13.5 V8.6", a, 2)
                 + circle(12, 13.5, 1.3, a) + stroke("M9 17.4 H15", c, 1.2))
    elif kind == "max_speed":
        body += (stroke(arc_path(12, 13.5, 6.5, 55, 250), c) + stroke(arc_path(12, 13.5, 6.5, 250, 305), a)
                 + stroke("M12 13.5 L16.4 11.2", a, 2) + circle(12, 13.5, 1.3, a)
                 + stroke("M9 17.4 H15", c, 1.2))
    return icon(40, 40, body)


DIAL = 240       # natural size of the dial pictures
DIAL_R_OUT = 112
DIAL_R_IN = 92


def dial_face():
    """Square dial face: opaque hub, a ring open over 270 degrees (from 45 to 315
    degrees clockwise from straight down) and closed over the bottom quarter."""
    cx = cy = DIAL / 2
    body = circle(cx, cy, DIAL_R_IN - 0.5, P["background"])
    # Closed bottom quarter: covers the arc segments resting at angle 0.
    body += fill(ring_sector(cx, cy, DIAL_R_IN - 1, DIAL_R_OUT + 1.5, -46, 46), P["surface"])
    # Edges of the open track.
    body += stroke(arc_path(cx, cy, DIAL_R_OUT, 45, 315), P["line"], 2)
    body += stroke(arc_path(cx, cy, DIAL_R_IN, 45, 315), P["line"], 2)
    # Ticks on the hub: every 10 km/h (13.5 degrees), longer every 50 km/h.
    ticks = []
    for i in range(21):
        deg = 45 + i * 13.5
        inner = DIAL_R_IN - (16 if i % 5 == 0 else 9)
        x0, y0 = polar(cx, cy, inner, deg)
        x1, y1 = polar(cx, cy, DIAL_R_IN - 4, deg)
        ticks.append("M%s %s L%s %s" % (fmt(x0), fmt(y0), fmt(x1), fmt(y1)))
    body += stroke(" ".join(ticks), P["muted"], 2.5)
    return svg(DIAL, DIAL, body)


def dial_segment():
    """One arc segment: a 90-degree wedge of the ring pointing straight down."""
    cx = cy = DIAL / 2
    defs = ('<radialGradient id="arc" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">'
            '<stop offset="0.8" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
            % (fmt(cx), fmt(cy), fmt(DIAL_R_OUT), P["pressed"], P["accent"]))
    body = fill(ring_sector(cx, cy, DIAL_R_IN, DIAL_R_OUT, -45, 45), "url(#arc)")
    return svg(DIAL, DIAL, body, defs=defs)


def frame(width, height, fill_colour=None, accent_top=False):
    body = rrect(0.5, 0.5, width - 1, height - 1, RADIUS, fill_colour or P["surface"], P["line"], 1)
    if accent_top:
        body += rrect(RADIUS, 0.5, width - 2 * RADIUS, 2.5, 1.25, P["accent"])
    return svg(width, height, body)


def pip_frame():
    w, h = 452, 257
    body = rrect(0, 0, w, h, 3, P["raised"]) + rrect(2.5, 2.5, w - 5, h - 5, 1.5, "none", P["accent"], 1.2)
    return svg(w, h, body)


def map_pin(final):
    body_colour = P["alert"] if final else P["accent"]
    pin = "M17.5 39.5 C14 33 4 25 4 15.5 A13.5 13.5 0 0 1 31 15.5 C31 25 21 33 17.5 39.5 Z"
    body = fill(pin, body_colour, ' stroke="%s" stroke-width="2" stroke-linejoin="round"' % P["text"])
    if final:
        body += stroke("M13 22.5 V9 H22.5 L20.3 12 L22.5 15 H13", P["text"], 2)
    else:
        body += circle(17.5, 15.5, 5, P["text"])
    return svg(35, 41, body)


def map_follow(selected):
    bg = P["pressed"] if selected else P["surface"]
    arrow = P["text"] if selected else P["accent"]
    body = rrect(1, 1, 48, 48, RADIUS, bg, P["line"], 1)
    body += fill("M25 12 L35 37 L25 31 L15 37 Z", arrow,
                 ' stroke="%s" stroke-width="1.5" stroke-linejoin="round"' % arrow)
    return svg(50, 50, body)


def folder(open_, c):
    if open_:
        body = (stroke("M2.5 16.5 V4.5 A1.5 1.5 0 0 1 4 3 H9.5 L12 5.5 H21 A1.5 1.5 0 0 1 22.5 7 V8.5", c, 1.6)
                + fill("M2.5 17 L6.5 8.5 H25 L21 17 Z", c,
                       ' stroke="%s" stroke-width="1.6" stroke-linejoin="round"' % c))
    else:
        body = stroke("M2.5 5 A1.5 1.5 0 0 1 4 3.5 H9.5 L12 6 H23 A1.5 1.5 0 0 1 24.5 7.5 V15.5 "
                      "A1.5 1.5 0 0 1 23 17 H4 A1.5 1.5 0 0 1 2.5 15.5 Z", c, 1.6)
    return icon(27, 20, body, (27, 20))


def chevron(direction):
    d = {"up": "M3 7.5 L6 4.5 L9 7.5", "down": "M3 4.5 L6 7.5 L9 4.5",
         "left": "M7.5 3 L4.5 6 L7.5 9", "right": "M4.5 3 L7.5 6 L4.5 9"}[direction]
    return icon(12, 12, stroke(d, P["muted"], 1.6), (12, 12))


def splash():
    w, h = 1631.8, 1079
    defs = ('<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#1B1C1E"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<linearGradient id="arc" x1="0" y1="1" x2="1" y2="0">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (P["background"], P["pressed"], P["accent"]))
    cx, cy = w / 2, 400
    body = '<rect x="0" y="0" width="%s" height="%s" fill="url(#bg)"/>' % (fmt(w), fmt(h))
    body += stroke(arc_path(cx, cy, 170, 45, 315), P["raised"], 34)
    body += stroke(arc_path(cx, cy, 170, 45, 250), "url(#arc)", 34)
    body += fill("M%s %s L%s %s L%s %s L%s %s Z" % (
        fmt(cx), fmt(cy - 105), fmt(cx + 62), fmt(cy + 70), fmt(cx), fmt(cy + 32), fmt(cx - 62), fmt(cy + 70)),
        P["accent"], ' stroke="%s" stroke-width="10" stroke-linejoin="round"' % P["accent"])
    body += centred_text("ZENTROK", cx, 720, 17, P["text"], 14, 1.9)
    body += centred_text("VIDEO PLAYER", cx, 830, 6.5, P["muted"], 5.5, 2.6)
    body += rrect(cx - 90, 905, 180, 6, 3, P["accent"])
    return svg(w, h, body, defs=defs)


def svg_pictures():
    """Every SVG picture: {relative path: content}."""
    out = {}
    style = "ZENTROKStyle/"

    for kind in ("play", "pause", "stop", "last", "next", "last_frame", "next_frame", "fullscreen",
                 "pip_change"):
        out[style + "playbar_%s.svg" % kind] = icon(18, 18, transport_glyph(kind, P["text"]))
        out[style + "playbar_%s_selected.svg" % kind] = icon(18, 18, transport_glyph(kind, P["pressed"]))
    out[style + "playbar_pip_change_disable.svg"] = icon(18, 18, transport_glyph("pip_change", P["disabled"]))

    knob = circle(12.5, 12.5, 8.5, P["text"], P["pressed"], 3)
    out[style + "playbar_ball.svg"] = svg(25, 25, knob)
    out[style + "playbar_edit_ball.svg"] = svg(25, 25, circle(12.5, 12.5, 8.5, P["text"], P["accent"], 3)
                                               + circle(12.5, 12.5, 2.5, P["accent"]))
    out[style + "adjustbar_ball.svg"] = svg(12, 12, circle(6, 6, 4.6, P["text"], P["pressed"], 1.8))

    for kind in ("play", "pause"):
        out[style + "screen_%s.svg" % kind] = screen_button(kind, False)
        out[style + "screen_%s_selected.svg" % kind] = screen_button(kind, True)

    for kind in ("sound", "sound_silent", "share", "cut", "screenshot", "pip_exchange_01",
                 "pip_exchange_02"):
        out[style + "adjustbar_%s.svg" % kind] = icon(36, 36, adjust_glyph(kind, P["text"]))
        out[style + "adjustbar_%s_selected.svg" % kind] = icon(36, 36, adjust_glyph(kind, P["pressed"]))
    out[style + "adjustbar_zoom.svg"] = icon(36, 36, adjust_glyph("zoom", P["text"]))
    out[style + "adjustbar_playspeed.svg"] = icon(36, 36, adjust_glyph("playspeed", P["text"]))
    for name, label in (("1-4x", "1/4x"), ("1-2x", "1/2x"), ("1x", "1x"), ("2x", "2x"), ("4x", "4x")):
        out[style + "adjustbar_%s.svg" % name] = speed_button(label, False)
        out[style + "adjustbar_%s_blue.svg" % name] = speed_button(label, True)
    out[style + "adjustbar_pip_1.svg"] = badge("1")
    out[style + "adjustbar_pip_2.svg"] = badge("2")

    out[style + "editmode_cut_bigicon.svg"] = icon(25, 25, adjust_glyph("cut", P["accent"]))
    ok = "M3 8 L7.5 12.5 L17 3"
    out[style + "editmode_ok.svg"] = icon(20, 15, stroke(ok, P["text"], 2.2), (20, 15))
    out[style + "editmode_ok_selected.svg"] = icon(20, 15, stroke(ok, P["pressed"], 2.2), (20, 15))
    cancel = "M3.5 3.5 L11.5 11.5 M11.5 3.5 L3.5 11.5"
    out[style + "editmode_cancel.svg"] = icon(15, 15, stroke(cancel, P["text"], 2.2), (15, 15))
    out[style + "editmode_cancel_selected.svg"] = icon(15, 15, stroke(cancel, P["pressed"], 2.2), (15, 15))
    out[style + "editmode_cuttime_square.svg"] = svg(
        260, 32, rrect(0.5, 0.5, 259, 31, RADIUS, P["background"], P["line"], 1))

    for kind in ("time", "latitude", "longtitude", "compass", "avg_speed", "max_speed"):
        out[style + "info_%s.svg" % kind] = info_icon(kind)
    emblem_defs = ('<linearGradient id="emblem" x1="0" y1="0" x2="0" y2="1">'
                   '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                   % (P["accent"], P["pressed"]))
    out[style + "info_information.svg"] = svg(9, 89, rrect(2, 4, 5, 81, 2.5, "url(#emblem)"),
                                              defs=emblem_defs)
    out[style + "info_speed_01.svg"] = dial_face()
    out[style + "info_speed_02.svg"] = dial_segment()

    out[style + "bg_main.svg"] = svg(1200, 650, rrect(0, 0, 1200, 650, 0, P["background"]))
    out[style + "window_main.svg"] = frame(720, 420)
    out[style + "window_editmode.svg"] = frame(720, 500, accent_top=True)
    out[style + "window_map.svg"] = frame(460, 420)
    out[style + "window_list.svg"] = frame(460, 210)
    out[style + "window_info.svg"] = frame(720, 120)
    out[style + "window_pip.svg"] = pip_frame()

    out[style + "map_start.svg"] = map_pin(False)
    out[style + "map_final.svg"] = map_pin(True)
    out["map_arrow_central.svg"] = map_follow(False)
    out["map_arrow_central_selected.svg"] = map_follow(True)

    out["menubarMark.svg"] = icon(20, 20, stroke("M4.5 10.5 L8.5 14.5 L15.5 5.5", P["pressed"], 2.6), (20, 20))
    out["menubarMarkSpacing.svg"] = svg(20, 20, "")
    out["ZTK_LaunchImage-01.svg"] = splash()

    # File browser.
    out[style + "bg_body_openfolder.svg"] = svg(1171, 631, rrect(0, 0, 1171, 631, 0, P["background"]))
    out[style + "bg_title_about_openfolder_instruction.svg"] = svg(
        1165, 51, rrect(0, 0, 1165, 51, 0, P["surface"]) + rrect(0, 49, 1165, 2, 0, P["accent"]))
    out[style + "openfile_square_l.svg"] = frame(411, 571, "#1A1B1C")
    out[style + "openfile_square_r.svg"] = frame(661, 471, "#1A1B1C")
    out[style + "pw_button.svg"] = svg(125, 43, rrect(0.5, 0.5, 124, 42, RADIUS, P["raised"], P["line"], 1))
    out[style + "pw_button02.svg"] = svg(125, 43, rrect(0.5, 0.5, 124, 42, RADIUS, P["pressed"], P["pressed"], 1))
    x = "M8.5 8.5 L16.5 16.5 M16.5 8.5 L8.5 16.5"
    out[style + "pw_x.svg"] = icon(25, 25, stroke(x, P["text"], 2), (25, 25))
    out[style + "pw_x_selected.svg"] = icon(25, 25, circle(12.5, 12.5, 11.5, P["pressed"])
                                            + stroke(x, P["text"], 2), (25, 25))
    out[style + "openfile_triangle.svg"] = icon(20, 20, fill("M8 5.5 L14 10 L8 14.5 Z", P["muted"]), (20, 20))
    out[style + "openfile_triangle_selected.svg"] = icon(20, 20, fill("M5.5 8 L14.5 8 L10 14 Z", P["accent"]),
                                                         (20, 20))
    out[style + "openfile_folder.svg"] = folder(False, P["muted"])
    out[style + "openfile_folder_selected.svg"] = folder(True, P["accent"])
    for direction in ("up", "down", "left", "right"):
        out[style + "list_arrow_%s.svg" % direction] = chevron(direction)

    # Playlist buttons.
    out[style + "list_add.svg"] = icon(16, 16, stroke("M8 3 V13 M3 8 H13", P["text"], 1.8), (16, 16))
    out[style + "list_remove.svg"] = icon(16, 16, stroke("M3 8 H13", P["text"], 1.8), (16, 16))
    out[style + "list_group.svg"] = icon(18, 16, stroke("M5 2.5 H3 V13.5 H5", P["accent"], 1.6)
                                         + stroke("M7.5 4 H15.5 M7.5 8 H15.5 M7.5 12 H15.5", P["text"], 1.6),
                                         (18, 16))
    out[style + "list_ungroup.svg"] = icon(18, 16, stroke("M5 2.5 H3 V5.5 M3 10.5 V13.5 H5", P["muted"], 1.6)
                                           + stroke("M7.5 4 H15.5 M7.5 8 H12.5 M7.5 12 H15.5", P["text"], 1.6),
                                           (18, 16))
    return out


# ---------------------------------------------------------------- raster pictures
def convert(args):
    subprocess.run(["convert"] + args, check=True)


def poly(points):
    return "polygon " + " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in points)


def band_points(cx, cy, r_in, r_out, start, end, steps=48):
    outer = [polar(cx, cy, r_out, start + (end - start) * i / steps) for i in range(steps + 1)]
    inner = [polar(cx, cy, r_in, end - (end - start) * i / steps) for i in range(steps + 1)]
    return outer + inner


def make_logo_ico(path, tmp):
    """Window icon: the dial mark of the splash on a rounded tile."""
    big = os.path.join(tmp, "logo.png")
    s = 256
    cx = cy = s / 2
    draw = ["-fill", P["surface"], "-draw", "roundrectangle 8,8 247,247 44,44",
            "-fill", P["raised"], "-draw", poly(band_points(cx, cy + 6, 70, 94, 45, 315)),
            "-fill", P["accent"], "-draw", poly(band_points(cx, cy + 6, 70, 94, 45, 250)),
            "-fill", P["accent"], "-draw", poly([(cx, cy - 48), (cx + 34, cy + 44), (cx, cy + 24),
                                                 (cx - 34, cy + 44)])]
    convert(["-size", "%dx%d" % (s, s), "xc:none"] + draw + [big])
    sizes = []
    for px in (16, 24, 32, 48, 64):
        p = os.path.join(tmp, "logo_%d.png" % px)
        convert([big, "-filter", "Lanczos", "-resize", "%dx%d" % (px, px), "-depth", "8", p])
        sizes.append(p)
    convert(sizes + [path])


def make_listframe(path):
    """Frame around the playlist: a hairline rounded rectangle, open inside."""
    w, h = 460, 210
    convert(["-size", "%dx%d" % (w, h), "xc:none", "-fill", "none", "-stroke", P["line"], "-strokewidth", "1",
             "-draw", "roundrectangle 0.5,0.5 %s,%s %d,%d" % (fmt(w - 1.5), fmt(h - 1.5), RADIUS, RADIUS),
             "-strip", "-define", "png:exclude-chunks=date,time", "-define", "png:compression-level=9",
             "PNG32:" + path])


def make_snapshot_gif(path, tmp):
    """Snapshot indicator, 70 x 60: a camera whose lens flashes, which then
    shrinks away; the last frame is fully transparent, so the indicator ends
    hidden (GIF transparency is all or nothing, hence no fade)."""
    w, h = 70, 60

    def camera(ring):
        args = ["-size", "%dx%d" % (w, h), "xc:none",
                "-fill", P["background"], "-draw", "roundrectangle 9,12 61,51 %d,%d" % (RADIUS, RADIUS),
                "-fill", "none", "-stroke", P["text"], "-strokewidth", "3",
                "-draw", "roundrectangle 12,18 58,48 5,5",
                "-draw", "polyline 24,18 28,12 42,12 46,18",
                "-draw", "circle 35,33 35,41",
                "-stroke", "none", "-fill", P["accent"], "-draw", "circle 52,23 52,25"]
        if ring:
            args += ["-fill", P["accent"], "-draw", "circle 35,33 35,%d" % (33 + ring)]
        return args

    frames = []
    steps = [("ring", 0), ("ring", 2), ("ring", 4), ("ring", 6), ("ring", 3), ("ring", 0),
             ("shrink", 0.7), ("shrink", 0.4), ("empty", 0)]
    base = os.path.join(tmp, "camera.png")
    convert(camera(0) + ["PNG32:" + base])
    for i, (kind, value) in enumerate(steps):
        p = os.path.join(tmp, "shot_%02d.png" % i)
        if kind == "ring":
            convert(camera(value) + ["PNG32:" + p])
        elif kind == "shrink":
            convert([base, "-virtual-pixel", "transparent", "-distort", "SRT", "35,32 %s 0" % value,
                     "PNG32:" + p])
        else:
            convert(["-size", "%dx%d" % (w, h), "xc:none", "PNG32:" + p])
        frames.append(p)
    convert(["-dispose", "Background", "-delay", "8", "-loop", "0"] + frames + [path])


def write_rasters():
    if not shutil.which("convert"):
        sys.exit("ImageMagick's convert is needed for the raster pictures (or run with --svg)")
    with tempfile.TemporaryDirectory() as tmp:
        make_logo_ico(os.path.join(HERE, "ZENTROK_logo.ico"), tmp)
        make_listframe(os.path.join(HERE, "listframe.png"))
        make_snapshot_gif(os.path.join(HERE, "screenshot.gif"), tmp)


def write_qrc():
    """resources/images.qrc: every picture in this folder, addressed ":/image/<path>"."""
    names = []
    for root, _dirs, files in os.walk(HERE):
        for name in files:
            if name.endswith((".svg", ".png", ".gif", ".ico", ".jpg")):
                names.append(os.path.relpath(os.path.join(root, name), HERE).replace(os.sep, "/"))
    lines = ['<RCC>', '    <qresource prefix="/">']
    lines += ['        <file>image/%s</file>' % n for n in sorted(names)]
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(os.path.dirname(HERE), "images.qrc"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def extra_modules():
    """The artwork_*.py modules beside this script, in name order."""
    import types
    mods = []
    for name in sorted(os.listdir(HERE)):
        if name.startswith("artwork_") and name.endswith(".py"):
            path = os.path.join(HERE, name)
            mod = types.ModuleType(name[:-3])
            mod.__file__ = path
            with open(path, encoding="utf-8") as f:
                exec(compile(f.read(), path, "exec"), mod.__dict__)
            mods.append(mod)
    return mods


def main():
    os.makedirs(STYLE_DIR, exist_ok=True)
    art = sys.modules[__name__]
    mods = extra_modules()
    pictures = svg_pictures()
    for mod in mods:
        for rel, content in mod.pictures(art).items():
            if rel in pictures:
                sys.exit("%s: %s is drawn twice" % (mod.__name__, rel))
            pictures[rel] = content
    for rel, content in sorted(pictures.items()):
        os.makedirs(os.path.dirname(os.path.join(HERE, rel)), exist_ok=True)
        with open(os.path.join(HERE, rel), "w", encoding="utf-8") as f:
            f.write(content)
    print("wrote %d SVG pictures" % len(pictures))
    if "--svg" not in sys.argv[1:]:
        write_rasters()
        print("wrote ZENTROK_logo.ico, listframe.png, screenshot.gif")
        with tempfile.TemporaryDirectory() as tmp:
            for mod in mods:
                if hasattr(mod, "rasters"):
                    mod.rasters(art, tmp)
    write_qrc()


if __name__ == "__main__":
    main()
