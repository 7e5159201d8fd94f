#include <gtest/gtest.h>

#include "test_behaviours.hpp"

namespace {
struct LifecycleTest : ::testing::Test {
  void SetUp() override { Journal().clear(); }
  engine e{engine_options{}};
  scene& w = e.world();
  void Frame() { e.Step(1.0 / 60); }
};

TEST_F(LifecycleTest, StartRunsAfterTheCreatorReturnsAndFirstUpdateIsNextFrame) {
  auto& s = w.Create("spawner");
  s.AddComponent<spawner>();
  Frame();  // spawner Update creates and renames the copy; its Start follows, no Update yet
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start renamed"}));
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start renamed", "update renamed"}));
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrderAndSkipInactiveObjects) {
  auto& a = w.Create("a");
  auto& b = w.Create("b");
  auto& c = w.Create("c");
  for (auto* o : {&c, &a, &b}) o->AddComponent<journal_behaviour>();  // added out of order
  b.SetActive(false);
  Frame();
  Journal().clear();
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"update a", "update c"}));
  // An inactive object starts only once switched on.
  Journal().clear();
  b.SetActive(true);
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start b", "update a", "update b", "update c"}));
}

TEST_F(LifecycleTest, RemovalWaitsForTheEndOfTheFrameAndTakesChildren) {
  auto& parent = w.Create("parent");
  auto& child = w.Create("child", &parent);
  auto& grandchild = w.Create("grandchild", &child);
  auto& other = w.Create("other");
  for (auto* o : {&parent, &child, &grandchild, &other}) o->AddComponent<journal_behaviour>();
  object_ref pr(parent), cr(child), gr(grandchild), orf(other);
  Frame();
  Destroy(parent);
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
  Destroy(child);
  Frame();
  EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(LifecycleTest, HandlesReadNullAfterRemovalEvenWhenTheSlotIsReused) {
  auto& a = w.Create("a");
  object_ref ra(a);
  Destroy(a);
  Frame();
  auto& b = w.Create("b");  // may take the freed slot
  EXPECT_FALSE(ra);
  EXPECT_EQ(object_ref(b).get(), &b);
  EXPECT_FALSE(object_ref());
}
}  // namespace
