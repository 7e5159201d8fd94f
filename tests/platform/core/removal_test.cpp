// Removing many objects at once: every list the scene keeps (names, tags, behaviours waiting to
// start or running, children of survivors, the store itself) loses exactly what was removed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/api.hpp"

namespace {
struct counter : behaviour {
  int updates = 0;
  void FrameStep() override { ++updates; }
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
    o.AddBehaviour<counter>();
    all.push_back(&o);
    if (i == 100) e.Step(1.0 / 60);  // the first hundred start; the rest wait
  }
  // Every third object, and holder 4 with all its children.
  std::vector<object_ref> kept;
  for (int i = 0; i < 300; ++i)
    if (i % 3 != 0 && i % 10 != 4) kept.push_back(all[static_cast<size_t>(i)]);
  for (int i = 0; i < 300; i += 3) Remove(*all[static_cast<size_t>(i)]);
  Remove(*holders[4]);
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
    EXPECT_EQ(w.AllTagged("tag" + std::to_string(t)), expected);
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
  for (auto& r : kept) EXPECT_GT(r->FindBehaviour<counter>()->updates, 0) << r->name();
  int running = 0;
  w.ForEachBehaviour([&](behaviour&) { ++running; });
  EXPECT_EQ(running, static_cast<int>(kept.size()));
}

// Put under a crate broken this frame, the hero would go with it: the engine refuses to move an
// existing object under one marked for removal, and says so once per pair unless asked not to.
TEST_F(RemovalTest, NothingIsMovedUnderAnObjectOnItsWayOut) {
  auto& marked = w.Create("crate-wood");
  auto& floor = w.Create("floor");
  auto& hero = w.Create("player", &floor);
  auto& star = w.Create("projectile");
  hero.transform().SetPositionInParent({2, 3, 0});
  Remove(marked);
  ClearLoggedLines();

  struct move_case {
    const char* what;
    scene_object* object;
    transform::refusal note;
    scene_object* parentAfter;
    size_t linesAfter;
  };
  const move_case cases[] = {
      {"refused, the parent kept, one line", &hero, transform::refusal::logged, &floor, 1},
      {"the same pair again: no second line", &hero, transform::refusal::logged, &floor, 1},
      {"a caller that expects it asks for quiet", &star, transform::refusal::quiet, nullptr, 1},
      {"another pair is told once", &star, transform::refusal::logged, nullptr, 2},
  };
  for (const move_case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(c.object->transform().SetParent(&marked.transform(), true, c.note));
    EXPECT_EQ(c.object->parent(), c.parentAfter);
    EXPECT_EQ(LoggedLines().size(), c.linesAfter);
  }
  ASSERT_FALSE(LoggedLines().empty());
  EXPECT_NE(LoggedLines()[0].find("player"), std::string::npos);
  EXPECT_NE(LoggedLines()[0].find("crate-wood"), std::string::npos);
  EXPECT_EQ(marked.transform().childCount(), 0);
  EXPECT_EQ(hero.transform().position().y, 3);  // untouched

  // Made under it, an object is part of what goes.
  object_ref signal(&w.Create("slash", &marked));
  EXPECT_EQ(signal->parent(), &marked);
  EXPECT_TRUE(signal->removing());
  e.Step(1.0 / 60);
  EXPECT_FALSE(signal);
  EXPECT_EQ(hero.parent(), &floor);
  // Once it is gone, moving elsewhere works as ever.
  EXPECT_TRUE(star.transform().SetParent(&floor.transform()));
  EXPECT_EQ(star.parent(), &floor);
}
}  // namespace
