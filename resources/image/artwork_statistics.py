"""Pictures of the trip panels of calendar mode: the trip information panel
(tiles, figure icons, body data button, chart title and separators, its frame
"window_info") and the seven-day / four-week summary panel (view and range
buttons, separators, the range title's background).

The panels name them by base name in the trevaxo style folder; they use the
calendar's palette: background #323232, blue #2EA7E0, orange #FF9600.
"""

BG = "#323232"
BLUE = "#2EA7E0"
ORANGE = "#FF9600"
GREY = "#595757"
LIGHT_GREY = "#8C8C8C"
TILE = "#3C3C3C"

TREVAXO = "trevaxoStyle/"


def tile(art, size, colour, glyph):
    """A square tile for a value drawn over it: a ring in `colour` with a small
    glyph at the top, on the 24-unit grid."""
    body = art.rrect(0.6, 0.6, 22.8, 22.8, 4, TILE, art.P["line"], 0.6)
    body += art.circle(12, 12.6, 9, "none", colour, 1.2)
    body += glyph
    return art.icon(size, size, body)


def duration_glyph(art):
    return art.circle(12, 4.4, 1.6, BG, BLUE, 0.7) + art.stroke("M12 3.4 V4.4 L12.8 5", BLUE, 0.6)


def distance_glyph(art):
    return art.circle(12, 4.4, 1.6, BG, ORANGE, 0.7) + art.stroke("M11 5 L12 3.6 L13 5", ORANGE, 0.6)


def calorie_glyph(art):
    flame = "M12 2.6 C13.4 3.8 13.6 5 12.8 5.8 C12.3 6.3 11.7 6.3 11.2 5.8 C10.6 5.2 11 4.2 12 2.6 Z"
    return art.circle(12, 4.4, 1.9, BG) + art.fill(flame, ORANGE)


def figure_icon(art, kind):
    """The 23-pixel pictures before the six figures."""
    c, a = art.P["text"], BLUE
    body = art.circle(12, 12, 11.5, TILE)
    if kind == "avg_speed":
        body += (art.stroke(art.arc_path(12, 13.5, 6.5, 55, 305), c) + art.stroke("M12 13.5 V8.6", a, 2)
                 + art.circle(12, 13.5, 1.3, a) + art.stroke("M9 17.4 H15", c, 1.2))
    elif kind == "max_speed":
        body += (art.stroke(art.arc_path(12, 13.5, 6.5, 55, 250), c)
                 + art.stroke(art.arc_path(12, 13.5, 6.5, 250, 305), ORANGE)
                 + art.stroke("M12 13.5 L16.4 11.2", ORANGE, 2) + art.circle(12, 13.5, 1.3, ORANGE)
                 + art.stroke("M9 17.4 H15", c, 1.2))
    else:
        mountain = art.fill("M4.5 17.5 L10 9.5 L13 13.5 L15 11 L19.5 17.5 Z", c, ' fill-opacity="0.85"')
        if kind == "altitudeMax":
            body += mountain + art.stroke("M17 9 V4.5 M15 6.5 L17 4.5 L19 6.5", a, 1.5)
        elif kind == "altitudeMin":
            body += mountain + art.stroke("M17 4.5 V9 M15 7 L17 9 L19 7", ORANGE, 1.5)
        elif kind == "altitudeRising":
            body = art.circle(12, 12, 11.5, TILE)
            body += art.stroke("M5 17 L10 12 L13 14 L18.5 8.5", a, 1.8)
            body += art.stroke("M15 8.5 H18.5 V12", a, 1.8)
        elif kind == "altitudeDecrease":
            body = art.circle(12, 12, 11.5, TILE)
            body += art.stroke("M5 7 L10 12 L13 10 L18.5 15.5", ORANGE, 1.8)
            body += art.stroke("M15 15.5 H18.5 V12", ORANGE, 1.8)
    return art.icon(23, 23, body)


