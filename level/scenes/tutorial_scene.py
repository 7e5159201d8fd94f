"""The tutorial level's scene: the five platforms of its first stage and the crate groups of stages 4 to 6.

Written by make_level_scenes.py, which calls tutorial_level(); the shared pieces come from level_layout.py.
"""
import level_looks
from hud_prefab import hud_instance
from level_layout import camera_obj, crate_obj, hero
from scene_kit import box, obj, spr, write


TUTORIAL_STAGE0 = [(-3, -1.5, 0), (15, -1.5, 0), (34.5, 12, 90), (34.5, 24, 90), (17, 49.5, 0)]


def tutorial_level():
    scene = "tutorial-level"
    objs = [camera_obj(scene, (7.5, 6, -10), 9)]
    # Near the gap's end of the first platform, so that one plain swipe carries the hero across.
    objs.append(hero((0, 0.05, 0), "idle"))
    objs.append(hud_instance())
    objs += level_looks.backdrop(scene)
    for i, (x, y, r) in enumerate(TUTORIAL_STAGE0):
        suffix = "-blue" if i == 1 else ""
        objs.append(obj("border%d" % i, (x, y, 0), [spr("levels/%s/borders/floor-platform%s" % (scene, suffix)), box(12, 3)],
                        rot=r))
    # Each group stands where its stage's floor will be (from stage 4 the platforms form one floor
    # with its top at 30; stage 6 lowers its right part to 24), clear of where the hero comes to
    # stand. The kinds are fixed by name: a slash must break every crate here (steel would not),
    # and the fifth lesson is the glass box.
    groups = {
        4: [((12.5, 31.5, 0.5), "crate-wood-weak", 3), ((16, 31.5, 0.5), "crate-wood-weak", 4)],
        5: [((8, 31.5, 0.5), "crate-glass", 18)],
        6: [((26, 25.5, 0.5), "crate-wood-weak", 1), ((32.5, 25.5, 0.5), "crate-wood-weak", 2)],
    }
    for stage, crates in groups.items():
        kids = [crate_obj(name, p, cid, enabled=False, alpha=0.0) for p, name, cid in crates]
        objs.append(obj("crate-stage%d" % stage, (0, 0, 0), children=kids))
    write(scene, objs)
