"""Where the solid things of each level scene stand: the field's floors and walls, the vehicles and
their trailers, the claws, forklifts and crates, the doors, the camera's start and the hero's.

How the scenes look (colours, backdrops, scenery pictures) is level_looks.py's; this module asks it
for a scene's looks by name. make_level_scenes.py writes the scenes.
"""
import level_looks
from hud_prefab import hud_instance
from scene_kit import box, obj, spr, write

# ---------------------------------------------------------------- shared pieces

def camera_obj(scene, pos, half):
    """The camera at its start, with the level controller; the fade's "foreground" in front of the level."""
    children = [obj("foreground", (0, 0, 1), [spr("ui/white", 100, [0, 0, 0, 1])], scale=[60, 60, 1])]
    children += level_looks.camera_tint(scene)
    bg = level_looks.BACKGROUND[scene]
    return obj("Main Camera", pos, [{"type": "camera", "halfHeight": half, "backgroundColor": bg},
                                    {"type": "game_control"}], children, tag="MainCamera")


def hero(pos, state, sprite="idle/00", rot=0, mirror=False):
    """The hero, as prefabs/player has it (a trigger box), starting in `state` for the level kind."""
    s = obj("sprite", (0, 0, 0), [spr("characters/player/keffo-the-ninja/" + sprite, 5, mirror=mirror)], rot=rot)
    collider = box(1.5, 2.5, -0.5, 1.25)
    collider["trigger"] = True
    return obj("player", pos, [collider, {"type": "player", "playerState": state}], [s], tag="Player")


def floor_run(prefix, scene, x0, x1, top, z=0, piece="floor"):
    out = []
    x = x0 + 6
    i = 0
    while x - 6 < x1:
        out.append(obj("%s%d" % (prefix, i), (x, top - 1.5, z), [spr("levels/%s/borders/%s" % (scene, piece)), box(12, 3)]))
        x += 12
        i += 1
    return out


def crate_obj(name, pos, crate_id, enabled=True, alpha=1.0):
    # In the tutorial's groups the stage change enables both the box and the crate.
    c = [box(3, 3, enabled=enabled), {"type": "crate"} if enabled else {"type": "crate", "enabled": False}]
    col = None if alpha == 1.0 else [1, 1, 1, alpha]
    return obj(name, pos, c, [obj("crate-sprite", (0, 0, 0), [spr("crates/crate%d" % crate_id, 2, col)])], tag="crate")


def door(name, scene, pos):
    frame = obj(name + "-frame", (0, 0, 0.2), [spr("levels/%s/door/door-frame" % scene, 1)])
    panel = obj("sprite", (0, 5.2, 0.1), [spr("levels/%s/door/door" % scene)])
    return obj(name, pos, [{"type": "voice", "clip": "sfx/door-close", "volume": 0.8}], [frame, panel], tag="door")


def idle_thugs(thug, places):
    """Thug figures standing by until play starts; the one named with "1" and the other show the two looks.
    They start facing left and turn once towards a hero on their right. The look is the level's kind of
    thug at play, which thug_a gives them when it starts."""
    out = []
    for name, (x, y) in zip(("thug-a1", "thug-a"), places):
        look = spr(None, 4, mirror=True)
        out.append(obj(name, (x, y, 0.2), [look, {"type": "thug_a"}]))
    return out


# ---------------------------------------------------------------- claw levels

SHELF_TOP = 0.5  # of the shelf left of the lanes: 1.3 under the riding hero's feet

