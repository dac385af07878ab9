"""Pictures of the export dialog: title bars and page backgrounds, check boxes,
the select-folder button, the busy spinner (a 116 x 116 PNG), the body-data
page (captions, fields, gender buttons, figure and divider) and the form's
own grey check boxes shown before the style is applied.

Loaded by make_artwork.py; `art` is that module (palette, helpers).
"""

import os

STYLE = "ZENTROKStyle/"
TREVAXO = "trevaxoStyle/"

# Letters the shared stroke alphabet lacks, on the same grid (cap height 6).
EXTRA_GLYPHS = {
    "B": (3.8, [[(0, 3), (0, 0), (2.6, 0), (3.5, 0.9), (3.5, 2.1), (2.6, 3), (0, 3), (0, 6), (2.8, 6),
                 (3.8, 5), (3.8, 4), (2.8, 3)]]),
    "F": (3.4, [[(3.4, 0), (0, 0), (0, 6)], [(0, 3), (2.8, 3)]]),
    "G": (4.2, [[(4.2, 1.2), (3.2, 0), (1.2, 0), (0, 1.2), (0, 4.8), (1.2, 6), (3.2, 6), (4.2, 4.8), (4.2, 3.4),
                 (2.4, 3.4)]]),
    "H": (4, [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]]),
    "M": (4.8, [[(0, 6), (0, 0), (2.4, 3.6), (4.8, 0), (4.8, 6)]]),
    "W": (5.6, [[(0, 0), (1.4, 6), (2.8, 2), (4.2, 6), (5.6, 0)]]),
}


def glyphs(art):
    table = dict(art.GLYPHS)
    table.update(EXTRA_GLYPHS)
    return table


def text_path(art, text, x, y, scale, spacing=1.6):
    table = glyphs(art)
    parts = []
    for ch in text:
        width, lines = table[ch]
        for line in lines:
            pts = ["%s %s" % (art.fmt(x + px * scale), art.fmt(y + py * scale)) for px, py in line]
            parts.append("M" + " L".join(pts))
        x += (width + spacing) * scale
    return " ".join(parts)


def text_width(art, text, scale, spacing=1.6):
    table = glyphs(art)
    return sum(table[ch][0] * scale for ch in text) + spacing * scale * (len(text) - 1)


def caption(art, text, width, height=16):
    """A row caption of the body-data page, left-aligned and vertically centred."""
    P = art.P
    scale = 1.6
    y = (height - 6 * scale) / 2
    return art.svg(width, height, art.stroke(text_path(art, text, 1.5, y, scale), P["text"], 1.3))


def person(art, cx, top, size, colour):
    """A standing figure: head and a rounded body, `size` tall."""
    s = size / 21.0
    head = art.circle(cx, top + 4 * s, 3.6 * s, colour)
    body = art.fill("M%s %s C%s %s %s %s %s %s Z" % (
        art.fmt(cx - 7.5 * s), art.fmt(top + 20 * s),
        art.fmt(cx - 7.5 * s), art.fmt(top + 10 * s),
        art.fmt(cx + 7.5 * s), art.fmt(top + 10 * s),
        art.fmt(cx + 7.5 * s), art.fmt(top + 20 * s)), colour)
    return head + body


def figure(art):
    """The body-data page's figure, 112 x 171: an outlined person with a height
    bar beside it."""
    P = art.P
    w, h = 112, 171
    c = P["muted"]
    body = art.circle(46, 18, 13, "none", c, 2.4)
    body += art.stroke("M46 33 V112 M24 44 H68 M24 44 L16 90 M68 44 L76 90 "
                       "M36 44 L34 162 M56 44 L58 162 M34 112 H58", c, 2.4)
    body += art.stroke("M98 4 V167 M92 4 H104 M92 167 H104", P["accent"], 2)
    for i in range(1, 8):
        y = 4 + i * 163 / 8.0
        body += art.stroke("M95 %s H101" % art.fmt(y), P["accent"], 1.2)
    return art.svg(w, h, body)


def gender_button(art, word, selected):
    """Male or female choice, 120 x 29: symbol and word."""
    P = art.P
    w, h = 120, 29
    if selected:
        body = art.rrect(0.5, 0.5, w - 1, h - 1, art.RADIUS, P["pressed"], P["pressed"], 1)
        c = P["text"]
    else:
        body = art.rrect(0.5, 0.5, w - 1, h - 1, art.RADIUS, P["surface"], P["line"], 1)
        c = P["muted"]
    cx, cy, r = 20, 15.5, 5.5
    body += art.circle(cx, cy if word == "MALE" else 12.5, r, "none", c, 1.8)
    if word == "MALE":
        body += art.stroke("M%s %s L29 6.5 M24.5 6.5 H29 V11" % (art.fmt(cx + 3.9), art.fmt(cy - 3.9)), c, 1.8)
    else:
        body += art.stroke("M20 18 V25 M16.5 21.5 H23.5", c, 1.8)
    scale = 1.6
    tw = text_width(art, word, scale)
    x = 36 + (w - 36 - 10 - tw) / 2
    body += art.stroke(text_path(art, word, x, (h - 6 * scale) / 2, scale), c, 1.4)
    return art.svg(w, h, body)


