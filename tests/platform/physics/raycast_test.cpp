/*
 * Lays out boxes and polygons in a scene, casts rays through them and checks which shapes come
 * back, in what order, how far away and with what normal. The layouts sit mostly along the x axis,
 * so an expected distance is plain arithmetic: a default 3 x 3 box has its near face 1.5 before
 * its centre. Names are usually asserted before distances, which stops a test before it indexes
 * hits that are not there. Loops that reuse the same spot clear the scene for each pose, and most
 * casts run without a step, since a query has to be right by itself.
 */
#include "physics_test_kit.hpp"

namespace {
using RayCastTest = PhysicsTest;

TEST_F(RayCastTest, ARayFromInsideABoxReportsItFirstAtDistanceZero) {
  Box("inside", {0, 0});
  Box("ahead", {5, 0});
  // Distances stay in world units although the direction has length 2: the near face of "ahead" is
  // at 5 - 1.5 = 3.5, which is 3 from x = 0.5. Counted in direction lengths it would be 1.5.
  auto hits = physics.RayCastAll({0.5f, 0.25f}, {2, 0}, 10);  // the direction need not be a unit
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"inside", "ahead"}));
  EXPECT_FLOAT_EQ(hits[0].distance, 0);
  // The ray starts inside and crosses no face on its way in, so the hit point is the origin
  // itself.
  EXPECT_EQ(hits[0].point, (vec2{0.5f, 0.25f}));
  EXPECT_EQ(hits[0].normal, (vec2{-1, 0}));  // opposite to the ray
  EXPECT_NEAR(hits[1].distance, 3, 1e-5);
  EXPECT_NEAR(hits[1].point.x, 3.5f, 1e-5);
  EXPECT_EQ(hits[1].shape, w.Find("ahead")->FindBehaviour<box_shape>());
}

TEST_F(RayCastTest, HitsComeBackNearestFirstAndStopAtTheLength) {
  // Created out of order on purpose: the order is by distance, not by creation.
  Box("a", {10, 0});
  Box("b", {20, 0});
  Box("c", {5, 0});
  struct ray_case {
    vec2 origin, direction;
    float length;
    std::vector<std::string> names;
    std::vector<float> distances;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Going right, the near faces are at 3.5, 8.5 and 18.5, so a length of 10 drops "b" and a length
  // of 3 reaches nothing. Going left from 25 they are at 21.5, 11.5 and 6.5, which gives 3.5, 13.5
  // and 18.5.
  const ray_case cases[] = {
      {{0, 0}, {1, 0}, 100, {"c", "a", "b"}, {3.5f, 8.5f, 18.5f}},
      {{25, 0}, {-1, 0}, 100, {"b", "a", "c"}, {3.5f, 13.5f, 18.5f}},
      {{0, 0}, {1, 0}, 10, {"c", "a"}, {3.5f, 8.5f}},
      {{0, 0}, {1, 0}, inf, {"c", "a", "b"}, {3.5f, 8.5f, 18.5f}},
      {{0, 0}, {-1, 0}, inf, {}, {}},
      {{0, 0}, {1, 0}, 3, {}, {}},
      {{10, 5}, {0, -1}, 10, {"a"}, {3.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "from (" << c.origin.x << ", " << c.origin.y << ") towards (" << c.direction.x
                                    << ", " << c.direction.y << ") for " << c.length);
    auto hits = physics.RayCastAll(c.origin, c.direction, c.length);
    ASSERT_EQ(Names(hits), c.names);
    // Indexing c.distances is valid because the names matched; a new case must list as many
    // distances as names.
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-4);
  }
}

TEST_F(RayCastTest, RotatedScaledAndParentedBoxesAreHitWhereTheyAre) {
  struct pose_case {
    const char* what;
    float rotation;
    vec2 scale;
    vec2 size, offset;
    vec2 origin, direction;
    float distance;
    vec2 normal;
  };
  // Each component of a unit normal at 45 degrees. That case casts at y = 0.2 so that the ray
  // meets the upper left edge and not the corner, where two normals would be equally right.
  const float r = std::sqrt(0.5f);
  // Scale and rotation act on the offset as well as on the size. Mirrored, offset 1 becomes -1:
  // centre 9, face 7.5. Turned 90 degrees, offset (0, 2) becomes (-2, 0): centre 8, face 6.5. The
  // 45 degree box has its left corner at 10 - sqrt(2), and its edge recedes by 0.2 at a height of
  // 0.2.
  const pose_case cases[] = {
      {"turned a quarter", 90, {1, 1}, {1, 4}, {0, 0}, {0, 0}, {1, 0}, 8, {-1, 0}},
      {"turned 45 degrees", 45, {1, 1}, {2, 2}, {0, 0}, {0, 0.2f}, {1, 0}, 10 - std::sqrt(2.0f) + 0.2f, {-r, r}},
      {"stretched", 0, {2, 1}, {3, 3}, {0, 0}, {0, 0}, {1, 0}, 7, {-1, 0}},
      {"mirrored", 0, {-2, 1}, {3, 3}, {0, 0}, {0, 0}, {1, 0}, 7, {-1, 0}},
      {"mirrored with an offset", 0, {-1, 1}, {3, 3}, {1, 0}, {0, 0}, {1, 0}, 7.5f, {-1, 0}},
      {"offset", 0, {1, 1}, {3, 3}, {2, 0}, {0, 0}, {1, 0}, 10.5f, {-1, 0}},
      {"offset and turned", 90, {1, 1}, {3, 3}, {0, 2}, {0, 0}, {1, 0}, 6.5f, {-1, 0}},
      {"flattened from above", 0, {1, 0.5f}, {3, 3}, {0, 0}, {10, 10}, {0, -1}, 9.25f, {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every pose puts its box at (10, 0); one left over from the previous case would add a second
    // hit.
    ClearScene();
    auto& o = Box(c.what, {10, 0}, c.size);
    o.transform().SetLocalRotation(c.rotation);
    o.transform().SetLocalScale({c.scale.x, c.scale.y, 1});
    o.FindBehaviour<box_shape>()->SetOffset(c.offset);
    auto hits = physics.RayCastAll(c.origin, c.direction, 50);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, c.distance, 1e-4);
    EXPECT_NEAR(hits[0].normal.x, c.normal.x, 1e-5);
    EXPECT_NEAR(hits[0].normal.y, c.normal.y, 1e-5);
  }
}

TEST_F(RayCastTest, AChildFollowsItsParentsRotationAndScale) {
  auto& truck = w.Create("truck");
  truck.transform().SetLocalRotation(90);
  truck.transform().SetLocalScale({2, 2, 1});
  Box("crate", {5, 0}, {3, 3}, &truck);  // world centre (0, 10), 6 across
  auto hits = physics.RayCastAll({0, 0}, {0, 1});
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"crate"}));
  // The underside is half of the scaled height below the centre: 10 - 6 / 2 = 7.
  EXPECT_NEAR(hits[0].distance, 7, 1e-4);
  EXPECT_EQ(SurfaceAngle(hits[0].normal), 90);  // the crate's underside
}

