"""Pictures of the help and about windows in this edition's style folder: the
help window's maximise and restore buttons, the small step mark between its
section tabs and its body background; the about window's two tab buttons (a
segmented pair, each with its selected state) and the page panel behind its
texts. The instruction pictures themselves are raster pictures made by
tools/helppictures (docs/help.md), not by this module.

Loaded by make_artwork.py, which hands in itself as `art` (palette, helpers).
"""

STYLE = "ZENTROKStyle/"

# The about window's tab bar: tabs of 180 x 52 side by side, the first one
# rounded on its left end, the second on its right end.
TAB_W, TAB_H = 180, 52


def zoom_glyph(art, restore, colour):
    """Maximise: one window outline; restore: two overlapping outlines."""
    if restore:
        return (art.stroke("M9.5 7 V5.8 A1 1 0 0 1 10.5 4.8 H19.2 A1 1 0 0 1 20.2 5.8 V14.5 "
                           "A1 1 0 0 1 19.2 15.5 H18", colour, 1.8)
                + art.rrect(4.8, 9.5, 10.7, 10.7, 1.2, "none", colour, 1.8))
    return art.rrect(5.5, 5.5, 14, 14, 1.5, "none", colour, 1.8) + art.stroke("M5.5 9.5 H19.5", colour, 1.6)


def zoom_button(art, restore, selected):
    P = art.PALETTE
    body = art.circle(12.5, 12.5, 11.5, P["pressed"]) if selected else ""
    return art.icon(25, 25, body + zoom_glyph(art, restore, P["text"]), (25, 25))


def tab_button(art, second, selected):
    P = art.PALETTE
    w, h, r = TAB_W, TAB_H, art.RADIUS
    fill_colour = P["pressed"] if selected else P["raised"]
    edge = P["pressed"] if selected else P["line"]
    x0, y0, x1, y1 = 0.5, 0.5, w - 0.5, h - 0.5
    if second:  # square on the left (where it meets the first tab), round on the right
        d = ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s Z" % tuple(
            art.fmt(v) for v in (x0, y0, x1 - r, r, r, x1, y0 + r, y1 - r, r, r, x1 - r, y1, x0)))
    else:
        d = ("M%s %s H%s V%s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z" % tuple(
            art.fmt(v) for v in (x1, y0, x1, y1, x0 + r, r, r, x0, y1 - r, y0 + r, r, r, x0 + r, y0)))
    body = art.fill(d, fill_colour, ' stroke="%s" stroke-width="1"' % edge)
    if selected:  # a thin accent line under the caption
        body += art.rrect(w / 2 - 24, h - 7, 48, 2.5, 1.25, P["accent"])
    return art.svg(w, TAB_H, body)


def pictures(art):
    P = art.PALETTE
    out = {}
    out[STYLE + "pw_zoomin.svg"] = zoom_button(art, False, False)
    out[STYLE + "pw_zoomin_selected.svg"] = zoom_button(art, False, True)
    out[STYLE + "pw_zoonout.svg"] = zoom_button(art, True, False)
    out[STYLE + "pw_zoonout_selected.svg"] = zoom_button(art, True, True)
    # "pw_share_step_icon" (the dots between two steps) is the share wizard's
    # picture, drawn in artwork_share.py; this window shows it too.
    # The help window's body below the title bar, stretched to the window: a
    # plain dark ground, so that the lit tab (white) stands out from the
    # unlit ones (grey) at every window size.
    out[STYLE + "bg_body_instruction.svg"] = art.svg(1165, 530, art.rrect(0, 0, 1165, 530, 0, P["background"]))
    out[STYLE + "about_button01.svg"] = tab_button(art, False, False)
    out[STYLE + "about_button01_selected.svg"] = tab_button(art, False, True)
    out[STYLE + "about_button02.svg"] = tab_button(art, True, False)
    out[STYLE + "about_button02_selected.svg"] = tab_button(art, True, True)
    # Panel of the about window's pages, about the size they are laid out at.
    out[STYLE + "about_square.svg"] = art.frame(1050, 440)
    return out
