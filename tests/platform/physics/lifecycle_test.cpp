#include "physics_test_kit.hpp"

namespace {
using LifecycleTest = PhysicsTest;

// A code-moved crate switched off, put somewhere near and switched on again appears there: it does
// not sweep from where it was switched off through whatever lies in between.
TEST_F(LifecycleTest, AReactivatedColliderAppearsWhereItIsNow) {
  Box("border", {0, -0.5f}, {40, 1});
  auto& crate = Box("crate", {-1.6f, 0.5f}, {1, 1});
  auto& coin = Body("coin", {0, 0.5f});
  Frames(60);
  crate.SetEnabled(false);
  Frames(1);
  crate.transform().SetLocalX(0.2f);  // over the coin's edge: it is eased out, not struck
  crate.SetEnabled(true);
  Frames(30);
  EXPECT_GT(coin.transform().position().x, -0.5f);
  EXPECT_LT(std::fabs(coin.FindBehaviour<physics_body>()->velocity.x), 1);
}

// Spawned and removed over and over (thugs, stars, debris): nothing is left behind in Box2D.
TEST_F(LifecycleTest, ObjectsMadeAndRemovedOverTimeLeaveNoBodies) {
  Box("border", {0, -0.5f}, {400, 1});
  Frames(1);
  const int baseline = physics.BodyCount();
  std::vector<object_ref> alive;
  for (int frame = 0; frame < 200; ++frame) {
    for (int i = 0; i < 5; ++i) {
      auto& o = (i % 2) ? Body("debris", {static_cast<float>(frame % 50), 2})
                        : Box("star", {static_cast<float>(i), 0.4f}, {0.5f, 0.5f});
      o.AddBehaviour<contact_counter>();
      if (i == 4) o.AddBehaviour<polygon_shape>().SetPath({{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}});
      alive.push_back(o);
    }
    for (size_t i = 0; i + 12 < alive.size(); ++i)
      if (alive[i]) Remove(*alive[i]);
    Frames(1);
  }
  for (auto& r : alive)
    if (r) Remove(*r);
  Frames(1);
  physics.RayCastAll({0, 100}, {0, 1}, 1);
  EXPECT_EQ(physics.BodyCount(), baseline);
}

// What crates, stars, bombs and pick-ups do in their handlers: remove themselves and the other,
// add and switch shapes and bodies, switch objects off and ask the world where things are.
struct meddler : behaviour {
  int what = 0;
  int* contacts = nullptr;  // outlives the handler's object
  std::vector<std::string> seen;
  void OnContact(scene_object& other) override {
    ++*contacts;
    for (auto& h : RayCastAll(vec2{transform().position().xy()}, {1, 0}, 10)) seen.push_back(h.object->name());
    switch (what) {
      case 0:  // both go
        Remove(other);
        Remove(object());
        break;
      case 1:  // the other becomes simulated, this one grows a second shape and loses the first
        if (!other.FindBehaviour<physics_body>()) other.AddBehaviour<physics_body>();
        object().FindBehaviour<box_shape>()->SetEnabled(false);
        object().AddBehaviour<box_shape>().SetSize({2, 2});
        break;
      case 2:  // switched off, then moved far away and back on in the same handler
        other.SetEnabled(false);
        transform().MoveLocal({50, 0, 0});
        object().SetEnabled(false);
        object().SetEnabled(true);
        break;
    }
  }
  static std::vector<raycast_hit> RayCastAll(vec2 o, vec2 d, float l) {
    return engine::current().physicsWorld().RayCastAll(o, d, l);
  }
};

TEST_F(LifecycleTest, HandlersMayChangeAnythingAndTheWorldKeepsUp) {
  for (int what : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "handler " << what);
    ClearScene();
    Box("border", {0, -0.5f}, {40, 1});
    auto& crate = Box("crate", {0, 0.5f}, {1, 1});
    auto& star = Box("projectile", {-3, 0.5f}, {0.5f, 0.5f});
    star.AddBehaviour<self_mover>().velocity = {6, 0};
    int contacts = 0;
    for (scene_object* o : {&star, &crate, &Body("bomb", {0.2f, 3})}) {
      auto& m = o->AddBehaviour<meddler>();
      m.what = what;
      m.contacts = &contacts;
    }
    Frames(90);
    EXPECT_GE(contacts, 2);
    // The world agrees with the scene about what is left.
    for (auto& h : physics.RayCastAll({-20, 0.5f}, {1, 0}, 100)) {
      EXPECT_FALSE(h.object->removing());
      EXPECT_TRUE(h.object->activeInTree());
    }
  }
  ClearScene();
  physics.RayCastAll({0, 100}, {0, 1}, 1);
  EXPECT_EQ(physics.BodyCount(), 0);
}