TEST_F(RayCastTest, AnUnboundedRayReachesFarShapesAccurately) {
  Box("far", {5000, 0});
  Box("farther", {100000, 2});
  auto hits = physics.RayCastAll({0, 1}, {1, 0});
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"far", "farther"}));
  EXPECT_NEAR(hits[0].distance, 4998.5f, 1e-3);
  EXPECT_NEAR(hits[0].point.x, 4998.5f, 1e-3);
  EXPECT_NEAR(hits[0].point.y, 1, 1e-5);
  // Floats near 100000 are about 0.008 apart, so this tolerance is only a few steps wide; the 1e-3
  // used near 5000 is about two.
  EXPECT_NEAR(hits[1].distance, 99998.5f, 0.02);
  // Downwards without limit, as the fall-out recovery casts from the ceiling.
  Box("floor", {0, -700}, {10, 1});
  EXPECT_EQ(Names(physics.RayCastAll({0, 50}, {0, -1})), (std::vector<std::string>{"floor"}));
}

TEST_F(RayCastTest, DisabledShapesAndInactiveObjectsAreNeverHit) {
  auto& vehicle = w.Create("vehicle");
  auto& onVehicle = Box("on-vehicle", {5, 0}, {3, 3}, &vehicle);
  auto& plain = Box("plain", {10, 0});
  auto& other = Box("other", {15, 0});
  auto cast = [&] { return Names(physics.RayCastAll({0, 0}, {1, 0}, 100)); };
  ASSERT_EQ(cast(), (std::vector<std::string>{"on-vehicle", "plain", "other"}));

  // Three ways out of the world: the shape's own switch, its object's and its parent's.
  plain.FindBehaviour<box_shape>()->SetEnabled(false);
  other.SetEnabled(false);
  vehicle.SetEnabled(false);
  EXPECT_TRUE(cast().empty());
  Frames(2);  // and the step keeps them out too
  EXPECT_TRUE(cast().empty());

  plain.FindBehaviour<box_shape>()->SetEnabled(true);
  vehicle.SetEnabled(true);
  // "other" was not switched back on, so reviving the rest must not bring it back.
  EXPECT_EQ(cast(), (std::vector<std::string>{"on-vehicle", "plain"}));
  (void)onVehicle;
}

