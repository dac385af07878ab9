"""Pictures of the calendar and of the trip list of a day (calendar mode).

The calendar's own palette: background #323232, days with trips in white,
the chosen day in blue #2EA7E0, the chart-chosen day in orange #FF9600.
"""

CAL_BG = "#323232"
CAL_BLUE = "#2EA7E0"
CAL_ORANGE = "#FF9600"
CAL_GREY = "#595757"

TREVAXO = "trevaxoStyle/"
STYLE = "ZENTROKStyle/"


def arrow(art, direction, colour):
    d = {"l": "M5.5 1.5 L2.5 4 L5.5 6.5", "r": "M2.5 1.5 L5.5 4 L2.5 6.5"}[direction]
    return art.icon(8, 8, art.stroke(d, colour, 1.4), (8, 8))


def calendar_folder(art, selected):
    """The metadata folder button: a folder with a small calendar sheet."""
    c = CAL_BLUE if selected else art.P["text"]
    body = ""
    if selected:
        body += art.circle(16.5, 16.5, 16, "#1E4A5E")
    body += art.stroke("M6.5 11 A1.5 1.5 0 0 1 8 9.5 H13 L15.5 12 H25 A1.5 1.5 0 0 1 26.5 13.5 V23.5 "
                       "A1.5 1.5 0 0 1 25 25 H8 A1.5 1.5 0 0 1 6.5 23.5 Z", c, 1.6)
    body += art.rrect(11.5, 15.5, 10, 7, 1, "none", c, 1.2)
    body += art.stroke("M11.5 17.5 H21.5", c, 1.2)
    body += art.stroke("M14 14.5 V16.2 M19 14.5 V16.2", c, 1.2)
    return art.svg(33, 33, body)


def bike(art, colour, width, height, disc=None):
    """A bicycle on a 28 x 26 grid, drawn at width x height."""
    body = ""
    if disc:
        body += art.circle(14, 13, 13, disc)
    body += art.circle(7, 17, 4.6, "none", colour, 2)
    body += art.circle(21, 17, 4.6, "none", colour, 2)
    body += art.stroke("M7 17 L11.5 9 H19 L21 17 M11.5 9 L14.5 17 L19 9 M10 6.5 H13.5 M18 6 L19 9", colour, 2)
    return art.icon(width, height, body, (28, 26))


def pictures(art):
    out = {}
    out[TREVAXO + "playback_calendar_arrow_l.svg"] = arrow(art, "l", art.P["text"])
    out[TREVAXO + "playback_calendar_arrow_r.svg"] = arrow(art, "r", art.P["text"])
    out[TREVAXO + "playback_calendar_folder.svg"] = calendar_folder(art, False)
    out[TREVAXO + "playback_calendar_folder_selected.svg"] = calendar_folder(art, True)
    # Frame of the trip list: the calendar background inside a hairline.
    out[TREVAXO + "window_list.svg"] = art.svg(
        456, 203, art.rrect(0.5, 0.5, 455, 202, art.RADIUS, CAL_BG, art.P["line"], 1))

    out[STYLE + "playback_list_bike.svg"] = bike(art, CAL_BLUE, 14, 13)
    out[STYLE + "playback_list_bike_selected.svg"] = bike(art, CAL_BG, 11, 10, disc=CAL_ORANGE)
    out[STYLE + "playback_list_line.svg"] = art.svg(390, 1, art.rrect(0, 0, 390, 1, 0, CAL_GREY))
    return out
