/*
 * Lays out canvas widget trees and converts points between canvas space and the screen.
 * LayoutCanvas flattens a tree into a list in drawing order, carrying unscaled rectangles and the
 * accumulated scale separately on the way down. ScreenRectOf searches that list for one widget and
 * maps its corners out, while ButtonAt maps a screen point in and walks the list backwards. Both
 * start from shown root canvases, because the layout itself does not test whether the canvas is
 * shown.
 */
#include "platform/ui/ui_geometry.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/draw_geometry.hpp"
#include "platform/ui/ui_components.hpp"

namespace {
// A negative scale mirrors a rectangle and swaps its edges; this restores min <= max on both axes.
rect Normalized(rect r) {
  if (r.xMin > r.xMax) std::swap(r.xMin, r.xMax);
  if (r.yMin > r.yMax) std::swap(r.yMin, r.yMax);
  return r;
}

void Place(scene_object& o, const rect& parentLocal, const ui_affine& parentMap, vec2 parentScale,
           std::vector<placed_widget>& out) {
  // Returning here drops the children too, so an inactive object hides its whole subtree.
  if (!o.active()) return;
  // A canvas nested in another hides its whole subtree when it is switched off.
  if (const ui_canvas* nested = o.FindBehaviour<ui_canvas>(); nested && !nested->enabled()) return;
  rect local = parentLocal;
  // An object without a ui_rect fills its parent's rectangle and scales about the centre of it.
  vec2 pivot{(local.xMin + local.xMax) * 0.5f, (local.yMin + local.yMax) * 0.5f};
  if (const ui_rect* r = o.FindBehaviour<ui_rect>()) {
    local = LayoutRect(parentLocal, *r);
    pivot = PivotPoint(local, *r);
  }
  vec3 s3 = o.transform().localScale();
  vec2 s{s3.x, s3.y};
  ui_affine map = parentMap.ScaledAbout(pivot, s);
  vec2 scale{parentScale.x * s.x, parentScale.y * s.y};
  out.push_back({&o, Normalized(map.Apply(local)), scale});
  // Children get the unscaled rectangle, since the map already holds every scale so far. Passing
  // the mapped area instead would apply those scales twice.
  for (transform* c : o.transform().children()) Place(c->object(), local, map, scale, out);
}

// Starts at the object itself and passes over nested canvases, so the result is the outermost one.
const ui_canvas* CanvasAbove(const scene_object& o) {
  for (const transform* t = &o.transform(); t; t = t->parent())
    if (const ui_canvas* c = t->object().FindBehaviour<ui_canvas>(); c && IsRootCanvas(*c)) return c;
  return nullptr;
}
}  // namespace

rect LayoutRect(const rect& parent, const ui_rect& r) {
  vec2 lo{parent.xMin + r.anchorFrom.x * parent.width(), parent.yMin + r.anchorFrom.y * parent.height()};
  vec2 hi{parent.xMin + r.anchorTo.x * parent.width(), parent.yMin + r.anchorTo.y * parent.height()};
  // With the anchors apart, size is added to their span: in a parent 200 wide, anchors 0 and 1
  // with size -20 give a width of 180.
  vec2 size = hi - lo + r.size;
  // The pivot is placed first and the edges follow from it. For a parent from 0 to 200, both
  // anchors and the pivot at 0.5, offset 10 and size 100, the pivot lands at 110 and the rectangle
  // runs from 60 to 160.
  vec2 pivotAt{Lerp(lo.x, hi.x, r.pivot.x) + r.offset.x, Lerp(lo.y, hi.y, r.pivot.y) + r.offset.y};
  rect out;
  out.xMin = pivotAt.x - r.pivot.x * size.x;
  out.yMin = pivotAt.y - r.pivot.y * size.y;
  out.xMax = out.xMin + size.x;
  out.yMax = out.yMin + size.y;
  return out;
}