TEST_F(RayCastTest, QueriesSeeChangesMadeEarlierInTheFrame) {
  auto& crate = Box("crate", {10, 0});
  auto& truck = w.Create("truck");
  Box("load", {0, 0}, {3, 3}, &truck);
  truck.transform().SetPositionInParent({30, 0, 0});
  // A step first, so that the moves below change shapes the world has already placed.
  Frames(1);
  ASSERT_EQ(Names(physics.RayCastAll({0, 0}, {1, 0}, 100)), (std::vector<std::string>{"crate", "load"}));

  // No step in between: the query itself catches up.
  crate.transform().SetPositionInParent({40, 0, 0});
  // Only the truck is moved; its load has to follow, and the two hits swap places.
  truck.transform().SetPositionInParent({20, 0, 0});
  auto hits = physics.RayCastAll({0, 0}, {1, 0}, 100);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"load", "crate"}));
  EXPECT_NEAR(hits[0].distance, 18.5f, 1e-4);
  EXPECT_NEAR(hits[1].distance, 38.5f, 1e-4);

  // A shape resized (the hero sets its box every frame) or a new one is seen at once.
  crate.FindBehaviour<box_shape>()->SetSize({9, 3});
  Box("new", {2, 0}, {1, 1});
  hits = physics.RayCastAll({0, 0}, {1, 0}, 100);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"new", "load", "crate"}));
  // The box is now 9 wide around x = 40, so its near face is at 40 - 4.5 = 35.5.
  EXPECT_NEAR(hits[2].distance, 35.5f, 1e-4);
}

TEST_F(RayCastTest, NormalsGiveTheSurfaceAnglesOfTopSidesAndUnderside) {
  struct side_case {
    const char* side;
    vec2 origin, direction;
    int angle;
  };
  // SurfaceAngle negates y, so the top's normal (0, 1) gives -90 and the underside's gives 90. The
  // side facing left may come out as -180 or 180 depending on the sign of a zero y, and is folded
  // to 180.
  const side_case cases[] = {
      {"top", {0, 5}, {0, -1}, -90},
      {"side facing right", {5, 0}, {-1, 0}, 0},
      {"side facing left", {-5, 0}, {1, 0}, 180},
      {"underside", {0, -5}, {0, 1}, 90},
  };
  for (float rotation : {0.0f, 90.0f, 180.0f, -90.0f}) {
    ClearScene();
    // A quarter-turned box is still a box with a top, two sides and an underside.
    Box("crate", {0, 0}).transform().SetLocalRotation(rotation);
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.side << ", box turned " << rotation);
      auto hits = physics.RayCastAll(c.origin, c.direction, 10);
      ASSERT_EQ(hits.size(), 1u);
      EXPECT_EQ(SurfaceAngle(hits[0].normal), c.angle);
      // The box is square, so quarter turns leave its faces 1.5 from the centre: 5 - 1.5 = 3.5
      // from all four origins.
      EXPECT_NEAR(hits[0].distance, 3.5f, 1e-4);
    }
  }
}

TEST_F(RayCastTest, EqualDistancesKeepCreationOrder) {
  auto& older = w.Create("older");
  Box("first", {10, 0});
  Box("second", {10, 0});
  // A shape added later to an older object still ranks by its object's creation.
  older.transform().SetPositionInParent({10, 0, 0});
  // This shape is the last one made; ranking by shape instead of by object would put "older"
  // third.
  older.AddBehaviour<box_shape>().SetSize({3, 3});
  EXPECT_EQ(Names(physics.RayCastAll({0, 0}, {1, 0}, 20)), (std::vector<std::string>{"older", "first", "second"}));
  // From the common centre all three are at distance zero, and the same tie rule holds there.
  EXPECT_EQ(Names(physics.RayCastAll({10, 0}, {1, 0}, 20)), (std::vector<std::string>{"older", "first", "second"}));
}

TEST_F(RayCastTest, DegenerateRaysAndShapesAnswerWithoutHarm) {
  Box("crate", {0, 0});
  Box("flat", {5, 0}, {0, 0});  // the hero's box between states
  auto& squashed = Box("squashed", {8, 0});
  squashed.transform().SetLocalScale({0, 1, 1});
  const float nan = std::nanf("");
  // The origin is inside the crate here, yet a ray without a direction reports nothing, not even
  // the shape around it. The same goes for a NaN direction or length below.
  EXPECT_TRUE(physics.RayCastAll({0, 0}, {0, 0}, 10).empty());
  EXPECT_TRUE(physics.RayCastAll({nan, 0}, {1, 0}, 10).empty());
  EXPECT_TRUE(physics.RayCastAll({0, 0}, {1, nan}, 10).empty());
  EXPECT_TRUE(physics.RayCastAll({0, 0}, {1, 0}, nan).empty());
  // This ray crosses all three objects; the box of zero size and the one scaled to zero width give
  // no hit.
  EXPECT_EQ(Names(physics.RayCastAll({-10, 0}, {1, 0}, 100)), (std::vector<std::string>{"crate"}));
  // No length (or a negative one) still reports the shape around the origin.
  EXPECT_EQ(Names(physics.RayCastAll({0, 0}, {1, 0}, 0)), (std::vector<std::string>{"crate"}));
  EXPECT_EQ(Names(physics.RayCastAll({0, 0}, {1, 0}, -4)), (std::vector<std::string>{"crate"}));
  Frames(2);
  // Cast from the very centre of "flat", after steps have run with the shapes that have no area.
  EXPECT_TRUE(physics.RayCastAll({5, 0}, {1, 0}, 0).empty());
}