def claw_level(scene, thug):
    claw_path = "levels/%s/claw/claw0" % (scene if scene in ("freight-yard", "whaves") else "factory")
    objs = [camera_obj(scene, (-5, 6, -10), 6)]
    objs.append(hero((-10, 1.5, 0), "idle"))
    objs.append(hud_instance())
    objs += level_looks.backdrop(scene)
    # The field: a floor 28 units under the claws leaves room for stacks of seven and a 9-unit drop.
    objs += floor_run("border-floor", scene, 27, 72, -21)
    wall = "levels/%s/borders/wall" % scene
    # The lanes' left wall stops under the path of the hero riding in below his claw's crate (his
    # feet pass at y 1.8); a shelf on top of it reaches back to the ledge, so a hero who jumps over
    # the wall from a high stack lands on it rather than in a pit, and can jump back down.
    objs.append(obj("border-wall-left", (28.5, -15, 0), [spr(wall), box(3, 12)]))
    objs.append(obj("border-wall-left1", (28.5, -5.75, 0), [spr(wall), box(3, 12)], scale=[1, 6.5 / 12, 1]))
    objs += floor_run("border-shelf", scene, -6, 30, SHELF_TOP)
    # Up to the ceiling: a double jump cleared a single piece and left the hero stranded past the floor's end.
    objs.append(obj("border-wall-right", (70.5, -15, 0), [spr(wall), box(3, 12)]))
    for k in (1, 2):
        objs.append(obj("border-wall-right%d" % k, (70.5, -15 + 12 * k, 0), [spr(wall), box(3, 12)]))
    objs.append(door("door-goal", scene, (74, -21, 0.5)))
    # The starting ledge, and a lip drawn in front of the hero until play begins; the field's far
    # left end stands on the ledge and rises past the ceiling.
    objs += floor_run("border-ledge", scene, -30, -7, 1.5)
    objs.append(obj("border-wall-far-left", (-31.5, 7.5, 0), [spr(wall), box(3, 12)]))
    objs.append(obj("ledge-pillar", (-12, -12, 0.5), [spr(wall)], scale=[1, 2, 1]))
    objs.append(obj("ledge-lip", (-13, 1.75, -1), [spr("levels/%s/borders/platform" % scene, 3)], tag="border-overlay",
                    scale=[2, 0.35, 1]))
    objs.append(door("door-entrance", scene, (-24, 1.5, 0.5)))
    # Two thugs flank the hero on the ledge until it leaps.
    objs += idle_thugs(thug, ((-13.8, 1.5), (-7.9, 1.5)))
    # The claw rail and the claws, 15 apart, each carrying a crate at the intro ray's height.
    rail = [obj("claw-rail%d" % i, (-30 + 12 * i, 15.2, 0.4), [spr("levels/%s/borders/platform" % scene)], scale=[2, 0.5, 1])
            for i in range(11)]
    objs += rail
    for i, x in enumerate((-14, 1, 16, 31, 46, 61, 76)):
        crate = crate_obj("crate", (0, 0, -0.1), (i * 5 + 3) % 18)
        objs.append(obj("claw%d" % i, (x, 7.5, 0), [spr(claw_path, 4)], [crate], tag="claw"))
    if scene == "freight-yard":
        # Stacked containers left of the lanes, which the hero can stand on.
        objs += [obj("storage-container%d" % i, (x, y, 0.3), [spr("levels/freight-yard/borders/storage-container0"), box(12, 3)],
                     tag="storage-container") for i, (x, y) in enumerate(((-13, -1.5), (-13, -4.5), (-25, -1.5), (-25, -4.5)))]
    objs += level_looks.scenery(scene)
    write(scene, objs)


# ---------------------------------------------------------------- forklift levels

STOP_X = -52.5

def forklift(name, scene, x, z, crate_id, thug):
    body = spr("levels/%s/forklift/forklift-body" % scene, 3)
    crate = crate_obj("crate", (1.85, 2.12 + 1.5, 0), crate_id)
    kids = [
        obj("wheel-front", (2.0, 1.0, -0.2), [spr("objects/forklift/wheel-front", 4)]),
        obj("wheel-back", (-2.0, 0.83, -0.2), [spr("objects/forklift/wheel-back", 4)]),
        obj("lift-top", (3.55, 0, 0.1), [spr("objects/forklift/lift-top", 2)]),
        obj("lift-mid", (3.55, 0, 0.05), [spr("objects/forklift/lift-mid", 2)]),
        obj("lift-front", (3.6, 0, 0), [spr("objects/forklift/lift-front", 2)], [crate]),
        # The driver's look is the level's kind at play: the forklift gives it when it starts.
        obj("thug-b", (-0.8, 1.6, 0.2), [spr(None, 1)], [obj("thug-arm", (0.5, 1.6, -0.05), [spr(None, 2)])]),
    ]
    return obj(name, (x, -21, z), [body, {"type": "forklift"}], kids, tag="forklift")


