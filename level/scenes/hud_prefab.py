"""The heads-up display template (content/prefabs/hud.json) that every level scene copies:
lives, health, clock, goal, cash, the equipped power-ups, the task and level-name texts, and the death panel.
"""
from scene_kit import image, obj, rect, text, widget, write_prefab


# The dark ink of the level's panels: readable on their cream fill.
INK = (0.17, 0.16, 0.28, 1)
# The slots' plates and the currency panels share the dark counter plate.
PLATE = "ui/cash-panel"
# The fill of that plate, for a plain patch of it.
PLATE_FILL = (0.345, 0.314, 0.376, 1)
MARGIN = 12


def room(color=(1, 1, 1, 0)):
    """A clear picture holding a place in the layout for a look still to come."""
    return {"type": "ui_image", "color": list(color)}


def goal_icon():
    """What the goal counter counts, as the level's controller has it (see level/goal_icon)."""
    return {"type": "goal_icon", "orphans": "ui/icons/goal-orphan", "thugs": "ui/icons/goal-thug",
            "checkpoints": "ui/icons/goal-checkpoint", "diamonds": "ui/icons/goal-diamond"}


def death_button(name, sprite, icon, x):
    # Tall enough for a thumb (9 mm on a 6-inch phone), inside the panel's frame.
    return widget(name, rect((0.5, 0), (124, 84), (x, 88)),
                  [image("ui/" + sprite, material="materials/deathScreen"), {"type": "ui_button"}, {"type": "button"}],
                  [widget(name + "-icon", rect((0.5, 0.5), (50, 50)),
                          [image("ui/icons/" + icon, material="materials/deathScreen")])])


def counter(name, icon, text_name, x, y, flash):
    """A currency counter: its icon at the left, the number beside it."""
    comps = [image(PLATE)] + ([{"type": "ui_flash"}] if flash else [])
    return widget(name, rect((0, 1), (100, 36), (x, y)), comps,
                  [widget(name.replace("Panel", "") + "-icon", rect((0, 0.5), (24, 24), (18, 0)), [image("ui/icons/" + icon)]),
                   widget(text_name, rect((0.5, 0.5), (62, 28), (13, 0)), [text("0", 20)])])


def powerup_slot(k):
    """An equipped power-up in play: its icon and the time it has left, on a plate."""
    return widget("powerupPanelSlot%d" % k, rect((0, 1), (124, 36), (MARGIN + 62, -130 - 40 * k)), [image(PLATE)],
                  [widget("PanelSlotIcon%d" % k, rect((0, 0.5), (28, 28), (20, 0)), [image("objects/powerup-icons/loot_magnet")]),
                   widget("PanelSlotTime%d" % k, rect((0.5, 0.5), (84, 26), (16, 0)), [text("", 16, font="fonts/text")])])