def body_data_button(art, selected):
    """The body data button, 37 x 51: a figure on a rounded plate."""
    plate = BLUE if selected else TILE
    figure = BG if selected else art.P["text"]
    body = art.rrect(0.5, 0.5, 36, 50, 6, plate, art.P["line"], 1)
    body += art.circle(18.5, 12, 4.2, figure)
    body += art.fill("M11 30 C11 22.5 14 19.5 18.5 19.5 C23 19.5 26 22.5 26 30 V33 H11 Z", figure)
    body += art.stroke("M14.5 33 V40 M22.5 33 V40", figure, 2.6)
    # a small scale mark below the figure
    body += art.stroke("M10 45 H27", ORANGE if not selected else BG, 1.4)
    return art.svg(37, 51, body)


def information_strip(art):
    """The vertical strip at the left of the trip panel, 18 x 163: an "i" disc
    over a blue bar."""
    body = art.rrect(6, 22, 6, 138, 3, BLUE, extra=' fill-opacity="0.35"')
    body += art.circle(9, 9, 8, BLUE)
    body += art.circle(9, 5.2, 1.3, BG) + art.stroke("M9 8.2 V13.2", BG, 2)
    return art.svg(18, 163, body)


def plate(art, width, height, colour, stroke_colour=None):
    return art.svg(width, height, art.rrect(0.5, 0.5, width - 1, height - 1, 4, colour, stroke_colour, 1))


def line(art, width, height, colour):
    return art.svg(width, height, art.rrect(0, 0, width, height, 0, colour))


def pictures(art):
    out = {}
    out[TREVAXO + "playback_info_information.svg"] = information_strip(art)
    out[TREVAXO + "playback_info_duration_square.svg"] = tile(art, 56, BLUE, duration_glyph(art))
    out[TREVAXO + "playback_info_distance_square.svg"] = tile(art, 56, ORANGE, distance_glyph(art))
    out[TREVAXO + "playback_info_calorie_square.svg"] = tile(art, 49, ORANGE, calorie_glyph(art))
    for kind in ("avg_speed", "max_speed"):
        out[TREVAXO + "playback_info_%s.svg" % kind] = figure_icon(art, kind)
    for kind in ("altitudeMax", "altitudeMin", "altitudeRising", "altitudeDecrease"):
        out[TREVAXO + "playback_info_%s.svg" % kind] = figure_icon(art, kind)
    out[TREVAXO + "playback_info_body_data.svg"] = body_data_button(art, False)
    out[TREVAXO + "playback_info_body_data_selected.svg"] = body_data_button(art, True)
    # Chart titles: dark grey text on light blue.
    out[TREVAXO + "playback_info_square_Blue.svg"] = plate(art, 60, 16, BLUE)
    out[TREVAXO + "playback_info_information_line.svg"] = line(art, 650, 1, GREY)
    out[TREVAXO + "playback_info_line02.svg"] = line(art, 1, 58, GREY)
    # Frame of the trip information panel.
    out[TREVAXO + "window_info.svg"] = art.svg(
        707, 199, art.rrect(0.5, 0.5, 706, 198, art.RADIUS, BG, art.P["line"], 1))

    out[TREVAXO + "playback_chart_line_blue.svg"] = line(art, 1, 27, BLUE)
    out[TREVAXO + "playback_chart_line.svg"] = line(art, 1, 1038, GREY)
    # View buttons and the summary label: dark grey text on the plate.
    out[TREVAXO + "playback_chart_square_blue.svg"] = plate(art, 100, 30, BLUE)
    out[TREVAXO + "playback_chart_square_gray.svg"] = plate(art, 100, 30, LIGHT_GREY)
    # Range buttons: white text; the chosen one filled.
    out[TREVAXO + "playback_chart_7days_4weeks.svg"] = plate(art, 180, 28, TILE, GREY)
    out[TREVAXO + "playback_chart_7days_4weeks_selected.svg"] = plate(art, 180, 28, ORANGE)
    # Background of the range title.
    out[TREVAXO + "playback_chart_date_bg.svg"] = plate(art, 495, 32, "#3C3C3C", GREY)
    return out
