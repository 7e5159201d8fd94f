#pragma once
#include "platform/draw/draw_geometry.hpp"

class draw_target;
class ui_canvas;
class scene;
class resources;

// Draws one canvas and its widgets (images, then texts, in hierarchy order) into the target's
// batch: a screen-space canvas over the screen, a world-space one at its object's pose.
void PaintCanvas(draw_target& t, const ui_canvas& c, const scene& world, resources& res, const screen_info& screen,
                 int scale, const world_view& view);