def forklift_level(scene, thug):
    objs = [camera_obj(scene, (-2, -14.5, -10), 6)]
    objs.append(hero((-8, -16.5, 0), "hang", "a-hang/00"))
    objs.append(hud_instance())
    objs += level_looks.backdrop(scene)
    objs += floor_run("border-floor", scene, -48, 78, -21)
    wall = "levels/%s/borders/wall" % scene
    # The field's left stop: left of where new forklifts appear (about x -49 at their rear) and of
    # where reversing ones are taken away (x -30), on a floor piece of its own, past the ceiling.
    objs.append(obj("border-floor-stop", (-54, -22.5, 0), [spr("levels/%s/borders/floor" % scene), box(12, 3)]))
    for k in range(3):
        objs.append(obj("border-wall-left%s" % (k or ""), (STOP_X, -15 + 12 * k, 0), [spr(wall), box(3, 12)]))
    # Up to the ceiling: a double jump cleared a single piece and left the hero stranded past the floor's end.
    objs.append(obj("border-wall-right", (70.5, -15, 0), [spr(wall), box(3, 12)]))
    for k in (1, 2):
        objs.append(obj("border-wall-right%d" % k, (70.5, -15 + 12 * k, 0), [spr(wall), box(3, 12)]))
    objs.append(obj("border-barrier", (9, -17, 0.2), [spr("levels/%s/borders/barrier" % scene), box(1.2, 8, enabled=False)]))
    # The beam the hero hangs from at the start.
    objs.append(obj("hang-beam", (-9, -11.9, 0.3), [spr("levels/%s/borders/platform" % scene, 1)], scale=[1.2, 0.5, 1]))
    objs.append(door("door-entrance", scene, (-20, -21, 1.5)))
    # Two thugs wait under the hanging hero until it leaps.
    objs += idle_thugs(thug, ((-11.2, -21), (-9.1, -21)))
    objs.append(forklift("forklift0", scene, -4, 0.5, 7, thug))
    objs.append(forklift("forklift1", scene, -34, 1.0, 12, thug))
    objs += level_looks.scenery(scene)
    write(scene, objs)


# ---------------------------------------------------------------- vehicle levels

def wheel_pair(prefix, scene, xs, y=-1.45):
    return [obj("%s-wheel%d" % (prefix, i), (x, y, -0.3), [spr("levels/%s/vehicles/wheel" % scene, 3)], tag="wheel")
            for i, x in enumerate(xs)]


def trailer(name, scene, x, picture="trailer", wheel_xs=(-5.5, -4, 4, 5.5), columns=5, height=3, with_target=True, deck=16):
    # The deck reaches almost to the next one (16.2 or 16 apart): a hero coming down slantwise at
    # the end of a trailer fell through the old 1.2 gap onto the road.
    kids = [obj(name + "-border", (0, -0.3, 0), [box(deck, 0.6)])]
    kids += wheel_pair(name, scene, wheel_xs)
    kids.append(obj(name + "-crates", (0, 0, 0), [{"type": "trailer_regen"}], scale=[columns, height, 1]))
    if with_target:
        kids.append(obj(name + "-hitch-target", (7.6, -0.9, 0)))
    return obj(name, (x, 0, 1), [spr("levels/%s/vehicles/%s" % (scene, picture), 2)], kids, tag="trailer")


def driver(scene, thug, pos):
    return obj("cab-driver", pos, [], [
        # Dressed in the level's kind at play by the level's set-up.
        obj("driver", (0, 0, 0), [spr(None, 1)]),
        obj("driver-arm", (0.6, 1.5, -0.05), [spr(None, 2)])],
        tag="driver")


def road_obj(scene, y, span, name="border-road", picture="road/road", height=4):
    """The road (or water) under the vehicles, solid under every x the hero can reach from them.

    It slides left and jumps back by one tile (48), so its box and tiles reach a tile further right,
    and far enough past both ends that a leap off the front or the back still lands on it."""
    lo, hi = span[0] - 60, span[1] + 60 + 48
    centre = round((lo + hi) / 2 / 48) * 48
    n = int((hi - lo) / 48 / 2) + 1
    kids = [obj("road-tile%d" % i, (48 * k, 0, 0), [spr("levels/%s/%s" % (scene, picture), 1)])
            for i, k in enumerate(k for k in range(-n, n + 1) if k != 0)]
    return obj(name, (centre, y, 0.8), [spr("levels/%s/%s" % (scene, picture), 1), box(48 * (2 * n + 1), height)], kids,
               tag="road")


def couple(objs, ahead_of, target_x):
    """Each coupling's target is the hitch of the vehicle ahead of it, placed as a child there."""
    by_name = {o.get("name"): o for o in objs}
    for i, ahead in enumerate(ahead_of):
        by_name[ahead]["children"].append(obj("connection%d-target" % i, (target_x(ahead), -0.9, 0)))


