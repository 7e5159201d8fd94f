/*
 * Checks looking objects up by name and tag: the order of the results, and which objects are left
 * out. Names and tags need not be unique, so a single lookup gives the earliest created match that
 * is active.
 */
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
  EXPECT_EQ(Names(w.FindAllWithTag("crate")), (std::vector<std::string>{"a", "c", "a"}));
  EXPECT_EQ(w.FindWithTag("crate"), &a);
  EXPECT_EQ(w.Find("a"), &a);

  // Inactive objects are not found; a tag change moves the object between lists.
  a.SetActive(false);
  EXPECT_EQ(w.FindWithTag("crate"), &c);
  // With a switched off, the younger object of the same name answers.
  EXPECT_EQ(w.Find("a"), &d);
  c.SetTag("thug");
  EXPECT_EQ(Names(w.FindAllWithTag("thug")), (std::vector<std::string>{"b", "c"}));
  // This is d, which is also named "a"; the first a is still inactive.
  EXPECT_EQ(Names(w.FindAllWithTag("crate")), (std::vector<std::string>{"a"}));
  EXPECT_EQ(w.FindWithTag("nothing"), nullptr);
}

TEST_F(FindTest, RemovedObjectsLeaveTheIndices) {
  auto& a = w.Create("hit");
  a.SetTag("hit");
  Destroy(a);
  // Removal happens at the end of a frame, so one must pass before the lookups.
  e.Step(1.0 / 60);
  EXPECT_EQ(w.FindWithTag("hit"), nullptr);
  EXPECT_EQ(w.Find("hit"), nullptr);
}

TEST_F(FindTest, ChildrenOfAnInactiveParentAreHidden) {
  auto& parent = w.Create("panel");
  auto& child = w.Create("button", &parent);
  child.SetTag("equip");
  parent.SetActive(false);
  EXPECT_EQ(w.FindWithTag("equip"), nullptr);
  // A search through the parent's own children still finds what the scene-wide lookup hides.
  EXPECT_EQ(parent.transform().Find("button"), &child.transform());
}
}  // namespace
