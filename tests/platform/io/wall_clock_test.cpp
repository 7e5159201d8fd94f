/*
 * Checks the conversions between Unix seconds and calendar fields, then the clock built around
 * them. The conversions are static and tested first, because the device-clock test relies on
 * ToUnixSeconds to measure its offset. A clock object follows the device time until Override or
 * ParseOverride gives it a moment and a UTC offset; after that it moves only through Advance. The
 * last test changes the process-wide TZ variable and then puts it back.
 */
#include "platform/io/wall_clock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

TEST(WallClock, CalendarFieldsOfKnownMoments) {
  struct row {
    int64_t unix;
    date_time t;
  };
  // The last two fields are the day of the year, counted from 1, and the weekday, with Sunday as
  // 0. Day 60 is 29 February in 2000 but 1 March in 2100, which is not a leap year.
  const row rows[] = {
      {0, {1970, 1, 1, 0, 0, 0, 1, 4}},
      {-1, {1969, 12, 31, 23, 59, 59, 365, 3}},
      {951782400, {2000, 2, 29, 0, 0, 0, 60, 2}},
      {1735689599, {2024, 12, 31, 23, 59, 59, 366, 2}},
      {1772357400, {2026, 3, 1, 9, 30, 0, 60, 0}},
      {-2208988800, {1900, 1, 1, 0, 0, 0, 1, 1}},
      {4107585600, {2100, 3, 1, 12, 0, 0, 60, 1}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.unix);
    EXPECT_EQ(wall_clock::FromUnixSeconds(r.unix), r.t);
    EXPECT_EQ(wall_clock::ToUnixSeconds(r.t), r.unix);
  }
}

TEST(WallClock, CalendarAgreesWithTheCLibrary) {
  // Every 7 hours and 13 seconds from 1901 to 2099 hits every weekday, hour and leap rule.
  for (int64_t t = -2145916800; t < 4102444800; t += 7 * 3600 + 13) {
    std::time_t tt = static_cast<std::time_t>(t);
    std::tm c{};
    ASSERT_TRUE(gmtime_r(&tt, &c));
    date_time d = wall_clock::FromUnixSeconds(t);
    // The C library counts years from 1900, and months and days of the year from 0, so these three
    // are shifted; its weekday already has Sunday as 0.
    ASSERT_EQ(d, (date_time{c.tm_year + 1900, c.tm_mon + 1, c.tm_mday, c.tm_hour, c.tm_min, c.tm_sec, c.tm_yday + 1,
                            c.tm_wday}))
        << t;
    ASSERT_EQ(wall_clock::ToUnixSeconds(d), t);
  }
}

TEST(WallClock, ParseOverrideTable) {
  struct row {
    const char* text;
    std::optional<int64_t> unix;  // none: rejected
    int offset = 0;
  };
  // The text holds local time, so its offset is subtracted to reach UTC: 09:30 at +02:00 is 07:30
  // UTC, 7200 s earlier.
  const row rows[] = {
      {"2026-03-01T09:30:00", 1772357400, 0},
      {"2026-03-01T09:30:00Z", 1772357400, 0},
      {"2026-03-01T09:30:00+02:00", 1772357400 - 7200, 7200},
      {"2026-03-01T09:30:00-05:30", 1772357400 + 19800, -19800},
      {"2024-02-29T23:59:59", 1709251199, 0},
      {"", std::nullopt},
      {"garbage", std::nullopt},
      {"2026-02-29T00:00:00", std::nullopt},
      {"2026-13-01T00:00:00", std::nullopt},
      {"2026-00-01T00:00:00", std::nullopt},
      {"2026-04-31T00:00:00", std::nullopt},
      {"2026-03-01T24:00:00", std::nullopt},
      {"2026-03-01T09:60:00", std::nullopt},
      {"2026-03-01T09:30:60", std::nullopt},
      {"2026-03-01 09:30:00", std::nullopt},
      {"2026-03-01T09:30", std::nullopt},
      {"2026-3-01T09:30:00", std::nullopt},
      {"+026-03-01T09:30:00", std::nullopt},
      {"2026-03-01T09:30:00x", std::nullopt},
      {"2026-03-01T09:30:00+2:00", std::nullopt},
      {"2026-03-01T09:30:00+02:60", std::nullopt},
      {"2026-03-01T09:30:00+0200", std::nullopt},
      {"2026-03-01T09:30:00+02:00 ", std::nullopt},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    wall_clock clock;
    // Starting from 42 s and an offset of 60 shows that a rejected text leaves both values
    // untouched.
    clock.Override(42, 60);
    EXPECT_EQ(clock.ParseOverride(r.text), r.unix.has_value());
    EXPECT_EQ(clock.UnixSeconds(), r.unix.value_or(42));
    EXPECT_EQ(clock.UtcOffsetSeconds(), r.unix ? r.offset : 60);
  }
  wall_clock local;
  ASSERT_TRUE(local.ParseOverride("2026-03-01T09:30:00-05:30"));
  EXPECT_EQ(local.LocalNow(), (date_time{2026, 3, 1, 9, 30, 0, 60, 0}));
  EXPECT_EQ(local.UtcNow(), (date_time{2026, 3, 1, 15, 0, 0, 60, 0}));
}

