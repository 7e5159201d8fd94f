// Each receiver reads its hit signals one way (the oldest under it that it takes, one a frame) and
// tests a name as its own rules say: the hero by the words "slash" and "fireball", a thug by the
// word "slash", a star's exact name and the word "fireball".
#include <gtest/gtest.h>

#include "enemies_kit.hpp"
#include "state/signals.hpp"

using namespace enemies_test;

namespace {

TEST(HitSignalNames, EachReceiverTakesTheNamesItsRulesName) {
  struct row {
    const char* name;
    bool heroTakes, heroHurt;     // the hero: removed, and 20 lost (standing and not recovering)
    bool thugTakes, thugKnocked;  // a thug: removed, and knocked into "hurt"
  } rows[] = {
      {"slash", true, true, true, true},
      {"slash-sideways", true, true, true, true},  // a word: knock-back, no damage for a thug
      {"projectile", false, false, true, true},    // a thug's exact name
      {"projectile-spare", false, false, false, false},
      {"big-fireball", true, false, true, false},  // a word for both; no knock-back
      {"destroy", false, false, false, false},     // the crates'
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    yard y;
    scene_object& floor = y.Floor(-30, 30);
    player& hero = y.Hero({-15, 0}, &floor);
    thug& t = y.Thug({15, 0}, &floor);
    SendHit(hero.object(), r.name, {3, 3, 0});
    SendHit(t.object(), r.name, {3, 3, 0});
    y.Frame();
    EXPECT_EQ(HitsUnder(hero.object()).empty(), r.heroTakes);
    EXPECT_EQ(hero.health < 100, r.heroTakes);
    EXPECT_EQ(hero.health == 80, r.heroHurt);
    EXPECT_EQ(HitsUnder(t.object()).empty(), r.thugTakes);
    EXPECT_EQ(t.thugState == "hurt", r.thugKnocked);
  }
}

TEST(HitSignalNames, ALeftAloneSignalDoesNotHoldBackTheNextOne) {
  yard y;
  scene_object& floor = y.Floor(-30, 30);
  y.Hero({-15, 0}, &floor);
  thug& t = y.Thug({15, 0}, &floor);
  SendHit(t.object(), "projectile-spare", {3, 3, 0});
  SendHit(t.object(), "slash", {3, 3, 0});
  SendHit(t.object(), "slash", {3, 3, 0});
  y.Frame();
  EXPECT_FLOAT_EQ(t.health, 70) << "the oldest it takes, past the one it leaves";
  EXPECT_EQ(HitsUnder(t.object()).size(), 2u) << "one a frame";
  y.Frame();
  EXPECT_FLOAT_EQ(t.health, 60);
  ASSERT_EQ(HitsUnder(t.object()).size(), 1u);
  EXPECT_EQ(HitsUnder(t.object())[0]->name(), "projectile-spare");
}

}  // namespace
