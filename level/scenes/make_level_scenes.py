#!/usr/bin/env python3
"""Writes the twelve level scenes and the heads-up display template as JSON under content/.

The JSON files are the level data; this script is how they were laid out, kept so that a change
to the shared layout (the display, the backdrop, a rig) is made once. Run it from the repository
root: python3 level/scenes/make_level_scenes.py

Where things stand is in level_layout.py, how they look in level_looks.py; the building blocks are
in scene_kit.py, the display in hud_prefab.py, the tutorial in tutorial_scene.py.
"""
import hud_prefab
import pause_prefab
import tutorial_scene
from level_layout import bonus_level, claw_level, forklift_level, ship_level, train_level, truck_level


def main():
    hud_prefab.write_hud()
    pause_prefab.write_pause()
    claw_level("factory", "indoor")
    claw_level("freight-yard", "outdoor")
    claw_level("whaves", "outdoor")
    forklift_level("loading-dock", "indoor")
    forklift_level("shipyard", "outdoor")
    forklift_level("warehouse", "indoor")
    truck_level("road-train", "indoor", [6])
    truck_level("semi-trucks", "indoor", [1, 1, 1, 1])
    train_level("freight-train", "outdoor", 7)
    ship_level("cargo-ship", "outdoor")
    bonus_level()
    tutorial_scene.tutorial_level()


if __name__ == "__main__":
    main()