TEST(WallClock, AnOverriddenClockMovesOnlyWhenAdvanced) {
  wall_clock clock;
  ASSERT_TRUE(clock.ParseOverride("2026-12-31T23:59:59+01:00"));
  EXPECT_TRUE(clock.overridden());
  const int64_t start = clock.UnixSeconds();
  for (int frame = 0; frame < 59; ++frame) clock.Advance(1.0 / 60);
  EXPECT_EQ(clock.UnixSeconds(), start);  // 59 frames are not yet a second
  clock.Advance(1.0 / 60);
  // Sixty additions of 1/60 can round to just under 1, so a nanosecond more carries the sum over.
  // UTC becomes 23:00:00, which at +01:00 is midnight on 1 January 2027.
  clock.Advance(1e-9);
  EXPECT_EQ(clock.UnixSeconds(), start + 1);
  date_time local = clock.LocalNow();
  EXPECT_EQ(local.year, 2027);
  EXPECT_EQ(local.dayOfYear, 1);
  EXPECT_EQ(clock.UtcNow().hour, 23);
  clock.Advance(std::nan(""));
  clock.Advance(INFINITY);
  EXPECT_EQ(clock.UnixSeconds(), start + 1);
  clock.Advance(86400.5);
  EXPECT_EQ(clock.LocalNow().dayOfYear, 2);
}

TEST(WallClock, DeviceClockUsesTheTimeZone) {
  const char* old = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::optional<std::string> keep = old ? std::optional<std::string>(old) : std::nullopt;
  ::setenv("TZ", "<+0530>-5:30", 1);
  ::tzset();
  wall_clock clock;
  EXPECT_FALSE(clock.overridden());
  // POSIX TZ offsets are positive to the west, so -5:30 means 5.5 hours east, or +19800 s.
  EXPECT_EQ(clock.UtcOffsetSeconds(), 19800);
  int64_t gap = 0;
  for (int attempt = 0; attempt < 3; ++attempt) {  // the second may tick between the two readings
    gap = wall_clock::ToUnixSeconds(clock.LocalNow()) - wall_clock::ToUnixSeconds(clock.UtcNow());
    if (gap == 19800) break;
  }
  EXPECT_EQ(gap, 19800);
  const int64_t now = clock.UnixSeconds();
  clock.Advance(3600);  // the device clock is not ours to move
  EXPECT_LE(std::llabs(clock.UnixSeconds() - now), 1);
  EXPECT_LE(std::llabs(now - static_cast<int64_t>(std::time(nullptr))), 1);
  // The checks above are all EXPECT, which do not return early, so a failed one still reaches this
  // restore.
  if (keep) ::setenv("TZ", keep->c_str(), 1);
  else ::unsetenv("TZ");
  ::tzset();
}

}  // namespace
