#include "physics_test_kit.hpp"
#include "platform/physics/shape_outline.hpp"

namespace {
using DegenerateTest = PhysicsTest;

// Health bars and fuses shrink to nothing, thugs face left by a negative x scale, and everything
// in between happens while tweens run. Debian's Box2D aborts on any shape it dislikes.
TEST_F(DegenerateTest, EveryScaleOnTheWayToNothingAndBackIsSafe) {
  const std::vector<vec2> star = {{0, 1},  {0.2f, 0.2f},   {1, 0},  {0.2f, -0.2f},
                                  {0, -1}, {-0.2f, -0.2f}, {-1, 0}, {-0.2f, 0.2f}};
  const std::vector<vec2> spike = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 5}, {0.501f, 1}, {0, 1}};
  auto& floor = Box("border", {0, -10}, {400, 1});
  (void)floor;
  std::vector<scene_object*> things;
  for (int i = 0; i < 4; ++i) {
    auto& o = w.Create(i % 2 ? "bomb" : "thug");
    o.transform().SetPositionInParent({6.0f * static_cast<float>(i), 0, 0});
    o.transform().SetLocalRotation(30);
    o.AddBehaviour<polygon_shape>().SetPath(i < 2 ? star : spike);
    o.AddBehaviour<box_shape>().SetSize({1, 0.5f});
    if (i % 2) o.AddBehaviour<physics_body>().gravityScale = 0;
    things.push_back(&o);
  }
  const float scales[] = {1,     0.5f,  0.1f, 0.02f,  0.006f,  0.004f, 0.003f, 0.0026f, 0.002f, 1e-3f,
                          1e-4f, 1e-6f, 0,    -1e-6f, -0.003f, -0.5f,  -1,     -7,      1e5f,   1e20f};
  for (float sx : scales)
    for (float sy : {1.0f, sx, 1e-3f, -1.0f}) {
      SCOPED_TRACE(testing::Message() << "scale " << sx << " x " << sy);
      for (auto* o : things) o->transform().SetLocalScale({sx, sy, 1});
      Frames(1);
      for (auto* o : things) physics.RayCastAll(vec2{o->transform().position().xy()}, {1, 1}, 5);
    }
  // Back to full size: shapes and bodies are whole again.
  for (auto* o : things) o->transform().SetLocalScale({1, 1, 1});
  EXPECT_EQ(Names(physics.RayCastAll({0, 0}, {0, 1}, 0)), (std::vector<std::string>{"thug", "thug"}));
  Frames(1);
  // The simulated ones were shoved about by the giant sizes; they are whole wherever they went.
  const vec2 bomb = things[1]->transform().position().xy();
  ASSERT_TRUE(std::isfinite(bomb.x) && std::isfinite(bomb.y));
  EXPECT_EQ(Names(physics.RayCastAll(bomb, {0, 1}, 0)), (std::vector<std::string>{"bomb", "bomb"}));
}

// Box2D welds points closer than a quarter of a centimetre in each piece it is given, and aborts if
// fewer than three remain: no piece may hold two such points, adjacent or not.
TEST_F(DegenerateTest, NoPieceHoldsPointsBox2DWouldWeld) {
  const std::vector<std::vector<vec2>> paths = {
      {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0.5f, 5}, {0.501f, 1}, {0, 1}},         // a thin spike
      {{0, 0}, {4, 0}, {4, 3}, {2.001f, 3}, {3, 1}, {1, 1}, {1.999f, 3}, {0, 3}},  // a near-closed notch
      {{0, 1}, {0.2f, 0.2f}, {1, 0}, {0.2f, -0.2f}, {0, -1}, {-0.2f, -0.2f}, {-1, 0}, {-0.2f, 0.2f}},  // a star
  };
  const vec2 scales[] = {{1, 1}, {0.5f, 0.5f}, {0.1f, 0.1f}, {0.05f, 0.05f}, {1, 0.001f}, {0.006f, -1}, {0.1f, 0.002f}};
  for (const auto& path : paths)
    for (vec2 scale : scales) {
      std::vector<vec2> p;
      for (vec2 v : path) p.push_back({v.x * scale.x, v.y * scale.y});
      for (const auto& piece : shape_outline::ConvexPieces(p))
        for (size_t i = 0; i < piece.size(); ++i)
          for (size_t j = i + 1; j < piece.size(); ++j)
            EXPECT_GE(Distance(piece[i], piece[j]), 0.0025f) << "scale " << scale.x << " x " << scale.y;
    }
}

// Rays from inside turned and mirrored boxes report the box first, at the origin.
TEST_F(DegenerateTest, RaysFromInsideTurnedAndMirroredShapes) {
  struct inside_case {
    const char* what;
    float rotation;
    vec2 scale;
    bool parentMirrored;
  };
  const inside_case cases[] = {
      {"turned", 37, {1, 1}, false},
      {"mirrored", 0, {-1, 1}, false},
      {"mirrored and turned", 120, {-1, 1}, false},
      {"upside down", 0, {1, -1}, false},
      {"turned under a mirrored parent", 37, {1, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScene();
    auto& holder = w.Create("holder");
    if (c.parentMirrored) holder.transform().SetLocalScale({-1, 1, 1});
    auto& thug = Box("thug", {0, 0}, {4, 1}, &holder);
    thug.transform().SetLocalRotation(c.rotation);
    thug.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    thug.FindBehaviour<box_shape>()->SetOffset({1, 0});
    auto& poly = w.Create("ledge", &holder);
    poly.transform().SetLocalRotation(c.rotation);
    poly.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    poly.AddBehaviour<polygon_shape>().SetPath({{-1, -1}, {1, -1}, {1, 1}, {0, 0}, {-1, 1}});
    Box("wall", {20, 0});
    // A point inside both, found through the transforms themselves.
    vec2 inside = thug.transform().ToWorld({1.2f, 0.1f, 0}).xy();
    vec2 inPoly = poly.transform().ToWorld({0.5f, -0.8f, 0}).xy();
    for (vec2 dir : {vec2{1, 0}, vec2{-0.3f, 1}, vec2{0, -1}}) {
      auto hits = physics.RayCastAll(inside, dir, 40);
      ASSERT_FALSE(hits.empty());
      EXPECT_EQ(hits[0].object, &thug);
      EXPECT_EQ(hits[0].distance, 0);
      auto polyHits = physics.RayCastAll(inPoly, dir, 40);
      ASSERT_FALSE(polyHits.empty());
      EXPECT_EQ(polyHits[0].object, &poly);
      EXPECT_EQ(polyHits[0].distance, 0);
    }
  }
}

// Rays Box2D's own query cannot take must come back empty, never abort.
TEST_F(DegenerateTest, RaysTooShortOrTooLongForBox2DAreAnswered) {
  Box("crate", {10, 0});
  EXPECT_TRUE(physics.RayCastAll({0, 0}, {1, 0}, 1e-30f).empty());
  EXPECT_EQ(Names(physics.RayCastAll({0, 0}, {1e20f, 0}, 50)), std::vector<std::string>{"crate"});
  EXPECT_EQ(Names(physics.RayCastAll({0, 0}, {1e-22f, 0}, 50)), std::vector<std::string>{"crate"});
  EXPECT_TRUE(physics.RayCastAll({1e9f, 0}, {1, 0}, 1e-3f).empty());
}
}  // namespace
