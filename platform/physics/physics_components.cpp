#include "platform/physics/physics_components.hpp"

#include "platform/engine.hpp"
#include "platform/physics/physics_world.hpp"

namespace {
physics_world* CurrentWorld() { return engine::exists() ? &engine::current().physicsWorld() : nullptr; }
}  // namespace

void physics_shape::OnAttached() {
  world_ = CurrentWorld();
  if (world_) world_->Add(*this);
}

void physics_shape::OnDetached() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void physics_body::OnAttached() {
  world_ = CurrentWorld();
  if (world_) world_->Add(*this);
}

void physics_body::OnDetached() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void polygon_shape::SetPath(const std::vector<vec2>& path) {
  points.clear();
  points.reserve(path.size() * 2);
  for (vec2 p : path) {
    points.push_back(p.x);
    points.push_back(p.y);
  }
}

std::vector<vec2> polygon_shape::GetPath() const {
  std::vector<vec2> path;
  path.reserve(points.size() / 2);
  for (size_t i = 0; i + 1 < points.size(); i += 2) path.push_back({points[i], points[i + 1]});
  return path;
}
