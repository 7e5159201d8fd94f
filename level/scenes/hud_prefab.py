"""The heads-up display template (content/prefabs/hud.json) that every level scene copies:
lives, health, clock, goal, cash, the task and level-name texts, and the death panel.
"""
from scene_kit import image, obj, rect, text, widget, write_prefab


def death_button(name, sprite, icon, x):
    return widget(name, rect((0.5, 0), (150, 70), (x, 62)),
                  [image("ui/" + sprite, material="materials/deathScreen"), {"type": "ui_button"}, {"type": "button"}],
                  [widget(name + "-icon", rect((0.5, 0.5), (44, 44)),
                          [image("ui/icons/" + icon, material="materials/deathScreen")])])


def hud():
    top_left, top, top_right = (0, 1), (0.5, 1), (1, 1)
    hearts = [widget("heartIcon%d" % (i + 1), rect((0.5, 0.5), (34, 34), (-92 + 34 * i, 0)),
                     [image("objects/heart/heart-red")]) for i in range(5)]
    life_panel = widget("lifePanel", rect(top_left, (250, 56), (140, -38)), [image("ui/cash-panel"), {"type": "ui_flash"}],
                        hearts + [
                            widget("extraLifeIcon", rect((0.5, 0.5), (34, 34), (86, 0)), [image("objects/heart/heart-empty")]),
                            widget("extraLifeText", rect((0.5, 0.5), (40, 34), (86, 0)), [text("", 20)]),
                            # Shown only with no lives left, over the empty hearts.
                            widget("lifeText", rect((0.5, 0.5), (240, 40)), [text("", 24)]),
                        ])
    health = widget("healthBorder", rect(top_left, (300, 44), (15, -96), pivot=(0, 0.5)),
                    [image("ui/health-border"), {"type": "ui_flash"}],
                    [widget("healthBar", rect((0, 0.5), (284, 24), (8, 0), pivot=(0, 0.5)),
                            [image("ui/health-bar", color=(0.3, 0.85, 0.3, 1))]),
                     widget("healthText", rect((1, 0.5), (90, 40), (50, 0)), [text("", 22, color=(0.4, 1, 0.4, 1))])])
    time_panel = widget("timePanel", rect(top, (180, 56), (-60, -38)), [image("ui/time-panel")],
                        [widget("timeText", rect((0.5, 0.5), (180, 50)), [text("Time: 0:00", 24)])])
    goal_panel = widget("goalPanel", rect(top, (150, 56), (222, -38)), [image("ui/goal-panel"), {"type": "ui_flash"}],
                        [widget("goalText", rect((0.5, 0.5), (160, 50)), [text("0 / 10", 26)])])
    cash = widget("cashPanel", rect(top_right, (160, 56), (-90, -38)), [image("ui/cash-panel"), {"type": "ui_flash"}],
                  [widget("cash-icon", rect((0, 0.5), (36, 36), (26, 0)), [image("ui/icons/coin")]),
                   widget("cashText", rect((0.5, 0.5), (100, 50), (14, 0)), [text("0", 24)])])
    diamonds = widget("diamondsPanel", rect(top_right, (160, 56), (-90, -100)), [image("ui/cash-panel")],
                      [widget("diamonds-icon", rect((0, 0.5), (36, 36), (26, 0)), [image("ui/icons/diamond")]),
                       widget("diamondsText", rect((0.5, 0.5), (100, 50), (14, 0)), [text("0", 24)])])
    # High enough to leave the hero in view at the top of a jump.
    task_panel = widget("taskPanel", rect((0.5, 0.70), (560, 90)), [image("ui/task-panel", color=(1, 1, 1, 0))])
    task_text = widget("taskText", rect((0.5, 0.70), (540, 80)), [text("", 34, color=(1, 1, 1, 0))])
    level_name = widget("levelName", rect((0.5, 0.84), (700, 60)), [text("", 34, color=(1, 1, 1, 0))])
    death = "materials/deathScreen"
    death_panel = widget("deathPanel", rect((0.5, 0.5), (620, 420)), [image("ui/panel", material=death),
                                                                       {"type": "material_text_fade", "material": death}], [
        widget("deathTitle", rect((0.5, 1), (560, 60), (0, -50)), [text("Game Over", 44)]),
        widget("deathGoalProgress", rect((0.5, 1), (560, 40), (0, -120)), [text("", 24, font="fonts/text")]),
        widget("deathTime", rect((0.5, 1), (560, 40), (0, -165)), [text("", 24, font="fonts/text")]),
        widget("deathCrates", rect((0.5, 1), (560, 40), (0, -210)), [text("", 24, font="fonts/text")]),
        widget("adsTime", rect((0.5, 0), (560, 30), (0, 120)), [text("", 18, font="fonts/text")]),
        death_button("buttonRetry", "button-green", "retry", -210),
        death_button("buttonStore", "button-yellow", "store", -70),
        death_button("buttonPowerups", "button-purple", "gift", 70),
        death_button("buttonQuit", "button-red", "home", 210),
    ])
    # The shared store and power-up panels, drawn over the rest.
    panels = {"template": "prefabs/panels"}
    canvas = obj("CanvasScreenspace", comps=[{"type": "ui_canvas", "screenSpace": True, "scaleFactor": 1}],
                 children=[life_panel, health, time_panel, goal_panel, cash, diamonds, task_panel, task_text,
                           level_name, death_panel, panels, {"template": "prefabs/pause"}])
    return canvas


def hud_instance():
    return {"template": "prefabs/hud"}


def write_hud():
    write_prefab("hud", hud())
