#include "physics_test_kit.hpp"

namespace {
using ContactTest = PhysicsTest;

TEST_F(ContactTest, ABodyLandingOnACodeMovedBoxBeginsOnce) {
  auto& floor = Box("border", {0, 0}, {20, 1});
  auto& floorSeen = floor.AddBehaviour<contact_counter>();
  auto& coin = Body("coin", {0, 3});
  auto& coinSeen = coin.AddBehaviour<contact_counter>();
  for (int i = 0; i < 120; ++i) {
    floor.transform().MoveLocal({0.01f, 0, 0});  // moved by code every frame
    e.Step(1.0 / 60);
  }
  EXPECT_EQ(floorSeen.others, (std::vector<std::string>{"coin"}));
  EXPECT_EQ(coinSeen.others, (std::vector<std::string>{"border"}));
  EXPECT_NEAR(coin.transform().position().y, 1.0f, 0.03f);  // resting on the top at 0.5
}

// Each pair the game relies on: self-moving stars and fireballs against code-moved crates, thugs
// and the hero, and simulated pick-ups, bombs and debris against those and each other.
TEST_F(ContactTest, EveryKindOfPairReportsItsContactOnceToBothSides) {
  enum class kind { moved, trigger, kinematicBody, simulated, falling };
  struct side {
    const char* name;
    kind how;
    vec2 at, velocity;
  };
  struct pair_case {
    const char* what;
    side a, b;
  };
  const pair_case cases[] = {
      {"star meets crate", {"projectile", kind::kinematicBody, {-4, 0}, {8, 0}}, {"crate", kind::moved, {0, 0}, {}}},
      {"bodiless star meets thug", {"projectile", kind::moved, {-4, 0.4f}, {8, 0}}, {"thug", kind::moved, {0, 0}, {}}},
      {"fireball meets hero", {"fireball", kind::trigger, {3, 4}, {0, -6}}, {"player", kind::moved, {3, 0}, {}}},
      {"fireball meets border", {"fireball", kind::trigger, {-4, 0}, {6, 0}}, {"border0", kind::moved, {0, 0}, {}}},
      {"two stars", {"star-a", kind::moved, {-4, 0}, {5, 0}}, {"star-b", kind::kinematicBody, {4, 0}, {-5, 0}}},
      {"crate slides into a still thug", {"crate", kind::moved, {-5, 0}, {4, 0}}, {"thug", kind::moved, {0, 0}, {}}},
      // Slower than the margin around each shape's leaf: every step moves it less than that.
      {"star creeps into a crate",
       {"projectile", kind::moved, {-1.3f, 0}, {0.5f, 0}},
       {"crate", kind::moved, {0, 0}, {}}},
      {"two creeping thugs meet",
       {"thug-a", kind::moved, {-1, 0}, {0.4f, 0}},
       {"thug-b", kind::moved, {1, 0}, {-0.4f, 0}}},
      {"bomb lands on the road", {"bomb", kind::falling, {0, 3}, {}}, {"border-road", kind::moved, {0, 0}, {}}},
      {"pick-up falls onto the hero", {"coin", kind::falling, {0, 4}, {}}, {"player", kind::moved, {0, 0}, {}}},
      {"pick-up falls through a trigger", {"coin", kind::falling, {0, 4}, {}}, {"zone", kind::trigger, {0, 0}, {}}},
      {"debris meets debris",
       {"piece-a", kind::simulated, {-4, 0}, {4, 0}},
       {"piece-b", kind::simulated, {4, 0}, {-4, 0}}},
      {"star meets a resting bomb",
       {"projectile", kind::moved, {-4, 0}, {8, 0}},
       {"bomb", kind::simulated, {0, 0}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScene();
    auto make = [&](const side& s) -> contact_counter& {
      auto& o = Box(s.name, s.at, {1, 1});
      if (s.how == kind::trigger) o.FindBehaviour<box_shape>()->SetTrigger(true);
      if (s.how == kind::kinematicBody) {
        auto& b = o.AddBehaviour<physics_body>();
        b.SetKinematic(true);
        b.velocity = s.velocity;  // kept, not applied: the star moves itself
      }
      if (s.how == kind::simulated || s.how == kind::falling) {
        auto& b = o.AddBehaviour<physics_body>();
        b.velocity = s.velocity;
        if (s.how == kind::simulated) b.gravityScale = 0;
      } else if (s.velocity != vec2{}) {
        o.AddBehaviour<self_mover>().velocity = s.velocity;
      }
      return o.AddBehaviour<contact_counter>();
    };
    auto& a = make(c.a);
    auto& b = make(c.b);
    Frames(90);
    EXPECT_EQ(a.others, (std::vector<std::string>{c.b.name}));
    EXPECT_EQ(b.others, (std::vector<std::string>{c.a.name}));
  }
}

TEST_F(ContactTest, AStarPassingThroughACrateTwiceBeginsTwice) {
  auto& crate = Box("crate", {0, 0});
  auto& crateSeen = crate.AddBehaviour<contact_counter>();
  auto& star = Box("projectile", {-4, 0}, {0.5f, 0.5f});
  auto& mover = star.AddBehaviour<self_mover>();
  mover.velocity = {10, 0};
  Frames(60);  // through and out the far side
  EXPECT_EQ(crateSeen.contacts, 1);
  mover.velocity = {-10, 0};
  Frames(60);
  EXPECT_EQ(crateSeen.contacts, 2);
}

TEST_F(ContactTest, ABodyRestingOnAMovingBoxIsCarried) {
  struct motion_case {
    const char* what;
    vec2 velocity;
    double frameTime;
  };
  const motion_case cases[] = {
      {"sideways", {3, 0}, 1.0 / 60},
      {"sideways at 15 frames a second", {3, 0}, 1.0 / 15},
      {"up", {0, 2}, 1.0 / 60},
      {"up and sideways", {-2, 1}, 1.0 / 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScene();
    auto& floor = Box("crate", {0, 0}, {12, 1});
    auto& coin = Body("coin", {0, 1.2f});
    Frames(60);  // settle
    ASSERT_NEAR(coin.transform().position().y, 1.0f, 0.03f);
    floor.AddBehaviour<self_mover>().velocity = c.velocity;
    const int perSecond = static_cast<int>(std::lround(1 / c.frameTime));
    Frames(perSecond, c.frameTime);  // friction brings it up to speed
    vec3 before = coin.transform().position();
    vec3 floorBefore = floor.transform().position();
    Frames(perSecond, c.frameTime);
    vec3 moved = coin.transform().position() - before;
    vec3 floorMoved = floor.transform().position() - floorBefore;
    EXPECT_NEAR(moved.x, floorMoved.x, 0.06f);
    EXPECT_NEAR(moved.y, floorMoved.y, 0.06f);
    EXPECT_NEAR(coin.FindBehaviour<physics_body>()->velocity.x, c.velocity.x, 0.1f);
  }
}

// Changes the world from inside its contact: what crates, stars and bombs do.
struct wrecker : behaviour {
  int contacts = 0;
  void OnContact(scene_object& other) override {
    ++contacts;
    Remove(other);
    FindBehaviourAs().SetEnabled(false);
    auto& debris = CreateObject("debris");
    debris.transform().SetPositionInParent(transform().positionInParent() + vec3{0, 5, 0});
    debris.AddBehaviour<box_shape>();
    debris.AddBehaviour<physics_body>();
    object().AddBehaviour<box_shape>().SetSize({0.2f, 0.2f});
    if (scene_object* lamp = Find("lamp")) lamp->SetEnabled(false);
  }
  box_shape& FindBehaviourAs() { return *object().FindBehaviour<box_shape>(); }
};

TEST_F(ContactTest, ContactHandlersMayChangeTheWorld) {
  auto& crate = Box("crate", {0, 0});
  object_ref crateRef(crate);
  Box("lamp", {0, 20});
  auto& star = Box("projectile", {-3, 0}, {0.5f, 0.5f});
  star.AddBehaviour<self_mover>().velocity = {6, 0};
  auto& w1 = star.AddBehaviour<wrecker>();
  Frames(30);
  EXPECT_EQ(w1.contacts, 1);
  EXPECT_FALSE(crateRef);
  auto* debris = w.Find("debris");
  ASSERT_NE(debris, nullptr);
  EXPECT_LT(debris->transform().position().y, 5.0f);  // it got its body after the callback, and falls
  EXPECT_EQ(Names(physics.RayCastAll({0, 20}, {0, 1}, 1)), std::vector<std::string>{});  // the lamp is off
  // The star's first shape is off; the small one added in the handler is there.
  auto hits = physics.RayCastAll(vec2{star.transform().position().xy()} + vec2{0, 5}, {0, -1}, 10);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.back().shape, star.FindBehaviours<box_shape>()[1]);
}

TEST_F(ContactTest, SwitchingOffEndsAContactSoItCanBeginAgain) {
  auto& thug = Box("thug", {0, 0});
  auto& thugSeen = thug.AddBehaviour<contact_counter>();
  auto& hero = Box("player", {0.5f, 0});
  auto& heroSeen = hero.AddBehaviour<contact_counter>();
  Frames(5);
  EXPECT_EQ(thugSeen.contacts, 1);
  hero.SetEnabled(false);
  Frames(5);
  hero.SetEnabled(true);
  Frames(5);
  EXPECT_EQ(thugSeen.contacts, 2);
  EXPECT_EQ(heroSeen.contacts, 2);
  // A removed object leaves nothing behind; a new one in its place is a new contact.
  Remove(hero);
  Frames(1);
  Box("player", {0.5f, 0});
  Frames(2);
  EXPECT_EQ(thugSeen.contacts, 3);
  // A disabled behaviour hears nothing.
  thugSeen.SetEnabled(false);
  Box("another", {-0.5f, 0});
  Frames(2);
  EXPECT_EQ(thugSeen.contacts, 3);
}

TEST_F(ContactTest, AShapeMadeOfSeveralPiecesBeginsOnce) {
  auto& ell = w.Create("border-ell");
  ell.AddBehaviour<polygon_shape>().SetPath({{-3, 0}, {3, 0}, {3, 1}, {-2, 1}, {-2, 6}, {-3, 6}});
  auto& ellSeen = ell.AddBehaviour<contact_counter>();
  // Dropped into the corner it touches the foot and the upright, two pieces.
  auto& coin = Body("coin", {-1.49f, 3});
  Frames(90);
  EXPECT_EQ(ellSeen.contacts, 1);
  EXPECT_NEAR(coin.transform().position().y, 1.5f, 0.05f);
}
}  // namespace

namespace {
// A body asleep on its support must wake and fall however the support goes away.
TEST_F(ContactTest, ABodyFallsWhenItsSupportGoesAway) {
  struct removal_case {
    const char* how;
    void (*remove)(scene_object& support);
  };
  const removal_case cases[] = {
      {"jumps far away",
       [](scene_object& s) {
         s.transform().MoveLocal({40, 0, 0});
       }},
      {"shape disabled", [](scene_object& s) { s.FindBehaviour<box_shape>()->SetEnabled(false); }},
      {"shape shrunk",
       [](scene_object& s) {
         s.FindBehaviour<box_shape>()->SetSize({0.5f, 0.5f});
       }},
      {"object switched off", [](scene_object& s) { s.SetEnabled(false); }},
      {"object removed", [](scene_object& s) { Remove(s); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    ClearScene();
    auto& support = Box("crate", {0, 0}, {4, 1});
    auto& coin = Body("coin", {1, 1.1f});
    Frames(150);  // long enough to fall asleep
    ASSERT_NEAR(coin.transform().position().y, 1.0f, 0.03f);
    c.remove(support);
    Frames(30);
    EXPECT_LT(coin.transform().position().y, 0.0f);
  }
}
}  // namespace

namespace {
// A floor under a row of code-moved crates hears each crate once, each time it comes back, and
// the crates that move off end their contacts so they can begin again.
TEST_F(ContactTest, AFloorUnderManyCratesTracksEachOfThem) {
  auto& floor = Box("border", {0, 0}, {200, 1});
  auto& floorSeen = floor.AddBehaviour<contact_counter>();
  std::vector<scene_object*> crates;
  for (int i = 0; i < 120; ++i) crates.push_back(&Box("crate" + std::to_string(i), {-90.0f + 1.5f * i, 0.9f}));
  Frames(2);
  EXPECT_EQ(floorSeen.contacts, 120);
  for (size_t i = 0; i < crates.size(); i += 2) crates[i]->transform().MoveLocal({0, 5, 0});
  Frames(2);
  for (size_t i = 0; i < crates.size(); i += 2) crates[i]->transform().MoveLocal({0, -5, 0});
  Frames(2);
  EXPECT_EQ(floorSeen.contacts, 180);
}

// Hundreds of shapes on one point (content gone wrong) load, report a bounded number of contacts
// and go away cleanly.
TEST_F(ContactTest, APileOfShapesOnOnePointStaysBounded) {
  std::vector<contact_counter*> seen;
  for (int i = 0; i < 600; ++i)
    seen.push_back(&Box("pile" + std::to_string(i), {0, 0}).AddBehaviour<contact_counter>());
  Frames(2);
  int most = 0;
  for (auto* s : seen) most = std::max(most, s->contacts);
  EXPECT_GT(most, 100);  // they do touch
  EXPECT_LE(most, 256);  // but no shape reports the whole pile
  ClearScene();
  Frames(1);
}
}  // namespace

// A load riding a vehicle: two crates side by side on a trailer under a truck, and a pole by the
// road. Moves that carry both crates together keep their contact as it was; anything that moves
// one against the other (its own move, a different parent turning, switching it off) is noticed.
TEST_F(ContactTest, ALoadRidingAVehicleKeepsItsContactsTrue) {
  struct rig {
    scene_object *truck, *trailer, *a, *b;
  };
  struct ride_case {
    const char* what;
    bool bOnTruck;  // b hangs from the truck itself, a from the trailer
    void (*drive)(rig&, int frame);
    std::vector<std::string> aMeets;
  };
  const ride_case cases[] = {
      {"the trailer moves and sways",
       false,
       [](rig& r, int) {
         r.trailer->transform().MoveLocal({0.05f, 0, 0});
         r.trailer->transform().SetLocalRotation(r.trailer->transform().localRotation() + 0.2f);
       },
       {"b"}},
      {"the truck pulls a swaying trailer",
       false,
       [](rig& r, int f) {
         r.truck->transform().MoveLocal({0.05f, 0.01f, 0});
         r.trailer->transform().SetLocalRotation(f % 60 < 30 ? 3.0f : -3.0f);
       },
       {"b"}},
      {"a crate slides off its neighbour and back while riding",
       false,
       [](rig& r, int f) {
         r.trailer->transform().MoveLocal({0.05f, 0, 0});
         r.trailer->transform().SetLocalRotation(r.trailer->transform().localRotation() + 0.2f);
         if (f >= 60 && f < 90) r.b->transform().MoveLocal({0.1f, 0, 0});
         if (f >= 150 && f < 180) r.b->transform().MoveLocal({-0.1f, 0, 0});
       },
       {"b", "b"}},
      {"the load is carried into a pole",
       false,
       [](rig& r, int) {
         r.trailer->transform().MoveLocal({0.2f, 0, 0});
       },
       {"b", "pole"}},
      {"a crate switched off and on while riding",
       false,
       [](rig& r, int f) {
         r.trailer->transform().MoveLocal({0.05f, 0, 0});
         if (f == 60) r.b->SetEnabled(false);
         if (f == 90) r.b->SetEnabled(true);
       },
       {"b", "b"}},
      {"the trailer turns under one crate while the truck carries both",
       true,
       [](rig& r, int f) {
         r.truck->transform().MoveLocal({0.05f, 0, 0});
         r.trailer->transform().SetLocalRotation(f < 60 ? static_cast<float>(f) : static_cast<float>(120 - f));
       },
       {"b", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScene();
    rig r;
    r.truck = &w.Create("truck");
    r.trailer = &Box("trailer", {0, 0}, {20, 1}, r.truck);
    r.a = &Box("a", {0, 2.1f}, {3, 3}, r.trailer);  // clear of the trailer
    r.b = &Box("b", {2.9f, 2.1f}, {3, 3}, c.bOnTruck ? r.truck : r.trailer);
    Box("pole", {30, 2}, {1, 3});
    auto& aSeen = r.a->AddBehaviour<contact_counter>();
    for (int f = 0; f < 240; ++f) {
      c.drive(r, f);
      e.Step(1.0 / 60);
    }
    EXPECT_EQ(aSeen.others, c.aMeets);
  }
}
