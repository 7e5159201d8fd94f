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


# How far the pictures reach round the camera. Photo mode zooms out to a half-height of 50, so at
# 21:9 it sees 117 units either side of the camera and 50 above and below it, and parallax puts a
# layer up to about 30 units off it: tiles reach 4 × 48 either side, flat colours (the ground under
# a layer, the sky above its picture, the deep under the water) 70 past their picture. Every piece
# stays under about 100 units a side: a quad thousands of pixels across at the closest zoom loses
# pixels along its diagonal in the software renderer.
TILES = [k for k in range(-4, 5) if k != 0]
FLAT_DEPTH = 70


def flat(name, path, top, width=48, height=FLAT_DEPTH, z=0, order=0, x=0):
    """A flat colour (a 48 × 1 picture) stretched over width × height with its top edge at `top`."""
    return obj(name, (x, top - height / 2.0, z), [spr(path, order)], scale=[width / 48.0, height, 1])


def backdrop(scene):
    """Sky and three parallax layers, each tiled so that parallax never shows an edge."""
    return _backdrop(scene, **BACKDROPS[scene])


def _backdrop(scene, bottoms, with_roads=False, road_offsets=None, sky_bottom=-24, sky_scale=2.0):
    layers = []
    z = {"sky": 40, "far": 33, "mid": 29, "near": 18}
    bg = "levels/%s/background/" % scene
    sky_w = 32 * sky_scale

    def sky_above(name):
        # The sky goes on above its picture in its top colour (local units: the sky is scaled).
        return obj(name, (0, 20 + FLAT_DEPTH / sky_scale / 2.0, 0), [spr(bg + "sky-above", -4)],
                   scale=[32 / 48.0, FLAT_DEPTH / sky_scale, 1])
    sky_tiles = [obj("background-sky-tile%d" % i, (k * 32, 0, 0), [spr(bg + "sky", -4)], [sky_above("background-sky-tile%d-above" % i)])
                 for i, k in enumerate(k for k in range(-6, 7) if k != 0 and abs(k * sky_w) < 6 * 48)]
    sky = obj("background-sky", (0, sky_bottom, z["sky"]), [spr(bg + "sky", -4)],
              [sky_above("background-sky-above")] + sky_tiles, tag="background", scale=[sky_scale, sky_scale, 1])
    layers.append(sky)
    for layer in ("far", "mid", "near"):
        path = bg + layer
        foot_top = 0
        if with_roads:
            foot_top = road_offsets[layer] - 2  # the bottom edge of the layer's road strip

        def tile(name, x):
            # The layer's ground goes on down past the floor or the road under each tile.
            return obj(name, (x, 0, 0), [spr(path)], [flat(name + "-foot", bg + layer + "-foot", foot_top)])
        kids = [tile("background-%s-tile%d" % (layer, i), 48 * k) for i, k in enumerate(TILES)]
        kids.append(flat("background-%s-foot" % layer, bg + layer + "-foot", foot_top))
        if with_roads:
            rp = "levels/%s/background/%s-road" % (scene, layer)
            strip_kids = [obj("background-%s-road-tile%d" % (layer, i), (48 * k, 0, 0), [spr(rp, 1)])
                          for i, k in enumerate(TILES)]
            kids.append(obj("background-%s-road" % layer, (0, road_offsets[layer], 0), [spr(rp, 1)], strip_kids))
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


# The bottom edges of the vehicle levels' road (level_layout's road_obj: its centre at y -4.2, 4
# high; the ship's water at -5.2, 6 high).
ROAD_BOTTOM = {"road-train": -6.2, "semi-trucks": -6.2, "freight-train": -6.2, "cargo-ship": -8.2}


def water(name, scene, pos, order):
    """A strip of the sea level's water, tiled, with the deep under each tile."""
    path, deep = "levels/%s/water/water" % scene, "levels/%s/water/deep" % scene
    kids = [obj("%s-tile%d" % (name, i), (48 * k, 0, 0), [spr(path, order)], [flat("%s-tile%d-deep" % (name, i), deep, -3, order=order)])
            for i, k in enumerate(TILES)]
    kids.append(flat(name + "-deep", deep, -3, order=order))
    return obj(name, pos, [spr(path, order)], kids)


def scenery(scene):
    """Pictures in the world that nothing stands on, put after the scene's solid content."""
    if scene in ROAD_BOTTOM:
        # What lies under the road: it is one colour, so it stands still while the road slides, in
        # pieces along every x the camera sees from the vehicles.
        return [flat("road-under%d" % i, "levels/%s/road/under" % scene, ROAD_BOTTOM[scene], width=96, z=0.8, x=x)
                for i, x in enumerate(range(-288, 240, 96))]
    if scene == "whaves":
        # The ship bobs in the harbour in front of the quay; the bobbing sets the object's own place, so
        # the hull sits low in front of the field as a child.
        ship = obj("ship", (0, -0.16, -2), [], [
            obj("ship-hull", (46, -22.5, 0), [spr("levels/whaves/ship/ship", 2)]),
            obj("ship-bridge", (30, -22.5, 0.1), [spr("levels/whaves/ship/bridge", 3)])])
        # The harbour basin lies behind the quay's sheds and ships (between the far and mid layers),
        # the open water in front of the field.
        return [ship, water("whaves-water", scene, (40, -27.5, -2.5), 6),
                water("whaves-harbour", scene, (-14, -4, 31), 1)]
    if scene == "shipyard":
        return [water("shipyard-water", scene, (0, -25, 3), 1)]
    return []
