// Kept world poses against the parent chain worked out afresh, bit for bit, while objects move,
// turn, scale, change parents and are removed in a random order.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "platform/api.hpp"

namespace {
// Works out only the last link itself and leaves the rest of the chain to the parent's ToWorld;
// the two functions below climb to the root on their own.
vec3 FreshPosition(const transform& t) {
  return t.parent() ? t.parent()->ToWorld(t.positionInParent()) : t.positionInParent();
}
// Float addition rounds, so the grouping matters: for local angles 10, 20 and 30 going up, this is
// 10 + (20 + (30 + 0)). Adding in another order could change the last bit and fail the comparison.
float FreshRotation(const transform& t) { return t.localRotation() + (t.parent() ? FreshRotation(*t.parent()) : 0.0f); }
// Multiplies axis by axis up the chain and ignores rotation: a local (-1, 0.5, 1) under (2, 3, 1)
// gives (-2, 1.5, 1).
vec3 FreshScale(const transform& t) {
  vec3 s = t.localScale();
  if (t.parent()) {
    const vec3 p = FreshScale(*t.parent());
    s = {s.x * p.x, s.y * p.y, s.z * p.z};
  }
  return s;
}
// Stricter than ==: 0.0 and -0.0 differ here. T must have no padding, as those bytes would be
// compared too.
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(TransformCacheTest, KeptPosesEqualTheChainWorkedOutAfresh) {
  engine e{engine_options{}};
  scene& w = e.scene();
  // The fixed seed repeats the same moves on each run, so the step number in a failure can be
  // reached again.
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> coord(-20, 20), angle(-180, 180), scale(-2, 2);
  std::vector<scene_object*> objects;
  // The list must not be empty, or size() - 1 would wrap round.
  auto pick = [&]() -> scene_object& {
    return *objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(rng)];
  };
  // Every fourth object is a root and the others hang from a random earlier one, which gives
  // chains of different depths.
  for (int i = 0; i < 40; ++i) {
    scene_object* parent = objects.empty() || i % 4 == 0 ? nullptr : &pick();
    objects.push_back(&w.Create("o" + std::to_string(i), parent));
  }
  for (int step = 0; step < 3000; ++step) {
    // Read some poses first, so that kept values exist to go stale.
    for (int r = 0; r < 5; ++r) (void)pick().transform().position();
    transform& t = pick().transform();
    switch (step % 9) {
      case 0: t.SetPositionInParent({coord(rng), coord(rng), coord(rng)}); break;
      case 1: t.SetLocalRotation(angle(rng)); break;
      case 2: t.SetLocalScale({scale(rng), scale(rng), 1}); break;
      case 3: t.SetPosition({coord(rng), coord(rng), 0}); break;
      case 4: t.SetRotation(angle(rng)); break;
      // The picked parent may be the object itself or one below it. Successive visits alternate
      // between keeping the world pose and keeping the local one.
      case 5: t.SetParent(&pick().transform(), step % 2 == 0); break;
      case 6: t.SetParent(nullptr); break;
      case 7: t.MoveBy({0.5f, -0.25f, 0}); break;
      case 8:
        if (step % 45 == 8) {  // removal cuts children loose; new objects take the place
          w.Remove(t.object());
          w.RemovePending();
          // The old list still points at the destroyed object, so it is rebuilt from the scene
          // before anything is picked again.
          objects.clear();
          for (auto& o : w.objects()) objects.push_back(o.get());
          while (objects.size() < 40) objects.push_back(&w.Create("new", step % 2 ? &pick() : nullptr));
        }
        break;
    }
    // Checks all objects, not just the changed one, because a move must also reach the kept poses
    // of everything below it.
    for (scene_object* o : objects) {
      const transform& x = o->transform();
      ASSERT_TRUE(SameBits(x.position(), FreshPosition(x))) << "position at step " << step;
      ASSERT_TRUE(SameBits(x.rotation(), FreshRotation(x))) << "rotation at step " << step;
      ASSERT_TRUE(SameBits(x.worldScale(), FreshScale(x))) << "scale at step " << step;
    }
  }
}
}  // namespace
