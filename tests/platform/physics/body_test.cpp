#include <nlohmann/json.hpp>

#include "physics_test_kit.hpp"
#include "platform/content/state_dump.hpp"
#include "platform/register_platform.hpp"

namespace {
using BodyTest = PhysicsTest;

TEST_F(BodyTest, FallingCoversTheSameGroundAtEveryFrameRate) {
  // Semi-implicit Euler over 60 steps of 1/60 s: 10 - g h^2 (1 + 2 + ... + 60).
  const float expectedY = 10 - 9.81f * 1830 / 3600;
  for (double frameTime : {1.0 / 60, 1.0 / 15, 1.0 / 30, 1.0 / 40, 1.0 / 144}) {
    SCOPED_TRACE(testing::Message() << "frames of " << frameTime << " s");
    ClearScene();
    auto& bomb = Body("bomb", {0, 10});
    Frames(static_cast<int>(std::lround(1 / frameTime)), frameTime);
    EXPECT_NEAR(bomb.transform().position().y, expectedY, 1e-3);
    EXPECT_NEAR(bomb.FindBehaviour<physics_body>()->velocity.y, -9.81f, 1e-3);
  }
}

TEST_F(BodyTest, VelocitiesMoveAndTurnTheObjectAndReadBack) {
  auto& piece = Body("piece", {0, 0});
  auto& body = *piece.FindBehaviour<physics_body>();
  body.gravityScale = 0;
  body.angularDamping = 0;
  body.velocity = {3, -1};
  body.angularVelocity = 90;
  Frames(60);
  EXPECT_NEAR(piece.transform().position().x, 3, 1e-3);
  EXPECT_NEAR(piece.transform().position().y, -1, 1e-3);
  EXPECT_NEAR(piece.transform().rotation(), 90, 1e-2);
  EXPECT_NEAR(body.velocity.x, 3, 1e-5);
  EXPECT_NEAR(body.angularVelocity, 90, 1e-3);
  // What the game writes between frames is what the next step uses.
  body.velocity = {0, 2};
  body.angularVelocity = 0;
  Frames(30);
  EXPECT_NEAR(piece.transform().position().x, 3, 1e-3);
  EXPECT_NEAR(piece.transform().position().y, 0, 1e-3);
  EXPECT_NEAR(piece.transform().rotation(), 90, 1e-2);
}

TEST_F(BodyTest, TorqueAndForceActForOneStepAgainstTheBodysMass) {
  struct push_case {
    vec2 size;
    float mass;
    float torque;
    float expectedDegreesPerSecond;
  };
  // Box inertia about its centre: m (w^2 + h^2) / 12; one step of 1/60 s.
  const push_case cases[] = {
      {{1, 1}, 1, -90, -90.0f / 60 / (1.0f / 6) * kRadToDeg},
      {{1, 1}, 2, -90, -90.0f / 60 / (2.0f / 6) * kRadToDeg},
      {{2, 1}, 1, 30, 30.0f / 60 / (5.0f / 12) * kRadToDeg},
  };
  for (const auto& c : cases) {
    ClearScene();
    auto& piece = Body("piece", {0, 0}, c.size);
    auto& body = *piece.FindBehaviour<physics_body>();
    body.gravityScale = 0;
    body.angularDamping = 0;
    body.mass = c.mass;
    body.AddTorque(c.torque);
    body.AddForce({6, 0});
    Frames(3);
    EXPECT_NEAR(body.angularVelocity, c.expectedDegreesPerSecond, 0.05f);
    EXPECT_NEAR(body.velocity.x, 6 / c.mass / 60, 1e-5);
  }
}

TEST_F(BodyTest, CodeMayMoveASimulatedObject) {
  auto& truck = w.Create("truck");
  truck.transform().SetPositionInParent({100, 0, 5});
  auto& coin = Body("coin", {0, 10});
  coin.transform().SetParent(&truck.transform(), false);
  Frames(30);
  vec3 p = coin.transform().position();
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.z, 5);  // depth is the game's, not the simulation's
  EXPECT_LT(coin.transform().positionInParent().y, 10);
  float v = coin.FindBehaviour<physics_body>()->velocity.y;
  // Placed by code: it carries on from there with the velocity it had.
  coin.transform().SetPosition({50, 50, 5});
  Frames(1);
  EXPECT_NEAR(coin.transform().position().x, 50, 1e-4);
  EXPECT_NEAR(coin.transform().position().y, 50 + (v - 9.81f / 60) / 60, 1e-3);
}

