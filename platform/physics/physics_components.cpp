/*
 * Connects shapes and bodies to the physics world and reports their changes to it. Attaching looks
 * up the current engine's world, keeps the pointer and registers the component; detaching
 * unregisters it and clears the pointer. In between, a setter that alters a value goes through
 * Changed, and without a world the value is simply stored.
 */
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

void physics_shape::Changed() {
  if (world_) world_->Changed(*this);
}

void physics_shape::OnEnabledChanged() { Changed(); }
// VisitFields exposes the members directly, so loaded values bypass the setters and are reported
// here.
void physics_shape::OnFieldsLoaded() { Changed(); }

void physics_shape::SetTrigger(bool on) {
  if (on == trigger_) return;
  trigger_ = on;
  Changed();
}

void physics_shape::SetOffset(vec2 o) {
  if (o == offset_) return;
  offset_ = o;
  Changed();
}

void box_shape::SetSize(vec2 s) {
  if (s == size_) return;
  size_ = s;
  Changed();
}

void polygon_shape::SetPoints(std::vector<float> xy) {
  if (xy == points_) return;
  points_ = std::move(xy);
  Changed();
}

void polygon_shape::SetPath(const std::vector<vec2>& path) {
  std::vector<float> xy;
  xy.reserve(path.size() * 2);
  for (vec2 p : path) {
    xy.push_back(p.x);
    xy.push_back(p.y);
  }
  SetPoints(std::move(xy));
}

std::vector<vec2> polygon_shape::GetPath() const {
  std::vector<vec2> path;
  path.reserve(points_.size() / 2);
  // An odd value left at the end is ignored: five floats give two points.
  for (size_t i = 0; i + 1 < points_.size(); i += 2) path.push_back({points_[i], points_[i + 1]});
  return path;
}

void polygon_shape::FitPicture(vec2 size, vec2 pivot, bool mirrorX, bool mirrorY) {
  float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = (1 - pivot.x) * size.x, y1 = (1 - pivot.y) * size.y;
  // Swapping as well as negating keeps x0 the left edge and the corner order unchanged: width 4
  // with pivot 0.25 spans -1..3, mirrored -3..1.
  if (mirrorX) {
    std::swap(x0, x1);
    x0 = -x0;
    x1 = -x1;
  }
  if (mirrorY) {
    std::swap(y0, y1);
    y0 = -y0;
    y1 = -y1;
  }
  SetPath({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

void physics_body::OnAttached() {
  world_ = CurrentWorld();
  if (world_) world_->Add(*this);
}

void physics_body::OnDetached() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void physics_body::Changed() {
  if (world_) world_->Changed(*this);
}

void physics_body::OnEnabledChanged() { Changed(); }
void physics_body::OnFieldsLoaded() { Changed(); }

void physics_body::SetKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  Changed();
}