def cab_obj(name, scene, thug, x):
    return obj(name, (x, 0, 1), [spr("levels/%s/vehicles/cab" % scene, 2)], [
        obj(name + "-border", (0.4, 2.6, 0), [box(5.5, 5.2)]),
        # The chassis behind the cab, under the coupling, at deck height: the road showed through
        # between the first trailer's deck and the cab.
        obj(name + "-border-hitch", (-3.4, -0.3, 0), [box(3.6, 0.6)]),
        *wheel_pair(name, scene, (-2.4, 2.6)),
        driver(scene, thug, (-0.3, 1.8, 0.2)),
        obj(name + "-hitch-target", (-4.2, -0.9, 0)),
        obj(name + "-exhaust", (-1.6, 7.4, 0), tag="smoke-stack"),
    ], tag="trailer")


# A cab and its trailers: the cab's middle is 13.2 ahead of the first trailer's, trailers 16.2 apart.
TRAILER_PITCH = 16.2
CAB_AHEAD = 13.2
CAB_NOSE = 5.2      # the cab's picture reaches this far ahead of its middle
TRUCK_GAP = 3       # road between one truck's last trailer and the nose of the truck behind


def truck_level(scene, thug, trucks):
    """A convoy: `trucks` lists each truck's trailers, front truck first. The view refills a trailer's
    crates when it comes back into view, so the convoy is longer than the widest view (39 each side
    of the hero at 21:9, and 7.5 for the trailer's half): moving along it empties the far end and
    refills it on the way back."""
    objs = []
    ahead_of, cab_names = [], set()
    x_cab, t = 11.5, 0
    first_trailer = None
    for k, n in enumerate(trucks):
        cab = "cab" if k == 0 else "cab%d" % k
        cab_names.add(cab)
        objs.append(cab_obj(cab, scene, thug, x_cab))
        for j in range(n):
            name = "trailer%d" % t
            tx = x_cab - CAB_AHEAD - TRAILER_PITCH * j
            tr = trailer(name, scene, tx, with_target=True)
            # The coupling sits on the trailer's front end and points at the vehicle ahead.
            tr["children"].append(obj("connection%d" % t, (7.4, -0.9, -0.1), [spr("levels/%s/vehicles/coupling" % scene, 1)],
                                      tag="connection"))
            objs.append(tr)
            ahead_of.append(cab if j == 0 else "trailer%d" % (t - 1))
            last_x = tx
            t += 1
        x_cab = last_x - 7.5 - TRUCK_GAP - CAB_NOSE
    couple(objs, ahead_of, lambda ahead: -4.4 if ahead in cab_names else -7.9)
    rear = last_x - 7.9
    head = [camera_obj(scene, (rear + 12, 4, -10), 9)]
    # Hanging sideways, hands on the face of the last trailer's crates (the picture reaches 4.4 to the right).
    head.append(hero((rear - 3.9, 1.5, 0), "c-hang", "a-hang/00", rot=-90))
    head.append(hud_instance())
    head += level_looks.backdrop(scene)
    head.append(road_obj(scene, -4.2, (rear, 11.5 + CAB_NOSE)))
    write(scene, head + objs + level_looks.scenery(scene))


def train_level(scene, thug, wagons):
    """The locomotive and `wagons` flat wagons 16 apart, longer than the widest view (as the convoy)."""
    last = 0.3 - 16 * (wagons - 1)
    objs = [camera_obj(scene, (last + 3.7, 4, -10), 9)]
    objs.append(hero((last - 11.8, 1.5, 0), "c-hang", "a-hang/00", rot=-90))
    objs.append(hud_instance())
    objs += level_looks.backdrop(scene)
    objs.append(road_obj(scene, -4.2, (last - 8, 24)))
    loco = obj("locomotive", (16, 0, 1), [spr("levels/%s/vehicles/locomotive" % scene, 2)], [
        obj("locomotive-border", (-1.5, 2.5, 0), [box(9, 5)]),
        *wheel_pair("locomotive", scene, (-5.5, -3.5, 2.5, 4.5)),
        driver(scene, thug, (3.2, 1.6, 0.2)),
        obj("locomotive-chimney", (4.5, 7.5, 0), tag="smoke-stack"),
    ], tag="trailer")
    objs.append(loco)
    x = 0.3
    for i in range(wagons):
        name = "wagon%d" % i
        t = trailer(name, scene, x, picture="wagon", wheel_xs=(-5.5, -4, 4, 5.5), with_target=False, deck=15.8)
        t["children"].append(obj("connection%d" % i, (7.3, -1.0, -0.1), [spr("levels/%s/vehicles/coupling" % scene, 1)],
                                 tag="connection"))
        objs.append(t)
        x -= 16
    for i in range(wagons):
        ahead = "locomotive" if i == 0 else "wagon%d" % (i - 1)
        for o in objs:
            if o.get("name") == ahead:
                o["children"].append(obj("connection%d-target" % i, (-7.8 if i else -7.4, -1.0, 0)))
    objs += level_looks.scenery(scene)
    write(scene, objs)


