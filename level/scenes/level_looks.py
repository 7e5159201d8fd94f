"""How each level scene looks, apart from where its solid things stand: the camera's background
colour, the sky and the three parallax layers, tints, and pictures that nothing stands on.

level_layout.py asks this module for a scene's looks by the scene's name; a change of colour,
backdrop or scenery picture is made here alone.
"""
from scene_kit import obj, spr

# The camera's clear colour, seen wherever no picture is drawn.
BACKGROUND = {
    "factory": [0.18, 0.24, 0.34, 1],
    "freight-yard": [0.28, 0.2, 0.17, 1],
    "whaves": [0.2, 0.3, 0.45, 1],
    "loading-dock": [0.2, 0.2, 0.25, 1],
    "shipyard": [0.25, 0.35, 0.5, 1],
    "warehouse": [0.16, 0.13, 0.1, 1],
    "road-train": [0.3, 0.2, 0.35, 1],
    "semi-trucks": [0.25, 0.18, 0.3, 1],
    "freight-train": [0.35, 0.25, 0.2, 1],
    "cargo-ship": [0.3, 0.4, 0.55, 1],
    "bonus-level": [0.2, 0.15, 0.05, 1],
    "tutorial-level": [0.1, 0.25, 0.3, 1],
}

_CLAW = dict(bottoms={"far": -7, "mid": -15, "near": -21})
_FORKLIFT = dict(bottoms={"far": -14, "mid": -18, "near": -21})
_ROAD = dict(bottoms={"far": -1, "mid": -2.5, "near": -3.2}, with_roads=True,
             road_offsets={"far": 0.5, "mid": 0.2, "near": -0.2}, sky_bottom=-8, sky_scale=1.5)

# Where each layer's bottom edge sits, and for the vehicle levels the road strip drawn on each layer.
BACKDROPS = {
    "factory": _CLAW, "freight-yard": _CLAW, "whaves": _CLAW,
    "loading-dock": _FORKLIFT, "shipyard": _FORKLIFT, "warehouse": _FORKLIFT,
    "road-train": _ROAD, "semi-trucks": _ROAD, "freight-train": _ROAD,
    "cargo-ship": dict(bottoms={"far": -3.5, "mid": -4.5, "near": -5}, with_roads=True,
                       road_offsets={"far": 0.4, "mid": 0.1, "near": -0.2}, sky_bottom=-8, sky_scale=1.5),
    "bonus-level": dict(bottoms={"far": -2, "mid": -2.5, "near": -3}, sky_bottom=-6, sky_scale=2),
    "tutorial-level": dict(bottoms={"far": -6, "mid": -9, "near": -12}, sky_bottom=-36, sky_scale=4.5),
}


def backdrop(scene):
    """Sky and three parallax layers, each tiled so that parallax never shows an edge."""
    return _backdrop(scene, **BACKDROPS[scene])


def _backdrop(scene, bottoms, with_roads=False, road_offsets=None, sky_bottom=-24, sky_scale=2.0):
    layers = []
    z = {"sky": 40, "far": 33, "mid": 29, "near": 18}
    sky_w = 32 * sky_scale
    sky = obj("background-sky", (0, sky_bottom, z["sky"]), [spr("levels/%s/background/sky" % scene, -4)],
              [obj("background-sky-tile%d" % i, (dx / sky_scale, 0, 0), [spr("levels/%s/background/sky" % scene, -4)])
               for i, dx in enumerate((-sky_w, sky_w, 2 * sky_w))],
              tag="background", scale=[sky_scale, sky_scale, 1])
    layers.append(sky)
    for layer in ("far", "mid", "near"):
        path = "levels/%s/background/%s" % (scene, layer)
        kids = [obj("background-%s-tile%d" % (layer, i), (dx, 0, 0), [spr(path)]) for i, dx in enumerate((-48, 48, 96))]
        if with_roads:
            rp = "levels/%s/background/%s-road" % (scene, layer)
            ry = road_offsets[layer]
            strip_kids = [obj("background-%s-road-tile%d" % (layer, i), (dx, 0, 0), [spr(rp, 1)])
                          for i, dx in enumerate((-48, 48, 96))]
            kids.append(obj("background-%s-road" % layer, (0, ry, 0), [spr(rp, 1)], strip_kids))
        layers.append(obj("background-" + layer, (0, bottoms[layer], z[layer]), [spr(path)], kids, tag="background"))
    return layers


def camera_tint(scene):
    """Pictures the camera carries in front of the level (children of the camera)."""
    if scene == "warehouse":
        # Drawn multiplying the view: at the boss stage's opacities (0.2 to 0.3) a plain cover only
        # dims the warm warehouse, while a multiply keeps its reds and takes out green and blue.
        tint = spr("ui/white", 50, [0.3, 0.1, 0, 0])
        tint["multiply"] = True
        return [obj("red", (0, 0, 0.5), [tint], scale=[60, 60, 1])]
    return []


def scenery(scene):
    """Pictures in the world that nothing stands on, put after the scene's solid content."""
    if scene == "whaves":
        # The ship bobs in the harbour in front of the quay; the bobbing sets the object's own place, so
        # the hull sits low in front of the field as a child.
        ship = obj("ship", (0, -0.16, -2), [], [
            obj("ship-hull", (46, -22.5, 0), [spr("levels/whaves/ship/ship", 2)]),
            obj("ship-bridge", (30, -22.5, 0.1), [spr("levels/whaves/ship/bridge", 3)])])
        water = obj("whaves-water", (40, -27.5, -2.5), [spr("levels/whaves/water/water", 6)],
                    [obj("whaves-water-tile%d" % i, (dx, 0, 0), [spr("levels/whaves/water/water", 6)])
                     for i, dx in enumerate((-96, -48, 48))])
        harbour = obj("whaves-harbour", (-14, -4, 1.5), [spr("levels/whaves/water/water", 1)],
                      [obj("whaves-harbour-tile0", (-48, 0, 0), [spr("levels/whaves/water/water", 1)])])
        return [ship, water, harbour]
    if scene == "shipyard":
        return [obj("shipyard-water", (0, -25, 3), [spr("levels/shipyard/water/water", 1)],
                    [obj("shipyard-water-tile%d" % i, (dx, 0, 0), [spr("levels/shipyard/water/water", 1)])
                     for i, dx in enumerate((-48, 48, 96))])]
    return []
