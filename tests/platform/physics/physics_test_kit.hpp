#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "platform/physics/physics_world.hpp"

// Counts the contacts its object is told about, and with whom.
struct contact_counter : behaviour {
  int contacts = 0;
  std::vector<std::string> others;
  void OnContact(scene_object& other) override {
    ++contacts;
    others.push_back(other.name());
  }
};

// Moves its object by a fixed velocity every frame, as stars and fireballs do.
struct self_mover : behaviour {
  vec2 velocity{};
  void FrameStep() override { transform().MoveBy(vec3{velocity * static_cast<float>(Time().delta), 0}); }
};

// The surface angle the hero and the thugs read from a hit normal, in (-180, 180].
inline int SurfaceAngle(vec2 n) {
  int a = RoundToInt(std::atan2(-n.y, n.x) * kRadToDeg);
  return a == -180 ? 180 : a;
}

struct PhysicsTest : ::testing::Test {
  engine e{engine_options{}};
  scene& w = e.scene();
  physics_world& physics = e.physicsWorld();

  scene_object& Box(const std::string& name, vec2 at, vec2 size = {3, 3}, scene_object* parent = nullptr) {
    auto& o = w.Create(name, parent);
    o.transform().SetPositionInParent({at.x, at.y, 0});
    o.AddBehaviour<box_shape>().SetSize(size);
    return o;
  }
  // A simulated box.
  scene_object& Body(const std::string& name, vec2 at, vec2 size = {1, 1}) {
    auto& o = Box(name, at, size);
    o.AddBehaviour<physics_body>();
    return o;
  }
  void ClearScene() {
    for (auto& o : w.objects()) w.Remove(*o);
    w.RemovePending();
  }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) e.Step(dt);
  }
  static std::vector<std::string> Names(const std::vector<raycast_hit>& hits) {
    std::vector<std::string> out;
    for (auto& h : hits) out.push_back(h.object->name());
    return out;
  }
};
