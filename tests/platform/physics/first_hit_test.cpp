// The first-hit query against the full list it stands for: whatever the filter, it must answer the
// first accepted entry of the list, field for field.
#include <random>

#include "physics_test_kit.hpp"

namespace {
using FirstHitTest = PhysicsTest;

// Compares distances exactly, with no tolerance, so a first-hit query that rounds differently from
// the full list fails.
bool Same(const raycast_hit& a, const raycast_hit& b) {
  return a.object == b.object && a.shape == b.shape && a.point == b.point && a.normal == b.normal &&
         a.distance == b.distance;
}

// Piles, overlaps, equal distances, turned and scaled boxes, concave outlines and simulated bodies.
void Crowd(PhysicsTest& t, std::mt19937& rng) {
  std::uniform_real_distribution<float> x(-10, 10), size(0.2f, 4), turn(0, 90);
  for (int i = 0; i < 60; ++i) {
    // Rounding to whole units makes edges line up and distances tie. Widths drawn below 0.5 round
    // to 0, so boxes without width can occur too.
    auto& o = t.Box("box" + std::to_string(i), {std::round(x(rng)), std::round(x(rng))}, {std::round(size(rng)), 3});
    // The three remainders are independent and can coincide: box 51 is turned, mirrored and
    // tagged.
    if (i % 5 == 1) o.transform().SetLocalRotation(turn(rng));
    if (i % 7 == 2) o.transform().SetLocalScale({-1.5f, 0.5f, 1});
    if (i % 4 == 3) o.SetTag("crate");
  }
  for (int i = 0; i < 20; ++i) t.Box("pile", {3, 3});  // stacked at one spot
  for (int i = 0; i < 6; ++i) {
    auto& ell = t.w.Create("ell" + std::to_string(i));
    ell.transform().SetPositionInParent({x(rng), x(rng), 0});
    // The inner corner at {1, 1} makes the outline concave.
    ell.AddBehaviour<polygon_shape>().SetPath({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}});
  }
  for (int i = 0; i < 8; ++i) t.Body("body" + std::to_string(i), {x(rng), x(rng)});
}

TEST_F(FirstHitTest, AnswersTheFirstAcceptedEntryOfTheFullList) {
  // Crowd and the rays draw from this one generator, so adding a draw in Crowd changes every ray
  // after it. The fixed seed repeats the run with the same standard library.
  std::mt19937 rng(7);
  Crowd(*this, rng);
  // The simulated bodies move here and not again: nothing steps during the loop, so both queries
  // see the same scene.
  Frames(1);
  struct filter_case {
    const char* what;
    std::function<bool(const raycast_hit&)> wanted;
  };
  // The filters look at the object, the distance and the point, so a hit must have these filled in
  // before it is offered to the filter.
  const filter_case filters[] = {
      {"anything", [](const raycast_hit&) { return true; }},
      {"nothing", [](const raycast_hit&) { return false; }},
      {"tagged", [](const raycast_hit& h) { return h.object->HasTag("crate"); }},
      {"outlines only", [](const raycast_hit& h) { return h.object->name().starts_with("ell"); }},
      {"not around the origin", [](const raycast_hit& h) { return h.distance > 0; }},
      {"below a line", [](const raycast_hit& h) { return h.point.y < 1; }},
      {"not the pile", [](const raycast_hit& h) { return h.object->name() != "pile"; }},
  };
  std::uniform_real_distribution<float> at(-12, 12), dir(-1, 1);
  const float lengths[] = {0, 0.5f, 3, 30, std::numeric_limits<float>::infinity()};
  int compared = 0, found = 0;
  for (int i = 0; i < 400; ++i) {
    // Every fifth ray from the pile's centre, on whole units or along an axis: ties on purpose.
    const vec2 origin = i % 5 == 0 ? vec2{3, 3}
                        : i % 3    ? vec2{std::round(at(rng)), std::round(at(rng))}
                                   : vec2{at(rng), at(rng)};
    const vec2 direction = i % 2 ? vec2{dir(rng), dir(rng)} : (i % 4 ? vec2{1, 0} : vec2{0, -1});
    // Length and origin both depend on i % 5, so the zero-length rays are exactly those from the
    // pile's centre. Ray 4 starts on whole units and points down without limit; ray 6 starts
    // anywhere and runs 0.5 along x.
    const float length = lengths[i % 5];
    const std::vector<raycast_hit> all = physics.RayCastAll(origin, direction, length);
    for (const filter_case& f : filters) {
      SCOPED_TRACE(testing::Message() << f.what << ", ray " << i);
      const raycast_hit* expected = nullptr;
      for (const raycast_hit& h : all)
        if (f.wanted(h)) {
          // Points into the list for this ray, which stays unchanged while the filters run.
          expected = &h;
          break;
        }
      const std::optional<raycast_hit> got = physics.RayCastFirst(origin, direction, length, f.wanted);
      // Must stop the test on a mismatch, since got is dereferenced below.
      ASSERT_EQ(got.has_value(), expected != nullptr);
      if (expected) {
        EXPECT_TRUE(Same(*got, *expected)) << got->object->name() << " for " << expected->object->name();
        ++found;
      }
      ++compared;
    }
  }
  // 400 rays with 7 filters give 2800 comparisons, so more than 700 must find a hit; otherwise the
  // test could pass by matching empty answers.
  EXPECT_GT(found, compared / 4) << "the rays should mostly meet something";
}

TEST_F(FirstHitTest, DegenerateRaysFindNothing) {
  // The crate surrounds the origin, so the empty answers from there come from the ray itself and
  // not from a lack of targets.
  Box("crate", {0, 0});
  const float nan = std::nanf("");
  auto any = [](const raycast_hit&) { return true; };
  EXPECT_FALSE(physics.RayCastFirst({0, 0}, {0, 0}, 10, any));
  EXPECT_FALSE(physics.RayCastFirst({nan, 0}, {1, 0}, 10, any));
  EXPECT_FALSE(physics.RayCastFirst({0, 0}, {1, 0}, nan, any));
  ASSERT_TRUE(physics.RayCastFirst({0, 0}, {1, 0}, -4, any));  // the shape around the origin
}
}  // namespace
