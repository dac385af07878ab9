"""Pictures of the overlay objects that the overlay editor places on a video:
the map overlay's background and position arrow, the dashboard's background,
its six information icons and the face of its speed dial. The map and the
dashboard take their artwork from blackStyle/ whatever style is set.

Loaded by make_artwork.py, which hands in itself as `art` (palette, helpers).
"""

import os

BLACK = "blackStyle/"

# The speed dial draws its arc under the face on a circle whose square starts
# at 17/350 of the width and is 316/350 wide; the arc starts at the lower left
# (45 degrees clockwise from straight down) and grows clockwise by 1.3 degrees
# per km/h. The face leaves that ring open so the arc shows through it.
FACE = 350
FACE_C = 175
ARC_R = 158
ARC_START = 45
DEG_PER_KMH = 1.3

# Position arrow of the map overlay, a raster picture.
ICON_W, ICON_H = 82, 106


def map_background(art):
    """A dark, 30 % opaque rounded square, stretched to the overlay's size."""
    P = art.PALETTE
    return art.svg(120, 120, art.rrect(0, 0, 120, 120, 10, P["background"], extra=' fill-opacity="0.3"'))


def info_background(art):
    """The dashboard's panel, 790 x 120: dark and translucent, with faint
    separators between the speed (6), G-sensor (4) and information (12) areas."""
    P = art.PALETTE
    w, h = 790, 120
    body = art.rrect(0, 0, w, h, 10, P["background"], extra=' fill-opacity="0.55"')
    for x in (w * 6 / 22, w * 10 / 22):
        body += art.stroke("M%s 18 V%s" % (art.fmt(x), art.fmt(h - 18)), P["line"], 1.2,
                           ' stroke-opacity="0.8"')
    return art.svg(w, h, body)


def dial_face(art):
    """The speed dial's face, 350 x 350: a translucent hub for the figure, a
    faint track and tick marks every 10 km/h; open where the arc is drawn."""
    P = art.PALETTE
    c, r = FACE_C, ARC_R
    end = ARC_START + 270
    body = art.circle(c, c, 134, P["background"], extra=' fill-opacity="0.6"')
    body += art.stroke(art.arc_path(c, c, 134, ARC_START, end), P["line"], 2)
    # The track, faint enough that the arc reads through it.
    body += art.fill(art.ring_sector(c, c, r - 12, r + 12, ARC_START, end), P["text"],
                     ' fill-opacity="0.08"')
    body += art.stroke(art.arc_path(c, c, r + 16, ARC_START, end), P["muted"], 1.5)
    ticks_minor, ticks_major = [], []
    kmh = 0
    while ARC_START + kmh * DEG_PER_KMH <= end:
        deg = ARC_START + kmh * DEG_PER_KMH
        major = kmh % 50 == 0
        x0, y0 = art.polar(c, c, 122 - (12 if major else 0), deg)
        x1, y1 = art.polar(c, c, 130, deg)
        (ticks_major if major else ticks_minor).append(
            "M%s %s L%s %s" % (art.fmt(x0), art.fmt(y0), art.fmt(x1), art.fmt(y1)))
        kmh += 10
    body += art.stroke(" ".join(ticks_minor), P["muted"], 2.5)
    body += art.stroke(" ".join(ticks_major), P["text"], 3.5)
    # Marks at both ends of the track.
    for deg, colour in ((ARC_START, "#4372C5"), (end, "#FF5C84")):
        x0, y0 = art.polar(c, c, r + 14, deg)
        x1, y1 = art.polar(c, c, r + 22, deg)
        body += art.stroke("M%s %s L%s %s" % (art.fmt(x0), art.fmt(y0), art.fmt(x1), art.fmt(y1)), colour, 4)
    return art.svg(FACE, FACE, body)


def pictures(art):
    out = {
        BLACK + "video_map_BG.svg": map_background(art),
        BLACK + "video_info_BG.svg": info_background(art),
        BLACK + "info_speed_edit_01.svg": dial_face(art),
    }
    for kind in ("time", "latitude", "longtitude", "compass", "avg_speed", "max_speed"):
        out[BLACK + "info_%s.svg" % kind] = art.info_icon(kind)
    return out


def map_icon(art, path):
    """The map overlay's position arrow: a blue arrowhead pointing up with a
    white rim, 82 x 106, centred on the picture."""
    P = art.PALETTE
    points = [(41, 4), (77, 101), (41, 80), (5, 101)]
    art.convert(["-size", "%dx%d" % (ICON_W, ICON_H), "xc:none",
                 "-fill", P["pressed"], "-stroke", P["text"], "-strokewidth", "4",
                 "-draw", art.poly(points),
                 "-strip", "-define", "png:exclude-chunks=date,time", "-define", "png:compression-level=9",
                 "PNG32:" + path])


def rasters(art, tmp):
    map_icon(art, os.path.join(art.HERE, "map_icon.png"))
