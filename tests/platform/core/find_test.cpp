#include <gtest/gtest.h>

#include "test_behaviours.hpp"

namespace {
struct FindTest : ::testing::Test {
  engine e{engine_options{}};
  // Refers into e, so it must be declared after it.
  scene& w = e.scene();
};

std::vector<std::string> Names(const std::vector<scene_object*>& objs) {
  std::vector<std::string> out;
  for (auto* o : objs) out.push_back(o->name());
  return out;
}

TEST_F(FindTest, TagsAndNamesComeBackInCreationOrder) {
  auto& a = w.Create("a");
  auto& b = w.Create("b");
  auto& c = w.Create("c");
  auto& d = w.Create("a");
  c.SetTag("crate");
  a.SetTag("crate");  // tagged later than c, yet created first
  d.SetTag("crate");
  b.SetTag("thug");
  EXPECT_EQ(Names(w.AllTagged("crate")), (std::vector<std::string>{"a", "c", "a"}));
  EXPECT_EQ(w.FirstTagged("crate"), &a);
  EXPECT_EQ(w.Find("a"), &a);

  // Inactive objects are not found; a tag change moves the object between lists.
  a.SetEnabled(false);
  EXPECT_EQ(w.FirstTagged("crate"), &c);
  EXPECT_EQ(w.Find("a"), &d);
  c.SetTag("thug");
  EXPECT_EQ(Names(w.AllTagged("thug")), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(Names(w.AllTagged("crate")), (std::vector<std::string>{"a"}));
  EXPECT_EQ(w.FirstTagged("nothing"), nullptr);
}

TEST_F(FindTest, RemovedObjectsLeaveTheIndices) {
  auto& a = w.Create("hit");
  a.SetTag("hit");
  Remove(a);
  e.Step(1.0 / 60);
  EXPECT_EQ(w.FirstTagged("hit"), nullptr);
  EXPECT_EQ(w.Find("hit"), nullptr);
}

TEST_F(FindTest, ChildrenOfAnInactiveParentAreHidden) {
  auto& parent = w.Create("panel");
  auto& child = w.Create("button", &parent);
  child.SetTag("equip");
  parent.SetEnabled(false);
  EXPECT_EQ(w.FirstTagged("equip"), nullptr);
  EXPECT_EQ(parent.transform().Find("button"), &child.transform());
}
}  // namespace

// Blasts near a point: by world position (a child rides its parent's move), strictly inside the
// radius, only active ones, in creation order whatever the distance.
TEST_F(FindTest, TaggedObjectsNearAPointComeInCreationOrder) {
  auto& cart = w.Create("cart");
  auto blast = [&](const char* name, vec2 at, scene_object* parent = nullptr) -> scene_object& {
    auto& o = w.Create(name, parent);
    o.SetTag("explosion");
    o.transform().SetPositionInParent({at.x, at.y, 0});
    return o;
  };
  blast("far", {10, 0});
  blast("edge", {3, 0});  // exactly at the radius: out
  blast("near", {1, 1});
  auto& riding = blast("riding", {0, 0}, &cart);
  auto& hidden = blast("hidden", {0.5f, 0});
  blast("nearest", {0, 0});
  w.Create("no-tag").transform().SetPositionInParent({0, 0, 0});
  hidden.SetEnabled(false);

  EXPECT_EQ(Names(w.FindAllWithTagNear("explosion", {0, 0}, 3)),
            (std::vector<std::string>{"near", "riding", "nearest"}));
  cart.transform().SetPositionInParent({20, 0, 0});  // the child goes with it
  EXPECT_EQ(Names(w.FindAllWithTagNear("explosion", {0, 0}, 3)), (std::vector<std::string>{"near", "nearest"}));
  EXPECT_EQ(Names(w.FindAllWithTagNear("explosion", {11, 0}, 3)), (std::vector<std::string>{"far"}));
  riding.SetTag("loot");
  EXPECT_TRUE(w.FindAllWithTagNear("explosion", {20, 0}, 3).empty());
  EXPECT_TRUE(w.FindAllWithTagNear("nothing", {0, 0}, 100).empty());
}
