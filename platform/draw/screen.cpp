#include "platform/draw/screen.hpp"

vec2 ScreenToWorld(const scene&, const screen_info&, vec2 pixels) { return pixels; }
