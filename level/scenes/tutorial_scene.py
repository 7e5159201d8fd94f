"""The tutorial level's scene: the five platforms of its first stage and the crate groups of stages 4 to 6.

Written by make_level_scenes.py, which calls tutorial_level(); the shared pieces come from there.
"""
from make_level_scenes import backdrop, camera_obj, crate_obj, hero, hud_instance, obj, spr, box, write


TUTORIAL_STAGE0 = [(-3, -1.5, 0), (15, -1.5, 0), (34.5, 12, 90), (34.5, 24, 90), (17, 49.5, 0)]


def tutorial_level():
    scene = "tutorial-level"
    objs = [camera_obj((7.5, 6, -10), 9, [0.1, 0.25, 0.3, 1])]
    objs.append(hero((-3, 0.05, 0), "idle"))
    objs.append(hud_instance())
    objs += backdrop(scene, {"far": -6, "mid": -9, "near": -12}, sky_bottom=-20, sky_scale=3)
    for i, (x, y, r) in enumerate(TUTORIAL_STAGE0):
        suffix = "-blue" if i == 1 else ""
        objs.append(obj("border%d" % i, (x, y, 0), [spr("levels/%s/borders/floor-platform%s" % (scene, suffix)), box(12, 3)],
                        rot=r))
    groups = {
        4: [((16.5, 1.5, 0.5), 3), ((19.5, 1.5, 0.5), 8)],
        5: [((18, 1.5, 0.5), 18)],
        6: [((15, 1.5, 0.5), 14), ((18, 1.5, 0.5), 13), ((21, 1.5, 0.5), 15)],
    }
    for stage, crates in groups.items():
        kids = [crate_obj("crate", p, cid, enabled=False, alpha=0.0) for p, cid in crates]
        objs.append(obj("crate-stage%d" % stage, (0, 0, 0), children=kids))
    write(scene, objs)