TEST_F(RayCastTest, PolygonsAreHitOnTheirOutlineOncePerShape) {
  // An L: a concave path, cut into pieces underneath but one shape to the game.
  auto& ell = w.Create("ell");
  // The foot covers x 0 to 4 and y 0 to 1, the upright x 0 to 1 and y 0 to 4. The notch between
  // them is open, although (2, 2) lies within the convex hull.
  ell.AddBehaviour<polygon_shape>().SetPath({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
  auto& tri = w.Create("triangle");
  tri.transform().SetPositionInParent({10, 0, 0});
  tri.transform().SetLocalScale({-1, 1, 1});  // mirrored: points to the left
  tri.AddBehaviour<polygon_shape>().SetPath({{0, 0}, {2, 0}, {0, 2}});

  struct poly_case {
    const char* what;
    vec2 origin, direction;
    std::vector<std::string> names;
    std::vector<float> distances;
  };
  // A hull in place of the pieces would report "ell" in the first case, and a hit per piece would
  // list it twice where a ray crosses both arms. The mirrored slope runs from (8, 0) to (10, 2),
  // so x = 8 + y: at height 0.5 it is met at 8.5, and at 1.5 at 9.5, which is 2.5 from x = 7.
  const poly_case cases[] = {
      {"up out of the notch", {2, 2}, {0, 1}, {}, {}},
      {"through the upright", {-1, 3}, {1, 0}, {"ell"}, {1}},
      {"along the foot", {-1, 0.5f}, {1, 0}, {"ell", "triangle"}, {1, 9.5f}},
      {"down through both arms", {0.5f, 10}, {0, -1}, {"ell"}, {6}},
      {"from inside the foot", {3, 0.5f}, {1, 0}, {"ell", "triangle"}, {0, 5.5f}},
      {"onto the mirrored slope", {7, 1.5f}, {1, 0}, {"triangle"}, {2.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto hits = physics.RayCastAll(c.origin, c.direction, 30);
    ASSERT_EQ(Names(hits), c.names);
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-4);
  }
}

TEST_F(RayCastTest, PolygonsWithoutAreaOrPathAreHandled) {
  auto& line = w.Create("line");
  line.AddBehaviour<polygon_shape>().SetPath({{0, 0}, {1, 0}, {2, 0}, {2, 0}});
  auto& few = w.Create("two-points");
  few.AddBehaviour<polygon_shape>().SetPoints({0, 0, 1, 1});
  // The ray at x = 1 would cross both outlines if a path without area counted as a shape.
  EXPECT_TRUE(physics.RayCastAll({1, 5}, {0, -1}, 10).empty());
  Frames(1);

  // No path at all touches nothing; a picture's rectangle (2 wide, 1 high, pivot at the bottom
  // centre) is what a star asks for.
  auto& star = w.Create("star");
  star.transform().SetPositionInParent({20, 0, 0});
  auto& outline = star.AddBehaviour<polygon_shape>();
  EXPECT_TRUE(physics.RayCastAll({20, 5}, {0, -1}, 10).empty());
  // The pivot sits on the object, so the rectangle covers x 19 to 21 and y 0 to 1: its top is 4
  // below the ray's start.
  outline.FitPicture({2, 1}, {0.5f, 0});
  auto hits = physics.RayCastAll({20, 5}, {0, -1}, 10);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"star"}));
  EXPECT_NEAR(hits[0].distance, 4, 1e-4);
  // The left edge is at 19, 4 from x = 15. Using at(0) makes a missing hit throw instead of
  // reading past the end.
  EXPECT_NEAR(physics.RayCastAll({15, 0.5f}, {1, 0}, 10).at(0).distance, 4, 1e-4);
  // Mirrored, as a mirrored picture: the pivot at the top.
  outline.FitPicture({2, 1}, {0.5f, 0}, false, true);
  // The rectangle now hangs from the pivot, y -1 to 0, so its top is one unit further from the
  // ray's start.
  EXPECT_NEAR(physics.RayCastAll({20, 5}, {0, -1}, 10).at(0).distance, 5, 1e-4);
}
}  // namespace
