// The world learns of changes as they happen (scene changes, shape and body setters) rather than
// by comparing everything before each query. Every kind of change is seen by the very next query,
// and a check of every object against the world finds nothing the tracking missed.
#include <functional>

#include "physics_test_kit.hpp"

namespace {
// grand > parent > child (a 1 x 1 box at x = 2); an empty holder at x = 10; a simulated box
// floating at x = 20. One engine of its own per case.
struct tracked_scene {
  engine e{engine_options{}};
  scene& w = e.scene();
  physics_world& physics = e.physicsWorld();
  scene_object& grand = w.Create("grand");
  scene_object& parent = w.Create("parent", &grand);
  scene_object& child = w.Create("child", &parent);
  scene_object& holder = w.Create("holder");
  scene_object& body = w.Create("body");

  tracked_scene() {
    child.transform().SetPositionInParent({2, 0, 0});
    child.AddBehaviour<box_shape>();
    holder.transform().SetPositionInParent({10, 0, 0});
    body.transform().SetPositionInParent({20, 0, 0});
    body.AddBehaviour<box_shape>();
    body.AddBehaviour<physics_body>().gravityScale = 0;
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) e.Step(1.0 / 60);
  }
  // Straight down onto the row at x.
  std::vector<raycast_hit> Probe(float x) { return physics.RayCastAll({x, 5}, {0, -1}, 10); }
};

std::vector<std::string> Names(const std::vector<raycast_hit>& hits) { return PhysicsTest::Names(hits); }

TEST(TrackingTest, EveryKindOfChangeIsSeenByTheNextQuery) {
  struct change_case {
    const char* what;
    std::function<void(tracked_scene&)> change;
    float probeX;
    std::vector<std::string> names;
  };
  auto box = [](scene_object& o) { return o.FindBehaviour<box_shape>(); };
  const change_case cases[] = {
      {"nothing", [](tracked_scene&) {}, 2, {"child"}},
      {"move self",
       [](tracked_scene& t) {
         t.child.transform().SetPositionInParent({5, 0, 0});
       },
       5,
       {"child"}},
      {"move parent",
       [](tracked_scene& t) {
         t.parent.transform().MoveLocal({4, 0, 0});
       },
       6,
       {"child"}},
      {"move grandparent", [](tracked_scene& t) { t.grand.transform().SetLocalX(-4); }, -2, {"child"}},
      {"turn grandparent", [](tracked_scene& t) { t.grand.transform().SetLocalRotation(180); }, -2, {"child"}},
      {"scale grandparent",
       [](tracked_scene& t) {
         t.grand.transform().SetLocalScale({2, 2, 1});
       },
       4,
       {"child"}},
      {"world move of self",
       [](tracked_scene& t) {
         t.child.transform().SetPosition({-7, 0, 0});
       },
       -7,
       {"child"}},
      {"parent switched off", [](tracked_scene& t) { t.parent.SetEnabled(false); }, 2, {}},
      {"parent off and on",
       [](tracked_scene& t) {
         t.parent.SetEnabled(false);
         t.parent.SetEnabled(true);
       },
       2,
       {"child"}},
      {"self switched off", [](tracked_scene& t) { t.child.SetEnabled(false); }, 2, {}},
      {"reparented",
       [](tracked_scene& t) { t.child.transform().SetParent(&t.holder.transform(), false); },
       12,
       {"child"}},
      {"size",
       [&](tracked_scene& t) {
         box(t.child)->SetSize({6, 1});
       },
       4.5f,
       {"child"}},
      {"offset",
       [&](tracked_scene& t) {
         box(t.child)->SetOffset({3, 0});
       },
       5,
       {"child"}},
      {"trigger", [&](tracked_scene& t) { box(t.child)->SetTrigger(true); }, 2, {"child"}},
      {"shape disabled", [&](tracked_scene& t) { box(t.child)->SetEnabled(false); }, 2, {}},
      {"body made kinematic and moved",
       [](tracked_scene& t) {
         t.body.FindBehaviour<physics_body>()->SetKinematic(true);
         t.body.transform().MoveLocal({0, 3, 0});
       },
       20,
       {"body"}},
      {"body switched off and moved",
       [](tracked_scene& t) {
         t.body.FindBehaviour<physics_body>()->SetEnabled(false);
         t.body.transform().SetLocalX(23);
       },
       23,
       {"body"}},
      {"simulated body moved", [](tracked_scene& t) { t.body.transform().SetLocalX(-12); }, -12, {"body"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tracked_scene t;
    c.change(t);
    const auto hits = t.Probe(c.probeX);
    EXPECT_EQ(Names(hits), c.names);
    // A world brought up to date from scratch answers the same.
    EXPECT_EQ(t.physics.FullScanCheck(), 0);
    const auto again = t.Probe(c.probeX);
    EXPECT_EQ(Names(again), Names(hits));
    for (size_t i = 0; i < hits.size() && i < again.size(); ++i) EXPECT_EQ(hits[i].distance, again[i].distance);
    // And so does it after a step moved what had to move.
    t.Frames(2);
    EXPECT_EQ(t.physics.FullScanCheck(), 0);
    EXPECT_EQ(Names(t.Probe(c.probeX)), c.names);
  }
}

TEST(TrackingTest, TheFullCheckFindsWhatNobodyReported) {
  // Unheard by the world (as if a pose had been set around the setters): the check catches it.
  tracked_scene t;
  t.w.SetChangeListener(nullptr);
  t.child.transform().SetLocalX(8);
  EXPECT_TRUE(t.Probe(8).empty());
  EXPECT_EQ(t.physics.FullScanCheck(), 1);
  EXPECT_EQ(Names(t.Probe(8)), std::vector<std::string>{"child"});
}
}  // namespace
