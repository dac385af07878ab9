"""Pictures of the update windows that the file browser's artwork does not
already give: the face of a disabled button (Next and Back while a download
runs). The windows share the browser's title bar, close cross and button faces.

Loaded by make_artwork.py, which hands in itself as `art` (palette, helpers).
"""

STYLE = "ZENTROKStyle/"


def pictures(art):
    P = art.PALETTE
    # Same outline as pw_button, on the panel colour with a muted frame, so a
    # disabled button reads as flat and inactive next to an active one.
    disabled = art.svg(125, 43, art.rrect(0.5, 0.5, 124, 42, art.RADIUS, P["surface"], P["disabled"], 1))
    return {STYLE + "pw_button_disable.svg": disabled}
