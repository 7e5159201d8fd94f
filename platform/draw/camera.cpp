#include "platform/draw/camera.hpp"

#include "platform/core/scene.hpp"

rect camera::ViewRect(const screen_info& s) const {
  vec2 c = object().transform().position().xy();
  float halfH = halfHeight;
  float halfW = halfH * (s.height > 0 ? float(s.width) / float(s.height) : 1.0f);
  return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
}

// An empty screen (a minimised window) or an empty view (orthographic size 0) would divide by
// zero: such an axis maps everything to the middle of the other side.
vec2 camera::ScreenToWorldPoint(const screen_info& s, vec2 px) const {
  rect v = ViewRect(s);
  float fx = s.width > 0 ? px.x / float(s.width) : 0.5f, fy = s.height > 0 ? px.y / float(s.height) : 0.5f;
  return {v.xMin + fx * v.width(), v.yMin + fy * v.height()};
}

vec2 camera::WorldToScreenPoint(const screen_info& s, vec2 w) const {
  rect v = ViewRect(s);
  float fx = v.width() != 0 ? (w.x - v.xMin) / v.width() : 0.5f,
        fy = v.height() != 0 ? (w.y - v.yMin) / v.height() : 0.5f;
  return {fx * float(s.width), fy * float(s.height)};
}

camera* MainCamera(const scene& world) {
  scene_object* o = world.FirstTagged("MainCamera");
  return o ? o->FindBehaviour<camera>() : nullptr;
}
