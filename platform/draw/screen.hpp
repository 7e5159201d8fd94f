#pragma once
#include "platform/core/math.hpp"

class scene;

// The screen in pixels (the window, or the headless size).
struct screen_info {
  int width = 1280;
  int height = 720;
};

// Maps a screen point (pixels, origin bottom-left) to the world through the main camera.
vec2 ScreenToWorld(const scene& world, const screen_info& screen, vec2 pixels);
