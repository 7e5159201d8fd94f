"""The pause template (content/prefabs/pause.json) that the heads-up display holds: the pause button
in the top right corner and the panel it opens, with Resume and Quit.

The template's root runs when the level is frozen, so its button and panel answer while nothing
else in the level moves.
"""
from scene_kit import image, obj, rect, text, widget, write_prefab

INK = (0.17, 0.16, 0.28, 1)  # the dark ink of the other panels, on the light panel


def panel_button(name, sprite, icon, label, x):
    return widget(name, rect((0.5, 0.5), (170, 76), (x, -20)),
                  [image("ui/" + sprite), {"type": "ui_button"}, {"type": "pause_button"}],
                  [widget(name + "-icon", rect((0.5, 0.5), (46, 46)), [image("ui/icons/" + icon)]),
                   widget(name + "-label", rect((0.5, 0), (200, 40), (0, -30)), [text(label, 28, INK)])])


def pause():
    whole = rect((0, 0), (0, 0), anchor_to=(1, 1))
    # Thumb-sized, in the top right corner: 76 reference pixels, its centre 50 in from both edges.
    button = widget("pauseButton", rect((1, 1), (76, 76), (-50, -50)),
                    [image("ui/button-round-blue"), {"type": "ui_button"}, {"type": "pause_button"}],
                    [widget("pauseIcon", rect((0.5, 0.5), (44, 44)), [image("ui/icons/pause")])])
    frame = widget("pauseFrame", rect((0.5, 0.5), (480, 320)), [image("ui/panel")], [
        widget("pauseTitle", rect((0.5, 1), (400, 60), (0, -62)), [text("Paused", 44, INK)]),
        panel_button("pauseResume", "button-green", "play", "Resume", -110),
        panel_button("pauseQuit", "button-red", "home", "Quit", 110),
    ])
    panel = obj("pausePanel", comps=[whole], active=False, children=[
        # The frozen level shows dimmed behind the panel.
        widget("pauseShade", whole, [image("ui/white", color=(0, 0, 0, 0.45))]),
        frame,
    ])
    root = obj("pause", comps=[whole, {"type": "pause_control"}], children=[button, panel])
    root["runsWhenFrozen"] = True
    return root


def write_pause():
    write_prefab("pause", pause())
