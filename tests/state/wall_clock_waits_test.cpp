#include <gtest/gtest.h>

#include <vector>

#include "state/wall_clock_waits.hpp"

namespace {

struct add_case {
  time_array start, add, expected;
};

TEST(AddTimeTest, CarriesFromTheSecondsUpward) {
  const add_case cases[] = {
      {{2026, 364, 23, 59, 59}, {0, 0, 0, 0, 1}, {2027, 0, 0, 0, 0}},
      {{2026, 0, 0, 10, 0}, {0, 0, 0, -30, 0}, {2025, 364, 23, 40, 0}},
      // 2029 has 366 days by the carry rule, 2026 does not.
      {{2029, 365, 23, 30, 0}, {0, 0, 0, 30, 0}, {2030, 0, 0, 0, 0}},
      {{2026, 365, 23, 30, 0}, {0, 0, 0, 30, 0}, {2027, 1, 0, 0, 0}},
      // Several carries at once, and a difference across a whole day.
      {{2026, 10, 23, 59, 30}, {0, 1, 0, 0, 45}, {2026, 12, 0, 0, 15}},
      {{2026, 0, 0, 0, 0}, {0, 0, 0, 0, -1}, {2025, 364, 23, 59, 59}},
      // A damaged save's huge value carries in one go.
      {{2026, 0, 0, 0, 0}, {0, 0, 0, 0, 86400 * 3}, {2026, 3, 0, 0, 0}},
  };
  for (const add_case& c : cases) {
    time_array t = c.start;
    AddTimeArrays(t, c.add);
    EXPECT_EQ(t, c.expected) << "from " << c.start[0] << "/" << c.start[1] << " " << c.start[2] << ":" << c.start[3]
                             << ":" << c.start[4];
  }
}

TEST(AddTimeTest, LongYearsFollowTheSavedRecordsRuleNotTheCalendar) {
  std::vector<int> longYears;
  for (int y = 1990; y <= 2100; ++y)
    if (DaysInYear(y) == 366) longYears.push_back(y);
  EXPECT_EQ(longYears, (std::vector<int>{1996, 2000, 2029, 2033, 2062, 2066, 2095, 2099}));
}

TEST(WaitTest, CompleteAtOrPastTheTarget) {
  const time_array now{2026, 60, 12, 0, 0};
  EXPECT_TRUE(WaitIsOver(now, now));
  EXPECT_TRUE(WaitIsOver(now, {0, 0, 0, 0, 0}));  // a fresh save's waits are over
  EXPECT_TRUE(WaitIsOver(now, {2026, 60, 11, 59, 59}));
  EXPECT_FALSE(WaitIsOver(now, {2026, 60, 12, 0, 1}));
  EXPECT_FALSE(WaitIsOver(now, {2027, 0, 0, 0, 0}));
  // The first differing element decides, not the later ones.
  EXPECT_TRUE(WaitIsOver(now, {2026, 59, 23, 59, 59}));
}

TEST(WaitTest, TextListsFromTheFirstNonZeroElement) {
  const time_array now{2026, 60, 12, 0, 0};
  const struct {
    time_array target;
    const char* text;
  } cases[] = {
      {{2026, 60, 12, 30, 0}, "30m 0s"},
      {{2026, 60, 12, 29, 5}, "29m 5s"},
      {{2026, 60, 23, 0, 59}, "11h 0m 59s"},
      {{2026, 61, 12, 0, 0}, "1d 0h 0m 0s"},
      {{2026, 60, 12, 0, 0}, ""},
      // A wait that has passed reads as its normalised negative difference.
      {{2026, 60, 11, 59, 55}, "364d 23h 59m 55s"},
  };
  for (const auto& c : cases) EXPECT_EQ(WaitText(now, c.target), c.text);
}

TEST(WaitTest, LocalTimeTurnsIntoUtc) {
  const struct {
    int offset;
    time_array local, utc;
  } cases[] = {
      {0, {2026, 60, 12, 0, 0}, {2026, 60, 12, 0, 0}},
      {3600, {2026, 60, 12, 0, 0}, {2026, 60, 11, 0, 0}},
      {-(3 * 3600 + 30 * 60), {2026, 60, 22, 45, 0}, {2026, 61, 2, 15, 0}},
      {5 * 3600 + 45 * 60, {2026, 1, 3, 0, 0}, {2026, 0, 21, 15, 0}},
  };
  for (const auto& c : cases) {
    time_array t = c.local;
    AddTimeArrays(t, LocalToUtc(c.offset));
    EXPECT_EQ(t, c.utc) << "offset " << c.offset;
  }
}

}  // namespace