def check_box(art, state):
    """Style check boxes, 17 x 17: checked, empty, disabled."""
    P = art.P
    if state == "check":
        body = art.rrect(0.5, 0.5, 16, 16, 3, P["pressed"], P["pressed"], 1)
        body += art.stroke("M4.2 8.8 L7.3 11.8 L12.8 5.4", P["text"], 1.9)
    elif state == "square":
        body = art.rrect(1, 1, 15, 15, 3, "none", "#DCDDDD", 1.6)
    else:
        body = art.rrect(1, 1, 15, 15, 3, P["surface"], P["disabled"], 1.6)
    return art.svg(17, 17, body)


def title_bar(art, width, fill_colour, line):
    """A light title bar: the title label keeps the dark text of the window's
    palette. The pages begin 44 pixels down and cover the rest of the bar."""
    return art.svg(width, 51, art.rrect(0, 0, width, 51, 0, fill_colour) + art.rrect(0, 42, width, 2, 0, line))


def pictures(art):
    P = art.P
    out = {}

    out[STYLE + "bg_title01.svg"] = title_bar(art, 513, P["accent"], "#008FA8")
    out[STYLE + "bg_title02.svg"] = title_bar(art, 700, "#DCDDDD", P["accent"])
    out[STYLE + "bg_body01.svg"] = art.svg(513, 469, art.rrect(0, 0, 513, 469, 0, P["background"]))
    out[STYLE + "bg_body02.svg"] = art.svg(700, 350, art.rrect(0, 0, 700, 350, 0, "#1A1B1C"))

    for state in ("check", "square"):
        out[STYLE + "pw_%s.svg" % state] = check_box(art, state)
    out[STYLE + "pw_square_disable.svg"] = check_box(art, "disable")

    out[STYLE + "pw_output_button_selectfolder.svg"] = art.svg(
        180, 29, art.rrect(0.5, 0.5, 179, 28, art.RADIUS, P["raised"], P["accent"], 1))
    out[STYLE + "pw_output_button_selectfolder_selected.svg"] = art.svg(
        180, 29, art.rrect(0.5, 0.5, 179, 28, art.RADIUS, P["pressed"], P["pressed"], 1))

    # Body-data page.
    line = art.svg(1, 252, art.rrect(0, 0, 1, 252, 0, P["line"]))
    out[STYLE + "bodyData_line.svg"] = line
    out[TREVAXO + "Player_Trevaxo_BodyData_line.svg"] = line
    out[STYLE + "bodydata_age.svg"] = caption(art, "AGE", 44)
    out[STYLE + "bodydata_height.svg"] = caption(art, "HEIGHT", 74)
    out[STYLE + "bodydata_weight.svg"] = caption(art, "WEIGHT", 78)
    out[STYLE + "bodydata_bmi.svg"] = caption(art, "BMI", 45)
    title_icon = art.svg(20, 21, person(art, 10, 0.5, 20, P["background"]))  # on the light title bar
    out[STYLE + "bodydata_title_icon.svg"] = title_icon
    out[TREVAXO + "Player_Trevaxo_bodydata_icon.svg"] = title_icon
    out[TREVAXO + "bodydata_bodydata_icon.svg"] = figure(art)
    out[STYLE + "bodydata_square.svg"] = art.svg(
        147, 35, art.rrect(0.5, 0.5, 146, 34, art.RADIUS, P["raised"], P["line"], 1))
    for word in ("MALE", "FEMALE"):
        out[STYLE + "bodydata_%s_selected.svg" % word] = gender_button(art, word, True)
        out[STYLE + "bodydata_%s_unselect.svg" % word] = gender_button(art, word, False)
    return out


def png_options():
    return ["-strip", "-define", "png:exclude-chunks=date,time", "-define", "png:compression-level=9"]


def make_loading(art, path):
    """Busy spinner, 116 x 116: twelve dots whose opacity fades around the ring,
    so that each rotation step shows."""
    P = art.P
    s = 116
    c = s / 2.0
    r_ring, r_dot = 44, 8
    accent = P["accent"].lstrip("#")
    rgb = tuple(int(accent[i:i + 2], 16) for i in (0, 2, 4))
    args = ["-size", "%dx%d" % (s, s), "xc:none"]
    for i in range(12):
        x, y = art.polar(c, c, r_ring, 180 + i * 30)  # first dot straight up, then clockwise
        alpha = 1.0 - i * 0.075
        args += ["-fill", "rgba(%d,%d,%d,%s)" % (rgb + (art.fmt(alpha),)),
                 "-draw", "circle %s,%s %s,%s" % (art.fmt(x), art.fmt(y), art.fmt(x + r_dot), art.fmt(y))]
    art.convert(args + png_options() + ["PNG32:" + path])


def make_form_check(art, path, state):
    """The form's own grey check boxes (before the style applies), 17 x 17."""
    args = ["-size", "17x17", "xc:none", "-strokewidth", "1.5"]
    if state == "disable":
        args += ["-fill", "#D9D9D9", "-stroke", "#A0A0A0"]
    else:
        args += ["-fill", "#FFFFFF", "-stroke", "#727171"]
    args += ["-draw", "roundrectangle 1,1 15,15 3,3"]
    if state == "ok":
        args += ["-fill", "none", "-stroke", "#3C3C3C", "-strokewidth", "2",
                 "-draw", "polyline 4.5,8.5 7.5,11.5 12.5,5.5"]
    art.convert(args + png_options() + ["PNG32:" + path])


def rasters(art, tmp):
    make_loading(art, os.path.join(art.STYLE_DIR, "pw_loading.png"))
    for state in ("ok", "no", "disable"):
        make_form_check(art, os.path.join(art.HERE, "check_%s.png" % state), state)
    print("wrote pw_loading.png, check_ok.png, check_no.png, check_disable.png")