vec2 PivotPoint(const rect& laidOut, const ui_rect& r) {
  return {laidOut.xMin + r.pivot.x * laidOut.width(), laidOut.yMin + r.pivot.y * laidOut.height()};
}

rect ui_affine::Apply(const rect& r) const {
  // Two opposite corners are enough because the mapping has no rotation.
  vec2 a = Apply(vec2{r.xMin, r.yMin}), b = Apply(vec2{r.xMax, r.yMax});
  return Normalized({a.x, a.y, b.x, b.y});
}

ui_affine ui_affine::ScaledAbout(vec2 pivot, vec2 s) const {
  // p -> this(pivot + s * (p - pivot))
  ui_affine m;
  m.scale = {scale.x * s.x, scale.y * s.y};
  // Keeps the pivot fixed: from the identity, pivot 50 and scale 2 give offset -50, so 50 stays at
  // 50 and 60 goes to 70.
  m.offset = {offset.x + scale.x * (pivot.x - s.x * pivot.x), offset.y + scale.y * (pivot.y - s.y * pivot.y)};
  return m;
}

vec2 CanvasSize(const ui_canvas& c, const screen_info& screen) {
  if (!c.screenSpace) return c.worldSize;
  // A scale factor of zero or less would make the canvas infinite; treat it as 1.
  float f = c.scaleFactor > 1e-6f ? c.scaleFactor : 1.0f;
  return {float(screen.width) / f, float(screen.height) / f};
}

void LayoutCanvas(const ui_canvas& c, vec2 canvasSize, std::vector<placed_widget>& out) {
  out.clear();
  scene_object& root = c.object();
  rect whole{0, 0, canvasSize.x, canvasSize.y};
  // The root skips Place, so its own scale and any ui_rect on it have no effect on the layout.
  out.push_back({&root, whole, {1, 1}});
  for (transform* child : root.transform().children()) Place(child->object(), whole, ui_affine{}, {1, 1}, out);
}

canvas_space SpaceOf(const ui_canvas& c, const screen_info& screen) {
  canvas_space s;
  s.canvas = &c;
  // Must use the same fallback as CanvasSize, or layout and pointer mapping would disagree.
  s.scaleFactor = c.scaleFactor > 1e-6f ? c.scaleFactor : 1.0f;
  s.screen = screen;
  return s;
}

vec2 canvas_space::ToScreen(vec2 p, const scene& world) const {
  if (canvas->screenSpace) return p * scaleFactor;
  float ppu = canvas->worldPixelsPerUnit > 1e-6f ? canvas->worldPixelsPerUnit : 1.0f;
  // The canvas centre sits at the object's origin: on a 100 by 100 canvas at 100 pixels per unit,
  // point (100, 50) is half a unit to the right.
  vec2 local = (p - canvas->worldSize * 0.5f) / ppu;
  vec2 w = canvas->transform().ToWorld({local, 0}).xy();
  camera* cam = MainCamera(world);
  return cam ? cam->WorldToScreenPoint(screen, w) : w;
}

vec2 canvas_space::ToCanvas(vec2 p, const scene& world) const {
  if (canvas->screenSpace) return p / scaleFactor;
  float ppu = canvas->worldPixelsPerUnit > 1e-6f ? canvas->worldPixelsPerUnit : 1.0f;
  camera* cam = MainCamera(world);
  vec2 w = cam ? cam->ScreenToWorldPoint(screen, p) : p;
  // The camera gives only x and y, so the point takes the canvas's own z before going into local
  // space.
  vec2 local = canvas->transform().ToLocal({w, canvas->transform().position().z}).xy();
  return local * ppu + canvas->worldSize * 0.5f;
}

// Looks only for the presence of a canvas above: a switched-off one still makes this an inner
// canvas.
bool IsRootCanvas(const ui_canvas& c) {
  for (const transform* p = c.transform().parent(); p; p = p->parent())
    if (p->object().FindBehaviour<ui_canvas>()) return false;
  return true;
}

