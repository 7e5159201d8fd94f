/*
 * Pins down the bounds of random_source, its repeatability by seed and how RoundToInt treats
 * halves. The seeds are fixed, so the statistical checks do not vary from run to run.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/math.hpp"
#include "platform/core/random_source.hpp"

namespace {
TEST(RandomTest, IntegersStopBeforeTheUpperBoundAndRealsReachBothEnds) {
  random_source r(42);
  std::set<int> seen;
  // With 2000 draws over four values, missing one is practically impossible, so the set shows the
  // exact range.
  for (int i = 0; i < 2000; ++i) seen.insert(r.IntBelow(3, 7));
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(r.IntBelow(5, 5), 5);  // an empty range gives its lower bound
  EXPECT_EQ(r.IntBelow(-2, -1), -2);
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float v = r.FloatBetween(0.0f, 1.0f);
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.001f);
  EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
  random_source a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.IntBelow(0, 1000), b.IntBelow(0, 1000));
  b.Seed(8);
  int same = 0;
  for (int i = 0; i < 100; ++i) same += a.IntBelow(0, 1000) == b.IntBelow(0, 1000);
  // Unrelated sequences agree about once in 1000 draws, or 0.1 times in 100, so ten leaves ample
  // room.
  EXPECT_LT(same, 10);
}

TEST(RandomTest, RoundingSendsHalvesToEven) {
  // Rounding halves away from zero would turn 2.5 into 3 and 0.5 into 1.
  const std::pair<double, int> cases[] = {{0.5, 0},   {1.5, 2}, {2.5, 2}, {-0.5, 0},
                                          {-1.5, -2}, {2.4, 2}, {2.6, 3}, {-2.6, -3}};
  for (auto [v, expected] : cases) EXPECT_EQ(RoundToInt(v), expected) << v;
}
}  // namespace
