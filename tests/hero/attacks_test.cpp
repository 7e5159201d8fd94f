// Taps slash what is in reach or throw a star; dives strike what they pass and land on.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/projectile.hpp"
#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

// Adds nothing to the kit's fixture. TEST_F takes the struct's name as the suite name, so these
// tests are listed under attacking while still using the shared w and p.
struct attacking : standing_hero_test {};

TEST_F(attacking, ATapOnACrateInReachLeavesASlashOfLengthSixPointFour) {
  scene_object& crate = w.Box("crate-wood", "crate", {5, 1.5f}, {3, 3});
  w.TapAt({5, 1.5f});
  const auto slashes = Hits(crate, "slash");
  ASSERT_EQ(slashes.size(), 1u);
  // The hit hangs under the crate, and its local position carries the blow's vector rather than a
  // place, so the magnitude is the strength of the slash.
  EXPECT_NEAR(slashes[0]->transform().positionInParent().magnitude(), 6.4f, 1e-3f);
  EXPECT_EQ(p->slashFrame >= 0, true);
  EXPECT_EQ(Find("projectile"), nullptr);
  EXPECT_GT(Pos(*p).x, 0.9f) << "the lunge";
}

TEST_F(attacking, TheSameTapWhileFallingThrowsAStar) {
  scene_object& crate = w.Box("crate-wood", "crate", {5, 1.5f}, {3, 3});
  // Standing is recorded as parentage, so the hero has to leave his floor before he can count as
  // falling.
  p->transform().SetParent(nullptr);
  p->transform().SetPosition({0, 0.5f, -1});
  p->playerState = "falling";
  w.TapAt({5, 1.5f});
  EXPECT_TRUE(Hits(crate, "slash").empty());
  scene_object* star = Find("projectile");
  ASSERT_NE(star, nullptr);
  EXPECT_GT(star->FindBehaviour<projectile>()->velocity.x, 13);
  EXPECT_EQ(p->throwFrame >= 0, true);
}

TEST_F(attacking, ATapBehindTurnsTheHeroAndStepsIt) {
  w.TapAt({-8, 1.5f});
  EXPECT_EQ(p->flip, -1);
  EXPECT_NEAR(Pos(*p).x, -1, 1e-4f);
}

