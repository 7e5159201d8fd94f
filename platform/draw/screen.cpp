/*
 * Converts screen pixels to world units; without a main camera the pixels come back unchanged.
 */
#include "platform/draw/screen.hpp"

#include "platform/draw/camera.hpp"

vec2 ScreenToWorld(const scene& world, const screen_info& screen, vec2 pixels) {
  camera* c = MainCamera(world);
  return c ? c->ScreenToWorldPoint(screen, pixels) : pixels;
}
