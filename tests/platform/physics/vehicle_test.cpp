#include "physics_test_kit.hpp"

namespace {
using VehicleTest = PhysicsTest;

// Crates ride trailers as children; whatever moves the vehicle moves the crate and what rests on it.
TEST_F(VehicleTest, ACrateParentedToAMovingTrailerMovesAndCarries) {
  struct rig_case {
    const char* what;
    int depth;            // 1: the trailer itself moves; 2: a truck above it moves
    bool parentedLater;   // the crate stood on the ground and was parented to the trailer
    float turnPerSecond;  // the trailer sways about its own origin
  };
  const rig_case cases[] = {
      {"crate on a moving trailer", 1, false, 0},
      {"crate on a trailer pulled by a truck", 2, false, 0},
      {"crate loaded onto a trailer at a standstill", 2, true, 0},
      {"crate on a swaying trailer", 1, false, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScene();
    auto& truck = w.Create("truck");
    auto& trailer = Box("trailer", {0, 0}, {20, 1}, c.depth == 2 ? &truck : nullptr);
    auto& crate = Box("crate", {0, 2}, {3, 3}, c.parentedLater ? nullptr : &trailer);
    auto& coin = Body("coin", {0, 4.2f});
    Frames(60);
    ASSERT_NEAR(coin.transform().position().y, 4.0f, 0.03f);
    if (c.parentedLater) crate.transform().SetParent(&trailer.transform());
    // Pulling away gently enough for friction to keep the coin on.
    struct drive : behaviour {
      float speed = 0, turn = 0;
      void FrameStep() override {
        speed = std::min(6.0f, speed + 2 * static_cast<float>(Time().delta));
        transform().MoveLocal({speed * static_cast<float>(Time().delta), 0, 0});
        transform().SetLocalRotation(transform().localRotation() + turn * static_cast<float>(Time().delta));
      }
    };
    auto& d = (c.depth == 2 ? truck : trailer).AddBehaviour<drive>();
    d.turn = c.turnPerSecond;
    Frames(240);
    // The coin stays on the crate's top, wherever the crate went.
    vec3 top = crate.transform().ToWorld({0, 1.5f, 0});
    EXPECT_GT(crate.transform().position().x, 10);
    EXPECT_NEAR(coin.transform().position().x, top.x, 0.4f);  // friction lags a little
    EXPECT_NEAR(coin.transform().position().y, top.y + 0.5f, 0.1f);
    EXPECT_NEAR(coin.FindBehaviour<physics_body>()->velocity.x, 6, 0.3f);
    auto hits = physics.RayCastAll({top.x, 10}, {0, -1}, 20);
    ASSERT_GE(hits.size(), 2u);
    EXPECT_EQ(hits[1].object, &crate);
    EXPECT_NEAR(hits[1].point.y, top.y, 0.05f);
  }
}

// The freight train's road moves at nearly Box2D's cap, and displays faster than 60 frames a second
// step the world unevenly (two or three frames to a step): the road still carries what lies on it.
TEST_F(VehicleTest, AFastRoadCarriesItsLoadAtAnyFrameRate) {
  for (double frameTime : {1.0 / 60, 1.0 / 144, 1.0 / 100, 1.0 / 15}) {
    SCOPED_TRACE(testing::Message() << "frames of " << frameTime << " s");
    ClearScene();
    auto& road = Box("border-road", {0, 0}, {4000, 1});
    auto& debris = Body("debris", {0, 1.2f});
    Frames(30);
    // Already riding at the road's speed (friction alone would take half a minute to get there).
    debris.FindBehaviour<physics_body>()->velocity = {116, 0};
    road.AddBehaviour<self_mover>().velocity = {116, 0};
    const int perSecond = static_cast<int>(std::lround(1 / frameTime));
    Frames(perSecond / 2, frameTime);
    float before = debris.transform().position().x - road.transform().position().x;
    Frames(perSecond, frameTime);
    float after = debris.transform().position().x - road.transform().position().x;
    EXPECT_NEAR(after - before, 0, 0.5f) << "slid along the road";
    EXPECT_NEAR(debris.FindBehaviour<physics_body>()->velocity.x, 116, 1);
    EXPECT_NEAR(debris.transform().position().y, 1, 0.05f);
  }
}

// Bombs and pick-ups flung with the freight train's road (105 units/s across) and falling fast go
// beyond Box2D's travel cap of 2 units a step; they keep their speed and still land.
TEST_F(VehicleTest, AFastBodyKeepsItsSpeedAndStillLands) {
  auto& piece = Body("bomb", {0, 0});
  auto& body = *piece.FindBehaviour<physics_body>();
  body.gravityScale = 0;
  body.velocity = {-105, -80};
  Frames(30);
  EXPECT_NEAR(body.velocity.x, -105, 0.5f);
  EXPECT_NEAR(body.velocity.y, -80, 0.5f);
  EXPECT_NEAR(piece.transform().position().x, -52.5f, 0.5f);
  EXPECT_NEAR(piece.transform().position().y, -40, 0.5f);
  // Straight down onto a road: it stops on it, not beyond it.
  Box("border-road", {0, -100}, {400, 1});
  body.velocity = {0, -200};
  Frames(60);
  EXPECT_NEAR(piece.transform().position().y, -99, 0.05f);
}
}  // namespace