// The object between covers x 2 to 3 and the crate behind starts at x 3.5, both from y 0 to 3. A
// level line at 1.5 therefore has to cross the first to reach the second.
TEST_F(attacking, BlockersStopTheSlashAndDeadOrCratedThugsAreIgnored) {
  struct between_case {
    const char* name;
    const char* tag;
    const char* crateHits;  // what the crate behind receives
  };
  const between_case cases[] = {
      {"border-wall", "", ""},
      {"container", "storage-container", ""},
      {"thug-dead", "thug", "slash"},
      {"thug-crate", "thug", "slash"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own world, so hits and blockers from one row cannot be counted in the
    // next.
    hero_world w2;
    w2.Camera();
    scene_object& floor = w2.Box("border0", "", {0, -1.5f}, {60, 3});
    player& h = w2.Hero({0, 0});
    hero_world::StandOn(h, floor);
    scene_object& between = w2.Box(c.name, c.tag, {2.5f, 1.5f}, {1, 3});
    scene_object& crate = w2.Box("crate-behind", "crate", {5, 1.5f}, {3, 3});
    w2.TapAt({5, 1.5f});
    // Only whether crateHits is empty matters here. Its text is never compared, because the hit
    // looked up is the fixed name "slash".
    EXPECT_EQ(Hits(crate, "slash").size(), std::string(c.crateHits).empty() ? 0u : 1u);
    EXPECT_TRUE(HitsUnder(between).empty());
    EXPECT_EQ(Find("projectile"), nullptr) << "a blocked slash still slashes the air";
    if (std::string(c.crateHits).empty()) {
      EXPECT_NEAR(Pos(h).x, 1, 1e-4f) << "stepped forward";
    }
  }
}

// A stack of two beside the hero, as the claws leave them: a tap on either crate strikes that
// crate, though the line to the upper one crosses the lower one first.
TEST_F(attacking, ATapOnAStackedCrateStrikesTheCrateTapped) {
  // The lower crate fills y 0 to 3 and the upper one y 3 to 6, sharing the same x range of -5 to
  // -2.
  scene_object& lower = w.Box("crate-steel", "crate", {-3.5f, 1.5f}, {3, 3});
  scene_object& upper = w.Box("crate-wood", "crate", {-3.5f, 4.5f}, {3, 3});
  for (const bool tapUpper : {true, false}) {
    SCOPED_TRACE(tapUpper ? "upper" : "lower");
    // The counts below are totals for one pass, so hits left by the upper pass must go before the
    // lower one starts.
    for (scene_object* c : {&lower, &upper})
      for (scene_object* h : HitsUnder(*c)) Remove(h);
    w.Frame();
    // The offsets sweep x from -3.5 to -2.7 and y from 1 below the centre to 1 above it. For the
    // upper crate that is y 3.5 to 5.5, so each tap stays on the intended face.
    for (int i = 0; i < 12; ++i) {
      p->transform().SetPosition({0, 0, -1});
      // A tap to the left turns the hero, as ATapBehindTurnsTheHeroAndStepsIt shows. Flipping him
      // back makes each tap start from the same facing.
      if (p->flip == -1) p->FlipX();
      // Anywhere on the crate's face, as a player's taps land.
      w.TapAt(
          {-3.5f + 0.2f * static_cast<float>(i % 5), (tapUpper ? 4.5f : 1.5f) - 1 + 0.2f * static_cast<float>(i % 11)});
    }
    EXPECT_EQ(Hits(tapUpper ? upper : lower, "slash").size(), 12u);
    EXPECT_TRUE(Hits(tapUpper ? lower : upper, "slash").empty());
  }
}

TEST_F(attacking, RepeatedTapsFanOutAndOnlyThugSlashesAreCritical) {
  scene_object& thug = w.Box("thug-1", "thug", {4, 1.5f}, {1.5f, 3});
  int critical = 0, plain = 0;
  float lowest = 1e9f, highest = -1e9f;
  const vec3 o = vec3{0.5f, 1.5f, 0};
  for (int i = 0; i < 200; ++i) {
    // Attacks move the hero, so he is put back before each tap. Otherwise the reach and the angle
    // would drift over the run.
    p->transform().SetPosition({0, 0, -1});
    w.TapAt({4, 1.5f});
    for (scene_object* h : HitsUnder(thug)) {
      const vec3 l = h->transform().positionInParent();
      // The aim line runs from (0.5, 1.5) to (4, 1.5), which is 0 degrees, so a is how far this
      // slash strays from the aim.
      const float a = std::atan2(l.y, l.x) * kRadToDeg - std::atan2(1.5f - o.y, 4 - o.x) * kRadToDeg;
      lowest = std::min(lowest, a);
      highest = std::max(highest, a);
      (h->name() == "slash-critical" ? critical : plain)++;
      Remove(h);
    }
    for (scene_object* s : AllTagged("Untagged"))
      if (s->name() == "slash-effect") Remove(s);
  }
  // One hit per tap on average, with anything not named slash-critical counted as plain. The
  // bounds below allow 11 to 49 criticals, roughly 5 to 25 percent.
  EXPECT_EQ(critical + plain, 200);
  EXPECT_GT(critical, 10);
  EXPECT_LT(critical, 50);
  // The fan is lopsided, 4 degrees down and 3 up, and both ends have to turn up within the 200
  // taps.
  EXPECT_NEAR(lowest, -4, 0.01f);
  EXPECT_NEAR(highest, 3, 0.01f);

  scene_object& crate = w.Box("crate-wood", "crate", {-4, 1.5f}, {3, 3});
  // At the thug's rate, 40 taps would give about 2 to 10 criticals, so finding none on the crate
  // tells the two targets apart.
  for (int i = 0; i < 40; ++i) {
    p->transform().SetPosition({0, 0, -1});
    w.TapAt({-4, 1.5f});
  }
  EXPECT_TRUE(Hits(crate, "slash-critical").empty());
  EXPECT_EQ(Hits(crate, "slash").size(), 40u);
}

TEST_F(attacking, TwoStandingSlashesNeverShowTheSameVariant) {
  w.Box("crate-wood", "crate", {4, 1.5f}, {3, 3});
  // Starting from the hero's current value means the first slash, too, must differ from what was
  // there before it.
  int previous = p->slashVar;
  for (int i = 0; i < 30; ++i) {
    p->transform().SetPosition({0, 0, -1});
    w.TapAt({4, 1.5f});
    EXPECT_NE(p->slashVar, previous);
    previous = p->slashVar;
  }
}

// The hero drops at x 1 from y 9. He passes the living thug at y 5 to 7 and the dead one at 3.5 to
// 4.5, then meets the crate's top at y 3.
TEST(hero_dive, ADiveSlashesThugsOnTheWayAndStrikesTheCrateItLandsOn) {
  hero_world w;
  w.Camera();
  scene_object& crate = w.Box("crate-wood", "crate", {0, 1.5f}, {3, 3});
  scene_object& thug = w.Box("thug-1", "thug", {0.5f, 6}, {1.5f, 2});
  scene_object& deadThug = w.Box("thug-dead", "thug", {0.5f, 4}, {1.5f, 1});
  player& p = w.Hero({1, 9}, "falling");
  p.isDiving = true;
  p.velocity = {0, -14, 0};
  // Gaining a parent means he has landed. The 60-frame cap keeps a missed landing from looping for
  // ever; 6 units at 14 a second need about 26 frames.
  for (int i = 0; i < 60 && !Parent(p); ++i) w.Frame();
  EXPECT_FALSE(Hits(thug, "slash-heavy").empty());
  EXPECT_TRUE(HitsUnder(deadThug).empty());
  EXPECT_EQ(Parent(p), &crate);
  EXPECT_FALSE(p.isDiving);
  const auto heavy = Hits(crate, "slash-heavy");
  ASSERT_EQ(heavy.size(), 1u);
  // The dive starts at 14, and 0.8 of that is 11.2. The bound of 8 leaves room for a landing speed
  // down to 10.
  EXPECT_LT(heavy[0]->transform().positionInParent().y, -8) << "0.8 of the landing velocity";
}

TEST(hero_star, AStarHitsTheFirstLivingThugAndStopsAtCrates) {
  hero_world w;
  w.Camera();
  scene_object& deadThug = w.Box("thug-dead", "thug", {3, 0}, {1, 2});
  scene_object& thug = w.Box("thug-1", "thug", {6, 0}, {1, 2});
  scene_object& crate = w.Box("crate-wood", "crate", {-6, 0}, {3, 3});
  scene_object& thugBehind = w.Box("thug-2", "thug", {-9, 0}, {1, 2});
  // Builds a star straight from the prefab with a chosen velocity, so the flight is tested without
  // a hero or a tap.
  auto throwStar = [&](vec2 v) {
    scene_object* star = CopyTemplate(w.e->resources().Template("prefabs/projectile"), {0, 0, 0});
    star->SetName("projectile");
    star->FindBehaviour<physics_body>()->velocity = v;
    return star;
  };
  scene_object* right = throwStar({16, 0});
  scene_object* left = throwStar({-16, 0});
  w.Frame();
  EXPECT_FALSE(right->FindBehaviour<sprite_view>()->mirrorX);
  EXPECT_TRUE(left->FindBehaviour<sprite_view>()->mirrorX);
  EXPECT_EQ(right->transform().localScale(), (vec3{1, 0.5f, 1}));
  // Forty frames at 16 units a second cover over 10 units. That is enough to reach the thug at x
  // -9 if the crate in front of it failed to stop the star.
  w.Frames(40);
  const auto hits = Hits(thug, "projectile");
  ASSERT_EQ(hits.size(), 1u);
  // The hit carries a fifth of the star's speed: 0.2 of 16 is 3.2.
  EXPECT_NEAR(hits[0]->transform().positionInParent().x, 3.2f, 1e-4f);
  EXPECT_TRUE(HitsUnder(deadThug).empty());
  EXPECT_TRUE(HitsUnder(thugBehind).empty());
  EXPECT_TRUE(HitsUnder(crate).empty());
  EXPECT_TRUE(AllTagged("projectile").empty()) << "both stars are gone";
}
}  // namespace