TEST_F(BodyTest, BodiesComeAndGoWithTheirComponentsAndObjects) {
  auto count = [&] {
    physics.RayCastAll({0, 100}, {0, 1}, 1);  // any query brings the world up to date
    return physics.BodyCount();
  };
  // One Box2D body per object: a code-moved collider's is kinematic (its sensor twin is kept by
  // the world itself), a simulated one's is dynamic.
  auto& crate = Box("crate", {0, 0});
  EXPECT_EQ(count(), 1);
  auto& body = crate.AddBehaviour<physics_body>();
  EXPECT_EQ(count(), 1);  // now simulated
  body.SetKinematic(true);
  EXPECT_EQ(count(), 1);
  body.SetKinematic(false);
  crate.AddBehaviour<polygon_shape>().SetPath({{0, 0}, {1, 0}, {0, 1}});
  EXPECT_EQ(count(), 1);
  Box("border", {0, -5}, {10, 1});
  EXPECT_EQ(count(), 2);
  Remove(crate);
  EXPECT_EQ(count(), 2);  // removal waits for the end of the frame
  Frames(1);
  EXPECT_EQ(count(), 1);
  ClearScene();
  EXPECT_EQ(physics.BodyCount(), 0);
}

TEST_F(BodyTest, AnInactiveBodyStandsStillUntilSwitchedOn) {
  auto& holder = w.Create("holder");
  auto& bomb = Body("bomb", {0, 10});
  bomb.transform().SetParent(&holder.transform());
  holder.SetEnabled(false);
  Frames(30);
  EXPECT_EQ(bomb.transform().position().y, 10);
  EXPECT_TRUE(physics.RayCastAll({0, 10}, {1, 0}, 1).empty());
  holder.SetEnabled(true);
  Frames(30);
  EXPECT_LT(bomb.transform().position().y, 9);
}

TEST_F(BodyTest, ASceneFileSetsTheFieldsAndTheDumpShowsThem) {
  RegisterPlatformComponents();
  engine scened(engine_options{.contentDir = PHYSICS_FIXTURES "/content"});
  ASSERT_TRUE(scened.LoadSceneNow("physics"));
  scene& s = scened.scene();
  auto* road = s.Find("border-road")->FindBehaviour<box_shape>();
  ASSERT_NE(road, nullptr);
  EXPECT_EQ(road->size(), (vec2{40, 2}));
  EXPECT_EQ(road->offset(), (vec2{0, -0.5f}));
  auto* zone = s.Find("zone")->FindBehaviour<box_shape>();
  EXPECT_TRUE(zone->trigger());
  EXPECT_FALSE(zone->enabled());
  auto* bomb = s.Find("bomb");
  auto* body = bomb->FindBehaviour<physics_body>();
  EXPECT_EQ(body->velocity, (vec2{1, 0}));
  EXPECT_EQ(body->gravityScale, 0.5f);
  EXPECT_EQ(bomb->FindBehaviour<polygon_shape>()->GetPath().size(), 4u);

  // The road's top is at -1 + (-0.5) + 1 = -0.5; the bomb is 2 across and falls onto it.
  auto hits = scened.physicsWorld().RayCastAll({0, 20}, {0, -1});
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"bomb", "border-road"}));  // the zone is off
  for (int i = 0; i < 240; ++i) scened.Step(1.0 / 60);
  EXPECT_NEAR(bomb->transform().position().y, 0.5f, 0.05f);

  auto dump = nlohmann::json::parse(DumpStateJson(scened));
  auto& comps = dump["objects"][2]["components"];
  EXPECT_EQ(comps[0]["type"], "polygon_shape");
  EXPECT_EQ(comps[1]["type"], "physics_body");
  EXPECT_EQ(comps[1]["fields"]["mass"], 2);
  EXPECT_EQ(dump["objects"][1]["components"][0]["enabled"], false);
  EXPECT_EQ(dump["objects"][0]["components"][0]["fields"]["size"], (nlohmann::json{40, 2}));
}
}  // namespace
