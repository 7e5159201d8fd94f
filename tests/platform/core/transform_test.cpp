/*
 * Checks the arithmetic of positions, rotations and scales along parent chains, in both
 * directions: local to world, and back when a world position is set or a parent changes. Results
 * are compared within small tolerances, since turns go through rounded floats. The last tests
 * cover links that would form a loop and parents scaled to zero, where no exact inverse exists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/api.hpp"

namespace {
void ExpectNear(vec3 a, vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
  engine e{engine_options{}};
  scene& w = e.scene();
};

TEST_F(TransformTest, WorldPoseGoesThroughTheParentChain) {
  struct chain_case {
    vec3 parentPos;
    float parentRot;
    vec3 parentScale;
    vec3 childLocal;
    vec3 expectedWorld;
    float expectedRot;
  };
  // The order is scale, turn, then move. In the fifth row (1, 0, 0) doubles to (2, 0, 0), turns by
  // 180° to (-2, 0, 0) and moves by 5 to (3, 0, 0).
  const chain_case cases[] = {
      {{0, 0, 0}, 0, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}, 0},
      {{10, 5, 1}, 0, {1, 1, 1}, {1, 2, 3}, {11, 7, 4}, 0},
      {{0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}, 90},
      {{0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}, 0},
      {{5, 0, 0}, 180, {2, 2, 1}, {1, 0, 0}, {3, 0, 0}, 180},
      {{0, 0, 0}, 0, {-1, 1, 1}, {2, 0, 0}, {-2, 0, 0}, 0},  // a mirrored parent
  };
  // Pairs from earlier rows stay in the scene under the same names, so the test works through the
  // references and never looks objects up by name.
  for (const auto& c : cases) {
    auto& parent = w.Create("parent");
    parent.transform().SetPositionInParent(c.parentPos);
    parent.transform().SetLocalRotation(c.parentRot);
    parent.transform().SetLocalScale(c.parentScale);
    auto& child = w.Create("child", &parent);
    child.transform().SetPositionInParent(c.childLocal);
    child.transform().SetLocalRotation(0);
    ExpectNear(child.transform().position(), c.expectedWorld);
    EXPECT_NEAR(child.transform().rotation(), c.expectedRot, 1e-4f);
    // Setting the world position back gives the same local one.
    child.transform().SetPosition(c.expectedWorld);
    ExpectNear(child.transform().positionInParent(), c.childLocal);
  }
}

TEST_F(TransformTest, ThreeLevelsCompose) {
  auto& a = w.Create("a");
  auto& b = w.Create("b", &a);
  auto& c = w.Create("c", &b);
  a.transform().SetPositionInParent({1, 0, 0});
  a.transform().SetLocalRotation(90);
  b.transform().SetPositionInParent({1, 0, 0});
  b.transform().SetLocalScale({2, 2, 1});
  c.transform().SetPositionInParent({1, 0, 0});
  // b's offset (1, 0, 0) is turned by a's 90° to (0, 1, 0) and added to a's position.
  ExpectNear(b.transform().position(), {1, 1, 0});
  // c's offset is doubled by b to (2, 0, 0), turned to (0, 2, 0) by the rotation inherited from a,
  // and added to b's (1, 1, 0).
  ExpectNear(c.transform().position(), {1, 3, 0});
  EXPECT_NEAR(c.transform().worldScale().x, 2, 1e-5f);
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessToldOtherwise) {
  auto& a = w.Create("a");
  a.transform().SetPositionInParent({10, 0, 0});
  a.transform().SetLocalRotation(90);
  a.transform().SetLocalScale({2, 2, 1});
  auto& obj = w.Create("obj");
  obj.transform().SetPositionInParent({3, 4, -1});
  obj.transform().SetLocalRotation(30);

  // To hold the world pose, the local one must change: position (2, 3.5, -1), rotation 30 - 90 =
  // -60 and scale 1 / 2 = 0.5.
  obj.transform().SetParent(&a.transform());
  ExpectNear(obj.transform().position(), {3, 4, -1});
  EXPECT_NEAR(obj.transform().rotation(), 30, 1e-4f);
  EXPECT_NEAR(obj.transform().worldScale().x, 1, 1e-5f);
  EXPECT_EQ(obj.parent(), &a);
  EXPECT_EQ(a.transform().childCount(), 1);

  obj.transform().SetParent(nullptr);
  ExpectNear(obj.transform().position(), {3, 4, -1});
  EXPECT_EQ(a.transform().childCount(), 0);

  // With false the local numbers stay and the world pose moves instead, here to (2, 6, -1).
  obj.transform().SetParent(&a.transform(), false);
  ExpectNear(obj.transform().positionInParent(), {3, 4, -1});
}

TEST_F(TransformTest, ParentingIntoOwnDescendantIsRefused) {
  auto& a = w.Create("a");
  auto& b = w.Create("b", &a);
  // Accepting this would make each object the other's ancestor, and a walk up the parents would
  // never reach a root.
  a.transform().SetParent(&b.transform());
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, ZeroScalesNeverGiveNaN) {
  auto& parent = w.Create("fuse");
  parent.transform().SetLocalScale({0, 0, 0});
  auto& child = w.Create("child", &parent);
  child.transform().SetPositionInParent({1, 1, 1});
  // No local position can reach (5, 5, 5) under a zero scale, so no particular result is expected.
  // A plain division would give infinity, and infinity times 0 is NaN.
  child.transform().SetPosition({5, 5, 5});
  vec3 local = child.transform().positionInParent();
  vec3 world = child.transform().position();
  for (float v : {local.x, local.y, local.z, world.x, world.y, world.z}) EXPECT_FALSE(std::isnan(v));
  // Re-parenting under a zero-scaled parent keeps a finite local scale.
  auto& other = w.Create("other");
  other.transform().SetParent(&parent.transform());
  // Stricter than the check above: infinity, the result of 1 / 0, fails here as well.
  for (float v : {other.transform().localScale().x, other.transform().localScale().y}) EXPECT_TRUE(std::isfinite(v));
}
}  // namespace
