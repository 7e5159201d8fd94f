/*
 * Checks the waits that run against the wall clock: life regeneration, the ad refill, the daily
 * reward and equipped powerups. The clock is fixed, so a test places a wait before or after kNow
 * and the outcome depends on the frames stepped, not on when the test runs.
 */
#include "tests/state/state_fixture.hpp"

namespace state_test {
namespace {

using waits = world;

// Minutes may be negative or exceed an hour, and the tests rely on the sum being carried through:
// -65 from noon is 10:55.
time_array At(const time_array& t, int minutes) {
  time_array r = t;
  AddTimeArrays(r, {0, 0, 0, minutes, 0});
  return r;
}

void SetWait(preferences& p, const std::string& wait, const time_array& t) {
  const char* elements[] = {"year", "day", "hour", "minute", "second"};
  for (size_t i = 0; i < 5; ++i) p.SetInt(wait + "_" + elements[i], t[i]);
}

TEST_F(waits, MissedLivesComeBackOnePerFrame) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("lives", 3);
    SetWait(p, "lifeRegenTime", At(kNow, -65));
  });
  Frame();
  EXPECT_EQ(Int("lives"), 4);
  // A life moves the target on by 30 minutes from its old value: -65 becomes -35, which is still
  // past, so the next frame gives another. At five lives the target is held at 30 minutes from now
  // instead.
  EXPECT_EQ(fix->lifeRegenTime, At(kNow, -35));
  EXPECT_NE(Find("lifeSound"), nullptr);  // the life sound plays
  Frame();
  EXPECT_EQ(Int("lives"), 5);
  for (int i = 0; i < 3; ++i) {
    Frame();
    EXPECT_EQ(Int("lives"), 5);
    EXPECT_EQ(fix->lifeRegenTime, At(kNow, 30));
  }
  EXPECT_EQ(Int("lifeRegenTime_minute"), 30);
  EXPECT_EQ(game_fix::lifeText, "30m 0s");
}

TEST_F(waits, ALifeWaitsUntilItsTime) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("lives", 2);
    SetWait(p, "lifeRegenTime", At(kNow, 20));
  });
  Frames(3);
  EXPECT_EQ(Int("lives"), 2);
  EXPECT_EQ(game_fix::lifeText, "20m 0s");
}

TEST_F(waits, AdsRefillAfterTwelveHours) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("ads", 2);
    SetWait(p, "adResetTime", At(kNow, -60));
  });
  Frame();
  EXPECT_EQ(Int("ads"), 8);
  // -60 + 720 = 660 minutes, which is eleven hours from now.
  EXPECT_EQ(fix->adResetTime, At(kNow, 11 * 60));  // added to the old target
  Frame();
  EXPECT_EQ(fix->adResetTime, At(kNow, 12 * 60));  // full: always twelve hours from now
}

TEST_F(waits, TheRewardStreakLapsesAndTheRewardBecomesCollectable) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetInt("dailyReward", 3);
    SetWait(p, "rewardCollectTime", At(kNow, -1));
    SetWait(p, "rewardExpireTime", At(kNow, 60));
  });
  Frame();
  EXPECT_TRUE(game_fix::canCollectReward);
  EXPECT_FALSE(game_fix::hasExpired);
  EXPECT_EQ(Int("dailyReward"), 3);
  // The running object works from this field, so changing it in place lets the streak lapse
  // without a new start.
  fix->rewardExpireTime = At(kNow, -1);
  Frame();
  EXPECT_TRUE(game_fix::hasExpired);
  EXPECT_EQ(Int("dailyReward"), 0);
}

TEST_F(waits, EquippedPowerupsRunOut) {
  Boot([](preferences& p) {
    Existing(p);
    p.SetString("powerup0", "loot_magnet");
    SetWait(p, "powerup0ExpireTime", At(kNow, -1));
    p.SetString("powerup1", "damage_increase");
    SetWait(p, "powerup1ExpireTime", At(kNow, 15));
  });
  Frame();
  EXPECT_EQ(Str("powerup0"), "");
  EXPECT_EQ(Str("powerup1"), "damage_increase");
  EXPECT_EQ(game_fix::activePowerups, "<damage_increase>");
  EXPECT_EQ(game_fix::powerupText[1], "15m 0s");
}

}  // namespace
}  // namespace state_test