def hud():
    """The display at every phone shape from 4:3 to 21:9, in reference pixels (548.6 high; 731 wide
    at 4:3). The goal counter's place is fixed (222 right of the centre, 78 down: the orphans fly
    there); the pause button takes the top-right corner (76 square, centred 50 in from the corner).
    Left, row one: hearts and the clock; row two: health, cash, diamonds; below: the power-up slots.
    The level name, the task panel and the controls hint stack in the middle, under both corners."""
    top_left, top = (0, 1), (0.5, 1)
    hearts = [widget("heartIcon%d" % (i + 1), rect((0.5, 0.5), (30, 30), (-82.5 + 33 * i, 0)),
                     [image("objects/heart/heart-red")]) for i in range(5)]
    life_panel = widget("lifePanel", rect(top_left, (216, 52), (MARGIN + 108, -38)), [image("ui/cash-panel"), {"type": "ui_flash"}],
                        hearts + [
                            widget("extraLifeIcon", rect((0.5, 0.5), (30, 30), (82.5, 0)), [image("objects/heart/heart-empty")]),
                            # The count of extra lives on a dark badge at the blue heart's foot (shown from one).
                            widget("extraLifeBadge", rect((0.5, 0.5), (26, 18), (90, -10)), [image(PLATE)],
                                   [widget("extraLifeText", rect((0.5, 0.5), (20, 13)), [text("", 13)])]),
                            # With no lives left the wait for the next one covers the empty hearts.
                            widget("lifeTextPlate", rect((0.5, 0.5), (168, 38), (-16.5, 0)), [room(PLATE_FILL)],
                                   [widget("lifeText", rect((0.5, 0.5), (160, 30)), [text("", 20)])]),
                        ])
    # A dark track under the bar: the health lost shows, and the bonus text reads on it.
    health = widget("healthBorder", rect(top_left, (220, 36), (MARGIN, -88), pivot=(0, 0.5)),
                    [image("ui/health-border"), {"type": "ui_flash"}],
                    [widget("healthTrack", rect((0, 0.5), (206, 20), (7, 0), pivot=(0, 0.5)),
                            [image("ui/health-bar", color=(0.12, 0.11, 0.2, 1))]),
                     widget("healthBar", rect((0, 0.5), (150, 20), (7, 0), pivot=(0, 0.5)),
                            [image("ui/health-bar", color=(0.3, 0.85, 0.3, 1))]),
                     widget("healthText", rect((0, 0.5), (50, 20), (160, 0), pivot=(0, 0.5)),
                            [text("", 16, color=(0.4, 1, 0.4, 1))])])
    time_panel = widget("timePanel", rect(top, (150, 52), (-50, -38)), [image("ui/time-panel")],
                        [widget("timeText", rect((0.5, 0.5), (136, 42)), [text("Time: 0:00", 22)])])
    # The counter's text is centred on the orphans' target; its icon goes at the panel's left.
    goal_panel = widget("goalPanel", rect(top, (140, 52), (200, -78)), [image("ui/goal-panel"), {"type": "ui_flash"}],
                        [widget("goalIcon", rect((0.5, 0.5), (32, 32), (-42, 0)),
                                [image("ui/icons/goal-orphan"), goal_icon()]),
                         widget("goalText", rect((0.5, 0.5), (80, 42), (22, 0)), [text("0 / 10", 22)])])
    cash = counter("cashPanel", "coin", "cashText", MARGIN + 220 + 6 + 50, -88, True)
    diamonds = counter("diamondsPanel", "diamond", "diamondsText", MARGIN + 220 + 6 + 106 + 50, -88, False)
    slots = [powerup_slot(k) for k in range(4)]
    # Under the top rows at 4:3 and right of the power-up slots; the task panel stays high enough to
    # leave the hero in view at the top of a jump.
    # The white level name and the controls hint read on the dark text plate (the world behind
    # them can be as light as the sky); each plate is clear while its text is.
    def clear_plate():
        return image("ui/text-plate", color=(1, 1, 1, 0))
    level_name = widget("levelNamePlate", rect(top, (400, 40), (0, -132)), [clear_plate()],
                        [widget("levelName", rect((0.5, 0.5), (372, 36)), [text("", 30, color=(1, 1, 1, 0))])])
    task_panel = widget("taskPanel", rect(top, (440, 80), (0, -198)), [image("ui/task-panel", color=(1, 1, 1, 0))],
                        [widget("taskText", rect((0.5, 0.5), (416, 70)), [text("", 28, color=(1, 1, 1, 0))])])
    hint = widget("controlsHintPlate", rect(top, (440, 34), (0, -260)), [clear_plate()],
                  [widget("controlsHint", rect((0.5, 0.5), (416, 30)),
                          [text("Swipe to jump \u00b7 Tap to attack", 22, color=(1, 1, 1, 0))])])
    death = "materials/deathScreen"
    death_panel = widget("deathPanel", rect((0.5, 0.5), (620, 420)), [image("ui/panel", material=death),
                                                                       {"type": "material_text_fade", "material": death}], [
        widget("deathTitle", rect((0.5, 1), (520, 56), (0, -72)), [text("Game Over", 44, color=INK)]),
        widget("deathGoalProgress", rect((0.5, 1), (530, 38), (0, -130)), [text("", 22, color=INK, font="fonts/text")]),
        widget("deathTime", rect((0.5, 1), (530, 38), (0, -172)), [text("", 22, color=INK, font="fonts/text")]),
        widget("deathCrates", rect((0.5, 1), (530, 38), (0, -214)), [text("", 22, color=INK, font="fonts/text")]),
        widget("adsTime", rect((0.5, 0), (530, 28), (0, 153)), [text("", 18, color=INK, font="fonts/text")]),
        death_button("buttonRetry", "button-green", "retry", -201),
        death_button("buttonStore", "button-yellow", "store", -67),
        death_button("buttonPowerups", "button-purple", "powerups", 67),
        death_button("buttonQuit", "button-red", "home", 201),
    ])
    # The shared store and power-up panels, drawn over the rest.
    panels = {"template": "prefabs/panels"}
    canvas = obj("CanvasScreenspace", comps=[{"type": "ui_canvas", "screenSpace": True, "scaleFactor": 1}],
                 children=[life_panel, health, time_panel, goal_panel, cash, diamonds] + slots +
                          [level_name, task_panel, hint, death_panel, panels, {"template": "prefabs/pause"}])
    return canvas


def hud_instance():
    return {"template": "prefabs/hud"}


def write_hud():
    write_prefab("hud", hud())
