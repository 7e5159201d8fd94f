#pragma once
#include <optional>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/draw/draw_geometry.hpp"
#include "platform/draw/draw_registry.hpp"
#include "platform/draw/screen.hpp"

class scene;
class scene_object;
class ui_canvas;
class ui_rect;
class ui_button;

// The interface layer's rectangle maths, free of any drawing, so tests can check it headless.
// Canvas space is in reference pixels with the origin at the canvas's bottom-left, y up.

// A widget's rectangle inside its parent's, from anchors, pivot, offset and size (before the
// widget's own scale).
rect LayoutRect(const rect& parent, const ui_rect& r);
// The pivot point of that rectangle (what the widget's scale is taken about).
vec2 PivotPoint(const rect& laidOut, const ui_rect& r);

// Scale-and-offset per axis: the only mapping a tree of unrotated widgets needs.
struct ui_affine {
  vec2 offset{0, 0};
  vec2 scale{1, 1};
  vec2 Apply(vec2 p) const { return {offset.x + scale.x * p.x, offset.y + scale.y * p.y}; }
  rect Apply(const rect& r) const;
  // This mapping after scaling by `s` about `pivot`.
  ui_affine ScaledAbout(vec2 pivot, vec2 s) const;
};

// A shown widget: its rectangle in canvas space after every scale on the way down, and the
// product of those scales (texts scale their font by it).
struct placed_widget {
  scene_object* object = nullptr;
  rect area;
  vec2 scale{1, 1};
};

// The canvas's own rectangle size in reference pixels: the screen divided by the scale factor for
// a screen-space canvas, its world size otherwise.
vec2 CanvasSize(const ui_canvas& c, const screen_info& screen);
// Every active widget of the canvas (its object first, then depth first in child order), which is
// the drawing order; the last one under a point is the topmost.
void LayoutCanvas(const ui_canvas& c, vec2 canvasSize, std::vector<placed_widget>& out);

// Canvas space to screen pixels (y up from the bottom) and back.
struct canvas_space {
  const ui_canvas* canvas = nullptr;
  float scaleFactor = 1;  // screen-space canvases
  screen_info screen;
  vec2 ToScreen(vec2 canvasPoint, const scene& world) const;
  vec2 ToCanvas(vec2 screenPoint, const scene& world) const;
};
canvas_space SpaceOf(const ui_canvas& c, const screen_info& screen);

// Every canvas of every engine alive, kept as they are attached and detached.
draw_list_of<ui_canvas>& Canvases();

// A canvas not inside another canvas (inner ones are drawn as part of their outer one).
bool IsRootCanvas(const ui_canvas& c);
// Appends the shown world-space root canvases, to be sorted among the sprites (SortDrawItems).
void GatherWorldCanvases(const scene& world, std::vector<draw_item>& out);
// The shown root canvases of the scene, screen-space first in drawing order (drawOrder, then
// creation), then world-space ones.
std::vector<ui_canvas*> ShownCanvases(const scene& world);

// The widget's rectangle in screen pixels (y up), if it lies under a shown canvas and is active.
// For a world-space canvas, the box around its corners on screen.
std::optional<rect> ScreenRectOf(const scene_object& widget, const scene& world, const screen_info& screen);
// The topmost button whose rectangle holds the screen point, among shown canvases.
ui_button* ButtonAt(const scene& world, const screen_info& screen, vec2 screenPoint);