// A shape switched off and on again on a simulated body: the body's mass and turning come back.
TEST_F(LifecycleTest, ASimulatedShapeSwitchedOffAndOnKeepsItsBody) {
  auto& piece = Body("piece", {0, 0}, {2, 1});
  auto& body = *piece.FindBehaviour<physics_body>();
  body.gravityScale = 0;
  body.angularDamping = 0;
  auto& shape = *piece.FindBehaviour<box_shape>();
  Frames(1);
  shape.SetEnabled(false);
  Frames(1);
  shape.SetEnabled(true);
  Frames(1);
  body.AddTorque(30);
  Frames(1);
  EXPECT_NEAR(body.angularVelocity, 30.0f / 60 / (5.0f / 12) * kRadToDeg, 0.05f);
  EXPECT_EQ(Names(physics.RayCastAll({0, 5}, {0, -1}, 10)), std::vector<std::string>{"piece"});
}
}  // namespace

// A batch of removals at least as large as what the world holds lets go of the query tree's
// leaves at once. Whatever is left, or made next, is still found by rays and still meets what it
// touches; what went is found no more.
TEST_F(LifecycleTest, ABigBatchOfRemovalsLeavesTheRestWorking) {
  struct batch_case {
    const char* what;
    int crates;        // a row of crates, all removed in one frame
    bool keepPost;     // a post stands among them and stays
    bool queryInside;  // a removed crate's handler casts a ray while the batch goes
  };
  // Casts a ray as it is destroyed, while the rest of its batch is going too: it sees the crates
  // not yet gone and the post.
  static size_t seenDuringBatch = 0;
  struct probing : behaviour {
    ~probing() override { seenDuringBatch = Engine().physicsWorld().RayCastAll({-5, 0}, {1, 0}, 200).size(); }
  };
  const batch_case cases[] = {
      {"everything goes", 40, false, false},
      {"a post stays among the crates", 40, true, false},
      {"a handler casts a ray during the batch", 40, true, true},
      {"a batch smaller than the world", 3, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScene();
    auto& floor = Box("floor", {50, -1}, {120, 1});
    if (c.keepPost) Box("post", {21, 0}, {0.5f, 0.5f});
    seenDuringBatch = 0;
    for (int i = 0; i < c.crates; ++i) {
      auto& crate = Box("crate", {2.0f * static_cast<float>(i), 0}, {1, 1});
      if (c.queryInside && i == c.crates / 2) crate.AddBehaviour<probing>();
    }
    Frames(1);
    for (auto& o : w.objects())
      if (o->name() == "crate") w.Remove(*o);
    if (!c.keepPost) w.Remove(floor);
    Frames(1);
    if (c.queryInside) {
      // The crates older than the probing one (and perhaps its own, by the order its components go).
      EXPECT_GE(seenDuringBatch, static_cast<size_t>(c.crates / 2 + 1));
      EXPECT_LE(seenDuringBatch, static_cast<size_t>(c.crates / 2 + 2));
    }
    EXPECT_EQ(Names(physics.RayCastAll({-5, 0}, {1, 0}, 200)),
              c.keepPost ? std::vector<std::string>{"post"} : std::vector<std::string>{});
    // A star made now flies along the row and meets the post (and the floor, if it is still there).
    auto& star = Box("star", {-4, 0}, {0.5f, 0.5f});
    star.AddBehaviour<self_mover>().velocity = {30, 0};
    auto& seen = star.AddBehaviour<contact_counter>();
    if (!c.keepPost) Box("post", {21, 0}, {0.5f, 0.5f});
    Frames(60);
    EXPECT_EQ(seen.others, std::vector<std::string>{"post"});
    EXPECT_EQ(physics.FullScanCheck(), 0);
  }
}

// Removing what a body rests on (its last shape goes with its Box2D body in one call) wakes the
// body and ends the contact; the next object, which may take the removed one's handle slot, is a
// fresh record: the body lands on it and is told so.
TEST_F(LifecycleTest, ABodyLosesItsFloorAndFindsTheNextOne) {
  for (bool pieces : {false, true}) {
    SCOPED_TRACE(pieces ? "a floor of several pieces" : "a box floor");
    ClearScene();
    auto& floor = w.Create("floor");
    floor.transform().SetPositionInParent({0, -0.5f, 0});
    if (pieces)  // concave: more than one fixture
      floor.AddBehaviour<polygon_shape>().SetPath({{-10, -0.5f}, {10, -0.5f}, {10, 0.5f}, {0, 0.1f}, {-10, 0.5f}});
    else floor.AddBehaviour<box_shape>().SetSize({20, 1});
    auto& ball = Body("ball", {0, 2});
    auto& heard = ball.AddBehaviour<contact_counter>();
    Frames(240);  // landed and asleep
    const float rest = ball.transform().position().y;
    ASSERT_EQ(heard.others, std::vector<std::string>{"floor"});
    const int bodies = physics.BodyCount();
    w.Remove(floor);
    Frames(1);
    EXPECT_EQ(physics.BodyCount(), bodies - 1);
    Frames(20);
    EXPECT_LT(ball.transform().position().y, rest - 0.5f);  // woken: it falls
    Box("ledge", {0, ball.transform().position().y - 3}, {20, 1});
    Frames(120);
    EXPECT_EQ(heard.others, (std::vector<std::string>{"floor", "ledge"}));
    EXPECT_LT(std::fabs(ball.FindBehaviour<physics_body>()->velocity.y), 0.1f);
    EXPECT_EQ(Names(physics.RayCastAll({0, 50}, {0, -1}, 100)), (std::vector<std::string>{"ball", "ledge"}));
  }
}
