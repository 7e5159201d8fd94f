"""The building blocks every generated scene and template is made of: objects, components, interface rects.

Shared by the level, HUD and tutorial writers; nothing here knows a level.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCENES = os.path.join(ROOT, "content", "scenes")
PREFABS = os.path.join(ROOT, "content", "prefabs")


def obj(name, pos=None, comps=None, children=None, tag=None, scale=None, rot=None, active=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = [round(v, 4) for v in pos]
    if rot:
        o["rotation"] = rot
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def spr(path, order=0, color=None, mirror=False):
    """A sprite; with no path, one whose picture its behaviour gives it (a look of the level's kind)."""
    c = {"type": "sprite_view", "sprite": path} if path else {"type": "sprite_view"}
    if order:
        c["drawOrder"] = order
    if color is not None:
        c["color"] = color
    if mirror:
        c["mirrorX"] = True
    return c


def box(w, h, ox=0, oy=0, enabled=True):
    c = {"type": "box_shape", "size": [w, h]}
    if ox or oy:
        c["offset"] = [ox, oy]
    if not enabled:
        c["enabled"] = False
    return c


def rect(anchor, size, offset=(0, 0), pivot=(0.5, 0.5), anchor_to=None):
    return {"type": "ui_rect", "anchorFrom": list(anchor), "anchorTo": list(anchor_to or anchor),
            "pivot": list(pivot), "offset": list(offset), "size": list(size)}


def text(t, size=24, color=(1, 1, 1, 1), align="center", font="fonts/display"):
    return {"type": "ui_text", "text": t, "fontSize": size, "color": list(color), "alignment": align, "font": font}


def image(path, color=(1, 1, 1, 1), material=None):
    c = {"type": "ui_image", "sprite": path, "color": list(color)}
    if material:
        c["material"] = material
    return c


def widget(name, r, comps=(), children=None, tag=None):
    return obj(name, comps=[r] + list(comps), children=children, tag=tag)


def write(name, objects):
    with open(os.path.join(SCENES, name + ".json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")

def write_prefab(name, o):
    with open(os.path.join(PREFABS, name + ".json"), "w") as f:
        json.dump(o, f, indent=1)
        f.write("\n")
