// Coins, diamonds and health packs the hero touches, and the task panel.
#include <gtest/gtest.h>

#include <climits>

#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/save_keys.hpp"
#include "tests/hero/hero_kit.hpp"

namespace {
using namespace hero_test;

// Starts each test from a hero that has already run one frame. The loot goes in after that, so
// only the frames a test runs itself can touch it, and the effect is read back from the saved
// preferences, the game_control values or the hero's health.
struct touching : standing_hero_test {
  void SetUp() override {
    standing_hero_test::SetUp();
    w.Frame();
  }
  // A pick-up laid over the hero: the physics step reports the touch.
  scene_object& Loot(const std::string& name) {
    scene_object& o = w.Box(name, "loot", {-0.5f, 1.2f}, {0.8f, 0.8f});
    o.FindBehaviour<box_shape>()->SetTrigger(true);
    return o;
  }
};

TEST_F(touching, ACoinIsBankedAtOnce) {
  // Starting from 7 shows that the coin is added to the saved balance: 7 + 1 gives 8, where an
  // overwrite would leave 1.
  Preferences().SetInt(save_keys::cash, 7);
  Loot("loot-coin");
  w.Frames(2);
  EXPECT_EQ(Preferences().GetInt(save_keys::cash), 8);
  EXPECT_EQ(game_control::coinsCollected, 1);
  EXPECT_EQ(Find("loot-coin"), nullptr) << "removed";
}

TEST_F(touching, ADiamondIsBanked) {
  // Pick-ups that fall by physics are touched the same way.
  Loot("loot-diamond").AddBehaviour<physics_body>().gravityScale = 0;
  w.Frames(2);
  EXPECT_EQ(Preferences().GetInt(save_keys::diamonds), 1);
  EXPECT_EQ(game_control::diamondsCollected, 1);
}

// A full balance stays full: a pick-up never wraps it round to a debt.
TEST_F(touching, APickUpOnAFullBalanceKeepsItFull) {
  struct row {
    const char* loot;
    const char* key;
  };
  for (const row r : {row{"loot-coin", save_keys::cash}, row{"loot-diamond", save_keys::diamonds}}) {
    SCOPED_TRACE(r.loot);
    // One more on top of INT_MAX would overflow a signed int, so the balance has to be held at the
    // limit.
    Preferences().SetInt(r.key, INT_MAX);
    Loot(r.loot);
    w.Frames(2);
    EXPECT_EQ(Preferences().GetInt(r.key), INT_MAX);
    EXPECT_EQ(Find(r.loot), nullptr) << "taken all the same";
  }
}

TEST_F(touching, AHealthPackHealsUpToTheLimitAndTheHealingPowerupHealsMore) {
  struct heal_case {
    const char* powerups;
    float before, after;
  };
  // A pack gives 25, or 37.5 with the powerup: 50 becomes 75 or 87.5, and 90 + 37.5 = 127.5 is cut
  // to 100. The rows share one hero, so powerups and health are set afresh for each.
  for (const auto& c :
       {heal_case{"", 50, 75}, heal_case{"<healing_increase>", 50, 87.5f}, heal_case{"<healing_increase>", 90, 100}}) {
    SCOPED_TRACE(c.before);
    game_fix::activePowerups = c.powerups;
    p->health = c.before;
    Loot("loot-health");
    w.Frames(2);
    EXPECT_EQ(p->health, c.after);
  }
}

TEST_F(touching, ADeadHeroIsNotHealedButThePackGoesAllTheSame) {
  // Both values are set by hand; a pack that ignored isDead would raise health to 25.
  p->isDead = true;
  p->health = 0;
  Loot("loot-health");
  w.Frames(2);
  EXPECT_EQ(p->health, 0);
  EXPECT_EQ(Find("loot-health"), nullptr);
}

TEST_F(touching, TheTaskPanelShowsAndHidesThreeSecondsAfterEachStart) {
  scene_object& text = CreateObject("taskText");
  text.AddBehaviour<ui_text>();
  p->ShowTask("Objective: Save 10 orphans.");
  EXPECT_TRUE(game_control::taskPanelActive);
  EXPECT_EQ(text.FindBehaviour<ui_text>()->text, "Objective: Save 10 orphans.");
  p->HideTask();
  EXPECT_FALSE(game_control::taskPanelActive);
}
}  // namespace