# The cargo ship's holds, rear to front: (middle x, columns, tallest column), 3 units of deck between.
SHIP_HOLDS = [(-52.5, 5, 3), (-36, 4, 2), (-19.5, 5, 3), (-3, 4, 3), (13.5, 5, 2), (30, 4, 3)]
SHIP_HALF = 62


def ship_level(scene, thug):
    """A hull twice the length of the old one, so that its holds leave the widest view and refill."""
    rear = SHIP_HOLDS[0][0] - 1.5 * SHIP_HOLDS[0][1]
    objs = [camera_obj(scene, (rear + 10, 4, -10), 9)]
    objs.append(hero((rear - 4.4, 1.5, 0), "c-hang", "a-hang/00", rot=-90))
    objs.append(hud_instance())
    objs += level_looks.backdrop(scene)
    objs.append(road_obj(scene, -5.2, (-SHIP_HALF, SHIP_HALF), name="border-road-water", picture="water/water", height=6))
    holds = [obj("hull-crates-%s" % "abcdef"[i], (x, 0, 0), [{"type": "trailer_regen"}], scale=[w, h, 1])
             for i, (x, w, h) in enumerate(SHIP_HOLDS)]
    hull = obj("hull", (0, 0, 1), [], [
        # The hull's picture is drawn for a 62-unit deck; stretched to this one.
        obj("hull-picture", (0, 0, 0), [spr("levels/%s/vehicles/hull" % scene, 2)], scale=[2 * SHIP_HALF / 62, 1, 1]),
        obj("hull-border", (0, -0.3, 0), [box(2 * SHIP_HALF, 0.6)]),
        obj("bridge", (48, 0, 0.1), [spr("levels/%s/vehicles/bridge" % scene, 3)], [
            obj("bridge-border", (0, 4.5, 0), [box(6.5, 9)]),
            obj("bridge-funnel", (0, 9.5, 0), tag="smoke-stack")]),
        *holds,
    ], tag="trailer")
    objs.append(hull)
    objs += level_looks.scenery(scene)
    write(scene, objs)


# ---------------------------------------------------------------- bonus level

def bonus_level():
    scene = "bonus-level"
    objs = [camera_obj(scene, (0, 6, -10), 9)]
    objs.append(hero((0, 0.05, 0), "idle"))
    objs.append(hud_instance())
    objs += level_looks.backdrop(scene)
    objs += floor_run("border-floor", scene, -28.5, 28.5, 0)
    wall = "levels/%s/borders/wall" % scene
    # The walls' inner faces stand at |x| 28.5, where a hero riding a crate out along a belt is
    # put down and tossed up: with the faces nearer in he was put down behind them, out of the field.
    for side, x in (("left", -30), ("right", 30)):
        for k in range(3):
            objs.append(obj("border-wall-%s%d" % (side, k), (x, 6 + 12 * k, 0), [spr(wall), box(3, 12)]))
    for i, x in enumerate((-13.5, 13.5)):
        objs.append(obj("hopper%d" % i, (x, 14.5, 1), [spr("levels/%s/hopper" % scene, 2), box(4.5, 2, 0, 1), {"type": "hopper"}],
                        tag="hopper"))
    # The belts carry the hoppers' crates outwards, behind the walls, to the field's edge at |x| 33
    # where they are taken away; covers beyond the walls hide that. The right belts are mirrored
    # (towards +x). Belt ends sit on lane edges (x = 3n), so a crate that drops off one snaps to
    # the lane beyond the end, never back onto the belt.
    for i, (x, mirror) in enumerate(((-15, False), (-27, False), (15, True), (27, True))):
        objs.append(obj("conveyor%d" % i, (x, 0.7, 0.2), [spr("levels/%s/conveyor/00" % scene, 2, mirror=mirror),
                                                          box(12, 1.4), {"type": "conveyor"}], tag="conveyor"))
    for side, sign in (("left", -1), ("right", 1)):
        for k, x in enumerate((33,)):
            objs.append(obj("wall-cover-%s%d" % (side, k), (sign * x, 6, 0), [spr(wall)]))
    objs.append(door("door-entrance", scene, (0, 0, 2)))
    write(scene, objs)
