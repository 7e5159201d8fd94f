#include <gtest/gtest.h>

#include "test_behaviours.hpp"

namespace {
struct LifecycleTest : ::testing::Test {
  void SetUp() override { Journal().clear(); }
  engine e{engine_options{}};
  scene& w = e.scene();
  void Frame() { e.Step(1.0 / 60); }
};

TEST_F(LifecycleTest, StartRunsAfterTheCreatorReturnsAndFirstUpdateIsNextFrame) {
  auto& s = w.Create("spawner");
  s.AddBehaviour<spawner>();
  Frame();  // spawner FrameStep creates and renames the copy; its SetUp follows, no FrameStep yet
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start renamed"}));
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start renamed", "update renamed"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndSkipInactiveObjects) {
  auto& a = w.Create("a");
  auto& b = w.Create("b");
  auto& c = w.Create("c");
  for (auto* o : {&c, &a, &b}) o->AddBehaviour<journal_behaviour>();  // added out of order
  b.SetEnabled(false);
  Frame();
  Journal().clear();
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"update a", "update c"}));
  // An inactive object starts only once switched on.
  Journal().clear();
  b.SetEnabled(true);
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start b", "update a", "update b", "update c"}));
}

TEST_F(LifecycleTest, RemovalWaitsForTheEndOfTheFrameAndTakesChildren) {
  auto& parent = w.Create("parent");
  auto& child = w.Create("child", &parent);
  auto& grandchild = w.Create("grandchild", &child);
  auto& other = w.Create("other");
  for (auto* o : {&parent, &child, &grandchild, &other}) o->AddBehaviour<journal_behaviour>();
  object_ref pr(parent), cr(child), gr(grandchild), orf(other);
  Frame();
  Remove(parent);
  EXPECT_TRUE(pr);  // still there until the frame ends
  EXPECT_EQ(w.Find("child"), &child);
  Journal().clear();
  Frame();
  EXPECT_FALSE(pr);
  EXPECT_FALSE(cr);
  EXPECT_FALSE(gr);
  EXPECT_TRUE(orf);
  EXPECT_EQ(w.Find("child"), nullptr);
  EXPECT_EQ(w.count(), 1u);
  // They still ran their last frame, then were told of their removal.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"update parent", "update child", "update grandchild", "update other",
                                                 "destroy parent", "destroy child", "destroy grandchild"}));
}

TEST_F(LifecycleTest, RemovingAChildDetachesItFromASurvivingParent) {
  auto& parent = w.Create("parent");
  auto& child = w.Create("child", &parent);
  Remove(child);
  Frame();
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(LifecycleTest, HandlesReadNullAfterRemovalEvenWhenTheSlotIsReused) {
  auto& a = w.Create("a");
  object_ref ra(a);
  Remove(a);
  Frame();
  auto& b = w.Create("b");  // may take the freed slot
  EXPECT_FALSE(ra);
  EXPECT_EQ(object_ref(b).get(), &b);
  EXPECT_FALSE(object_ref());
}

TEST_F(LifecycleTest, ComponentHandlesReadNullOnceTheirObjectIsGone) {
  auto& a = w.Create("a");
  component_ref<journal_behaviour> ref(a.AddBehaviour<journal_behaviour>());
  EXPECT_EQ(ref.object(), &a);
  Frame();
  Remove(a);
  EXPECT_TRUE(ref);  // removal waits for the end of the frame
  Frame();
  // A new object with the same component may reuse both the slot and the address.
  auto& b = w.Create("b");
  auto& again = b.AddBehaviour<journal_behaviour>();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.object(), nullptr);
  EXPECT_EQ(component_ref<journal_behaviour>(again).get(), &again);
  EXPECT_FALSE(component_ref<journal_behaviour>());
}

TEST_F(LifecycleTest, AChildIndexOutOfRangeIsNull) {
  auto& parent = w.Create("parent");
  auto& child = w.Create("child", &parent);
  EXPECT_EQ(parent.transform().GetChild(0), &child.transform());
  for (int i : {-1, 1, 1000}) EXPECT_EQ(parent.transform().GetChild(i), nullptr) << i;
}
}  // namespace