draw_list_of<ui_canvas>& Canvases() {
  static draw_list_of<ui_canvas> list;
  return list;
}

void GatherWorldCanvases(const scene& world, std::vector<draw_item>& out) {
  // The list spans scenes, so each canvas is checked against its owner.
  for (ui_canvas* c : Canvases().items())
    if (!c->screenSpace && &c->object().owner() == &world && c->enabledInTree() && IsRootCanvas(*c))
      out.push_back(
          {c->transform().position().z, c->drawOrder, c->object().creationIndex() * 4 + 2, draw_item::kind::canvas, c});
}

std::vector<ui_canvas*> ShownCanvases(const scene& world) {
  std::vector<ui_canvas*> out;
  for (ui_canvas* c : Canvases().items())
    if (&c->object().owner() == &world && c->shown() && IsRootCanvas(*c)) out.push_back(c);
  std::sort(out.begin(), out.end(), [](const ui_canvas* a, const ui_canvas* b) {
    if (a->screenSpace != b->screenSpace) return a->screenSpace;
    if (a->drawOrder != b->drawOrder) return a->drawOrder < b->drawOrder;
    // std::sort does not keep the order of equals, so creation order settles ties.
    return a->object().creationIndex() < b->object().creationIndex();
  });
  return out;
}

// Runs the whole canvas layout to find one widget. A widget under a nested canvas that is switched
// off passes the first test but is never placed, so it ends with no rectangle.
std::optional<rect> ScreenRectOf(const scene_object& widget, const scene& world, const screen_info& screen) {
  const ui_canvas* c = CanvasAbove(widget);
  if (!c || !c->shown() || !widget.activeInTree()) return std::nullopt;
  std::vector<placed_widget> placed;
  LayoutCanvas(*c, CanvasSize(*c, screen), placed);
  for (const placed_widget& p : placed) {
    if (p.object != &widget) continue;
    canvas_space space = SpaceOf(*c, screen);
    // All four corners are needed, since a world-space canvas may be rotated and its extremes can
    // then lie at any of them.
    vec2 corners[4] = {space.ToScreen({p.area.xMin, p.area.yMin}, world),
                       space.ToScreen({p.area.xMax, p.area.yMin}, world),
                       space.ToScreen({p.area.xMax, p.area.yMax}, world),
                       space.ToScreen({p.area.xMin, p.area.yMax}, world)};
    rect r{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (vec2 q : corners) {
      r.xMin = std::min(r.xMin, q.x), r.xMax = std::max(r.xMax, q.x);
      r.yMin = std::min(r.yMin, q.y), r.yMax = std::max(r.yMax, q.y);
    }
    return r;
  }
  return std::nullopt;
}

ui_button* ButtonAt(const scene& world, const screen_info& screen, vec2 screenPoint) {
  std::vector<ui_canvas*> canvases = ShownCanvases(world);
  // Screen-space canvases lie over the world, the last drawn on top.
  std::stable_partition(canvases.begin(), canvases.end(), [](ui_canvas* c) { return !c->screenSpace; });
  std::vector<placed_widget> placed;
  // Walked from the back, so screen-space canvases come first, highest drawOrder leading, then the
  // world-space ones.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    ui_canvas& c = **it;
    canvas_space space = SpaceOf(c, screen);
    vec2 p = space.ToCanvas(screenPoint, world);
    LayoutCanvas(c, CanvasSize(c, screen), placed);
    // Backwards means children before their parents and later siblings before earlier ones.
    // Widgets without an enabled button do not block the search, while a button that is not
    // interactable is still returned and covers those beneath it.
    for (auto w = placed.rbegin(); w != placed.rend(); ++w) {
      ui_button* b = w->object->FindBehaviour<ui_button>();
      if (b && b->enabled() && w->area.Contains(p)) return b;
    }
  }
  return nullptr;
}
