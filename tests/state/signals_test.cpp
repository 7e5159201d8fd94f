/*
 * Checks how objects are measured, hit and recognised as solid through the shared state helpers,
 * on an engine with default options. Bounds come from a box shape and its transform, solidity from
 * an object's name or tag. Hits are scene objects placed under their target, so serving one means
 * finding it there and then removing it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/api.hpp"
#include "platform/physics/physics_components.hpp"
#include "state/signals.hpp"
#include "state/surfaces.hpp"

namespace {
struct SharedVocabularyTest : ::testing::Test {
  engine e{engine_options{}};
  void Frame() { e.Step(1.0 / 60); }
};

TEST_F(SharedVocabularyTest, SurfaceBoundsFollowRotationScaleAndOffset) {
  struct bounds_case {
    const char* name;
    float rotation;
    vec2 scale, offset, size;
    surface_bounds expected;
  };
  // Width and height are size times scale, turned by the rotation: 12 by 3 becomes 3 by 12 at 90
  // degrees, and a half turn makes both negative. The expected x is the scaled offset with its
  // sign turned, so offset 1 at scale 2 gives -2, while y keeps its 0.5.
  const bounds_case cases[] = {
      {"plain", 0, {1, 1}, {0, 0}, {12, 3}, {0, 0, 12, 3}},
      {"scaled and offset", 0, {2, 1}, {1, 0.5f}, {12, 3}, {-2, 0.5f, 24, 3}},
      {"quarter turn swaps the sides", 90, {1, 1}, {0, 0}, {12, 3}, {0, 0, 3, 12}},
      {"half turn gives negative sizes", 180, {1, 1}, {1, 0}, {4, 2}, {1, 0, -4, -2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene_object& o = CreateObject("border");
    o.transform().SetLocalRotation(c.rotation);
    o.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    auto& box = o.AddBehaviour<box_shape>();
    box.SetSize(c.size);
    box.SetOffset(c.offset);
    surface_bounds b;
    ASSERT_TRUE(GetSurfaceBounds(o, b));
    EXPECT_NEAR(b.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(b.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(b.width, c.expected.width, 1e-4f);
    EXPECT_NEAR(b.height, c.expected.height, 1e-4f);
  }
  // The 7s show that a failed call leaves the caller's x as it was.
  surface_bounds untouched{7, 7, 7, 7};
  EXPECT_FALSE(GetSurfaceBounds(CreateObject("no shape"), untouched));
  EXPECT_EQ(untouched.x, 7);
}

TEST_F(SharedVocabularyTest, HitSignalsArriveUnderTheTargetOldestFirstAndGoWhenRemoved) {
  scene_object& crate = CreateObject("crate-wood");
  // An ordinary child, which must not be counted among the hits.
  CreateObject("sprite", &crate);
  SendHit(crate, "slash", {3, 3, 0});
  SendHit(crate, "projectile");
  ASSERT_EQ(HitsUnder(crate).size(), 2u);
  scene_object* first = FirstHit(crate);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "slash");
  EXPECT_EQ(first->tag(), "hit");
  EXPECT_EQ(first->transform().position().x, 3);
  Remove(first);
  EXPECT_EQ(FirstHit(crate)->name(), "projectile");  // a removed signal is not served twice
  Frame();
  EXPECT_EQ(HitsUnder(crate).size(), 1u);
}

TEST_F(SharedVocabularyTest, SolidSurfacesByTagOrName) {
  struct solid_case {
    const char* name;
    const char* tag;
    bool solid;
  };
  // border3 is solid by its name, since its tag says nothing; the other solid cases are so by
  // their tags.
  for (const auto& c :
       {solid_case{"border3", "Untagged", true}, solid_case{"box", "crate", true},
        solid_case{"c", "storage-container", true}, solid_case{"d", "door", true}, solid_case{"h", "hopper", true},
        solid_case{"wheel", "wheel", false}, solid_case{"thug", "thug", false}}) {
    scene_object& o = CreateObject(c.name);
    o.SetTag(c.tag);
    EXPECT_EQ(IsSolidSurface(o), c.solid) << c.name << " / " << c.tag;
  }
}
}  // namespace
