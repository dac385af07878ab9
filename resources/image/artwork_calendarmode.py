"""Pictures of the calendar-mode panel: the replay bar under the map (stop,
step, play and pause buttons, slider knob, separators), the map and chart
layout buttons, the background of the date over the map, and the frames of
the map area ("window_main") and of the calendar ("window_map").

The panel names them by base name in the trevaxo style folder; they use the
calendar's palette: background #323232, blue #2EA7E0 for chosen and pressed.
"""

BG = "#323232"
BLUE = "#2EA7E0"
TILE = "#3C3C3C"

TREVAXO = "trevaxoStyle/"


def mode_button(art, kind, selected):
    """The 25-pixel layout buttons: a folded map or three bars on a disc."""
    glyph = BG if selected else art.P["text"]
    body = art.circle(12, 12, 11.5, BLUE if selected else TILE)
    if kind == "map":
        body += art.stroke("M5.5 7.5 L9.5 6 L14.5 7.5 L18.5 6 V16.5 L14.5 18 L9.5 16.5 L5.5 18 Z",
                           glyph, 1.4)
        body += art.stroke("M9.5 6 V16.5 M14.5 7.5 V18", glyph, 1.2)
    else:
        body += art.rrect(6, 12, 2.8, 6, 0.6, glyph)
        body += art.rrect(10.6, 7, 2.8, 11, 0.6, glyph)
        body += art.rrect(15.2, 9.5, 2.8, 8.5, 0.6, glyph)
    return art.icon(25, 25, body)


def pictures(art):
    out = {}
    for kind in ("play", "pause", "stop", "next_frame", "last_frame"):
        out[TREVAXO + "playbar_%s.svg" % kind] = art.icon(18, 18, art.transport_glyph(kind, art.P["text"]))
        out[TREVAXO + "playbar_%s_selected.svg" % kind] = art.icon(18, 18, art.transport_glyph(kind, BLUE))
    out[TREVAXO + "playbar_ball.svg"] = art.svg(25, 25, art.circle(12.5, 12.5, 8.5, art.P["text"], BLUE, 3))

    for kind in ("map", "chart"):
        out[TREVAXO + "playback_%s_icon.svg" % kind] = mode_button(art, kind, False)
        out[TREVAXO + "playback_%s_icon_selected.svg" % kind] = mode_button(art, kind, True)

    # A hairline 1 x 22 between the replay bar's groups.
    out[TREVAXO + "playback_info_line.svg"] = art.svg(1, 22, art.rrect(0, 0, 1, 22, 0, art.P["line"]))
    # Behind the date over the map's top-right corner (stretched to the text).
    out[TREVAXO + "playback_map_date_bg.svg"] = art.svg(
        140, 30, art.rrect(0.5, 0.5, 139, 29, art.RADIUS, BG, BLUE, 1, ' fill-opacity="0.85"'))

    # Frames of the map area and of the calendar: the calendar background
    # inside a hairline.
    out[TREVAXO + "window_main.svg"] = art.svg(
        720, 422, art.rrect(0.5, 0.5, 719, 421, art.RADIUS, BG, art.P["line"], 1))
    out[TREVAXO + "window_map.svg"] = art.svg(
        456, 422, art.rrect(0.5, 0.5, 455, 421, art.RADIUS, BG, art.P["line"], 1))
    return out
