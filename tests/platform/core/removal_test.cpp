// Removing many objects at once: every list the scene keeps (names, tags, behaviours waiting to
// start or running, children of survivors, the store itself) loses exactly what was removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api.hpp"

namespace {
struct counter : behaviour {
  int updates = 0;
  void Update() override { ++updates; }
};

struct RemovalTest : ::testing::Test {
  engine e{engine_options{}};
  scene& w = e.scene();
};

TEST_F(RemovalTest, ABatchRemovalLeavesEveryListExactlyWithTheSurvivors) {
  // 300 objects under 10 holders, three tags, names shared in fives; a third of them started.
  std::vector<scene_object*> holders;
  for (int h = 0; h < 10; ++h) holders.push_back(&w.Create("holder" + std::to_string(h)));
  std::vector<scene_object*> all;
  for (int i = 0; i < 300; ++i) {
    auto& o = w.Create("item" + std::to_string(i / 5), holders[static_cast<size_t>(i % 10)]);
    o.SetTag("tag" + std::to_string(i % 3));
    o.AddComponent<counter>();
    all.push_back(&o);
    if (i == 100) e.Step(1.0 / 60);  // the first hundred start; the rest wait
  }
  // Every third object, and holder 4 with all its children.
  std::vector<object_ref> kept;
  for (int i = 0; i < 300; ++i)
    if (i % 3 != 0 && i % 10 != 4) kept.push_back(all[static_cast<size_t>(i)]);
  for (int i = 0; i < 300; i += 3) Destroy(*all[static_cast<size_t>(i)]);
  Destroy(*holders[4]);
  e.Step(1.0 / 60);  // removal at the end of the frame
  e.Step(1.0 / 60);  // survivors start and update

  for (auto& r : kept) ASSERT_TRUE(r) << "a survivor was removed";
  EXPECT_EQ(w.count(), kept.size() + 9);
  // The store keeps creation order.
  for (size_t i = 1; i < w.objects().size(); ++i)
    EXPECT_LT(w.objects()[i - 1]->creationIndex(), w.objects()[i]->creationIndex());
  // Tags and names find survivors only, in creation order.
  for (int t = 0; t < 3; ++t) {
    std::vector<scene_object*> expected;
    for (auto& r : kept)
      if (r->HasTag("tag" + std::to_string(t))) expected.push_back(r.get());
    EXPECT_EQ(w.FindAllWithTag("tag" + std::to_string(t)), expected);
  }
  for (int n = 0; n < 60; ++n) {
    scene_object* first = nullptr;
    for (auto& r : kept)
      if (r->name() == "item" + std::to_string(n)) {
        first = r.get();
        break;
      }
    EXPECT_EQ(w.Find("item" + std::to_string(n)), first) << n;
  }
  // Children of surviving holders are the survivors under them, in the order they came.
  for (int h = 0; h < 10; ++h) {
    if (h == 4) continue;
    std::vector<transform*> expected;
    for (auto& r : kept)
      if (r->parent() == holders[static_cast<size_t>(h)]) expected.push_back(&r->transform());
    EXPECT_EQ(holders[static_cast<size_t>(h)]->transform().children(), expected) << h;
  }
  // Every survivor's behaviour runs, started or not when the others went.
  for (auto& r : kept) EXPECT_GT(r->GetComponent<counter>()->updates, 0) << r->name();
  int running = 0;
  w.ForEachBehaviour([&](behaviour&) { ++running; });
  EXPECT_EQ(running, static_cast<int>(kept.size()));
}
}  // namespace
