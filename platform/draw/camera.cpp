#include "platform/draw/camera.hpp"

#include "platform/core/scene.hpp"

rect camera::ViewRect(const screen_info& s) const {
  vec2 c = object().transform().position().xy();
  float halfH = orthographicSize;
  float halfW = halfH * (s.height > 0 ? float(s.width) / float(s.height) : 1.0f);
  return {c.x - halfW, c.y - halfH, c.x + halfW, c.y + halfH};
}

vec2 camera::ScreenToWorldPoint(const screen_info& s, vec2 px) const {
  rect v = ViewRect(s);
  return {v.xMin + px.x / float(s.width) * v.width(), v.yMin + px.y / float(s.height) * v.height()};
}

vec2 camera::WorldToScreenPoint(const screen_info& s, vec2 w) const {
  rect v = ViewRect(s);
  return {(w.x - v.xMin) / v.width() * float(s.width), (w.y - v.yMin) / v.height() * float(s.height)};
}

camera* MainCamera(const scene& world) {
  scene_object* o = world.FindWithTag("MainCamera");
  return o ? o->GetComponent<camera>() : nullptr;
}
