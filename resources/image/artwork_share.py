"""Pictures of the share wizard: its body, the connector between the step
names, the select-folder button and the platform button (normal and
selected). The wizard shares the title bar, close cross, text buttons and
check boxes of the other dialogs.

Loaded by make_artwork.py, which hands in itself as `art` (palette, helpers).
"""

STYLE = "ZENTROKStyle/"

# Letters the shared stroke alphabet lacks, on the same grid (cap height 6).
EXTRA_GLYPHS = {
    "B": (3.8, [[(0, 3), (0, 0), (2.6, 0), (3.5, 0.9), (3.5, 2.1), (2.6, 3), (0, 3), (0, 6), (2.8, 6),
                 (3.8, 5), (3.8, 4), (2.8, 3)]]),
    "U": (4, [[(0, 0), (0, 4.8), (1.2, 6), (2.8, 6), (4, 4.8), (4, 0)]]),
}


def word(art, text, cx, cy, scale, colour, width):
    table = dict(art.GLYPHS)
    table.update(EXTRA_GLYPHS)
    spacing = 1.6
    total = sum(table[ch][0] * scale for ch in text) + spacing * scale * (len(text) - 1)
    x = cx - total / 2
    y = cy - 3 * scale
    parts = []
    for ch in text:
        w, lines = table[ch]
        for line in lines:
            pts = ["%s %s" % (art.fmt(x + px * scale), art.fmt(y + py * scale)) for px, py in line]
            parts.append("M" + " L".join(pts))
        x += (w + spacing) * scale
    return art.stroke(" ".join(parts), colour, width)


def platform_button(art, selected):
    """141 x 181: a screen with a play mark above the platform's name."""
    P = art.P
    frame = P["pressed"] if selected else P["line"]
    face = P["raised"] if selected else P["surface"]
    mark = P["text"] if selected else P["muted"]
    body = art.rrect(1, 1, 139, 179, 10, face, frame, 2)
    body += art.rrect(25, 30, 91, 64, 14, "none", mark, 4)
    body += art.fill("M61 47 L61 77 L86 62 Z", P["accent"] if selected else mark)
    body += word(art, "YOUTUBE", 70.5, 136, 2.2, mark, 2.2)
    return art.svg(141, 181, body)


def pictures(art):
    P = art.P
    out = {}
    # Black like the window, so the labels on it need no background of their own.
    out[STYLE + "bg_body_share.svg"] = art.svg(
        1100, 580, art.rrect(0, 0, 1100, 580, 0, "#000000"))
    # Three dots down the 8 x 30 gap between two step names.
    dots = "".join(art.circle(4, y, 2, P["line"]) for y in (6, 15, 24))
    out[STYLE + "pw_share_step_icon.svg"] = art.svg(8, 30, dots)
    out[STYLE + "pw_share_selectfolder.svg"] = art.svg(
        170, 46, art.rrect(0.5, 0.5, 169, 45, art.RADIUS, P["raised"], P["accent"], 1))
    out[STYLE + "pw_share_selectfolder_selected.svg"] = art.svg(
        170, 46, art.rrect(0.5, 0.5, 169, 45, art.RADIUS, P["pressed"], P["pressed"], 1))
    out[STYLE + "pw_share_youtube_unselect.svg"] = platform_button(art, False)
    out[STYLE + "pw_share_youtube_select.svg"] = platform_button(art, True)
    return out
