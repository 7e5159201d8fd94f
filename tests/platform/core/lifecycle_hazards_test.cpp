#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "test_behaviours.hpp"

// Game code changing the scene from inside the engine's own loops: adding components during
// FrameStep, removing, creating and reparenting objects from OnRemove, loading a scene mid-frame.
namespace {
// A behaviour whose hooks run whatever the test gives it.
struct hook : behaviour {
  std::function<void(hook&)> onUpdate, onDestroy;
  routine Loads() {
    LoadScene("second");              // the deferred way
    Engine().LoadSceneNow("second");  // must not tear the scene down under this routine
    Journal().push_back("routine after load");
    co_await next_frame();
    Journal().push_back("routine resumed");
  }
  void FrameStep() override {
    Journal().push_back("hook " + object().name());
    if (onUpdate) onUpdate(*this);
  }
  void OnRemove() override {
    Journal().push_back("destroy " + object().name());
    if (onDestroy) onDestroy(*this);
  }
};

struct LifecycleHazardTest : ::testing::Test {
  void SetUp() override {
    register_component<journal_behaviour>("journal");
    Journal().clear();
  }
  engine e{engine_options{.contentDir = CORE_FIXTURES "/content"}};
  scene& w = e.scene();
  void Frame() { e.Step(1.0 / 60); }
  hook& Hook(const std::string& name, scene_object* parent = nullptr) {
    return w.Create(name, parent).AddBehaviour<hook>();
  }
};

TEST_F(LifecycleHazardTest, AComponentAddedToAnOlderObjectDuringUpdateShiftsNoOneElse) {
  auto& a = w.Create("a");
  a.AddBehaviour<journal_behaviour>();
  hook& b = Hook("b");
  w.Create("c").AddBehaviour<journal_behaviour>();
  b.onUpdate = [&](hook& self) {
    a.AddBehaviour<journal_behaviour>();
    self.onUpdate = nullptr;
  };
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start a", "start c", "update a", "hook b", "update c", "start a"}));
  Journal().clear();
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"update a", "update a", "hook b", "update c"}));
}

TEST_F(LifecycleHazardTest, OnDestroyMayRemoveRenameAndSpawnObjects) {
  hook& first = Hook("first");
  hook& second = Hook("second");
  object_ref spawned;
  // The newer object goes first and leaves a hole at the end of the behaviour list, next to which
  // the older one's OnRemove then spawns.
  second.onDestroy = [&](hook&) { Remove(first.object()); };
  first.onDestroy = [&](hook& self) {
    self.object().SetName("renamed");
    self.object().SetTag("retagged");
    scene_object& o = CreateObject("spawned");
    o.AddBehaviour<journal_behaviour>();
    spawned = &o;
  };
  Frame();
  Remove(second.object());
  Journal().clear();
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"hook first", "hook second", "destroy second", "destroy first"}));
  EXPECT_EQ(w.Find("first"), nullptr);
  EXPECT_EQ(w.Find("renamed"), nullptr);
  EXPECT_EQ(w.FirstTagged("retagged"), nullptr);
  ASSERT_TRUE(spawned);
  EXPECT_EQ(w.count(), 1u);
  Journal().clear();
  Frame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"start spawned", "update spawned"}));
}

TEST_F(LifecycleHazardTest, ObjectsMadeUnderARemovedParentGoWithItAndNoneIsMovedThere) {
  hook& parent = Hook("parent");
  scene_object& stray = w.Create("stray");
  object_ref late, kept(stray);
  parent.onDestroy = [&](hook& self) {
    late = &CreateObject("late child", &self.object());
    self.object().AddBehaviour<journal_behaviour>();  // grows the list being walked
  };
  Frame();
  Remove(parent.object());
  // After the mark, before the frame ends: refused, so it is not taken along.
  EXPECT_FALSE(stray.transform().SetParent(&parent.transform(), true, transform::refusal::quiet));
  Frame();
  EXPECT_TRUE(kept);
  EXPECT_EQ(kept->parent(), nullptr);
  EXPECT_FALSE(late);
  EXPECT_EQ(w.count(), 1u);
}

TEST_F(LifecycleHazardTest, ALoadRequestedFromARoutineWaitsForTheFrameEnd) {
  scene_object& keeper = w.Create("keeper");
  w.MarkPersistent(keeper);
  hook& h = keeper.AddBehaviour<hook>();
  hook& doomed = Hook("doomed");
  for (hook* x : {&h, &doomed})
    x->onUpdate = [](hook& self) {
      self.onUpdate = nullptr;
      self.StartResumable("load", self.Loads());
    };
  Frame();
  EXPECT_EQ(e.sceneName(), "second");
  EXPECT_NE(w.Find("second-only"), nullptr);
  EXPECT_EQ(w.Find("doomed"), nullptr);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "routine after load"), 2);
  Frame();
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "routine resumed"), 1);  // the keeper's
}

TEST_F(LifecycleHazardTest, AnEngineTornDownWhileOnDestroySpawnsLeavesNothingBehind) {
  auto local = std::make_unique<engine>(engine_options{});
  scene_object& o = local->scene().Create("spawner");
  hook& h = o.AddBehaviour<hook>();
  h.onDestroy = [](hook&) { CreateObject("orphan").AddBehaviour<hook>(); };
  local->Step(1.0 / 60);
  local.reset();
  SUCCEED();
}
}  // namespace
