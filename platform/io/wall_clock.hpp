#pragma once
#include <cstdint>
#include <string>

// Calendar fields of one moment. dayOfYear counts from 1; dayOfWeek is 0 for Sunday .. 6.
struct date_time {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  int dayOfYear = 1, dayOfWeek = 4;
  bool operator==(const date_time&) const = default;
};

// The device's clock, for the waits of the meta-game that run while the game is closed. Tests and
// headless runs replace it with a fixed start (--clock) that the engine moves on by real frame time.
class wall_clock {
 public:
  date_time LocalNow() const;
  date_time UtcNow() const;
  // Seconds to add to UTC to get local time (east is positive), as of now.
  int UtcOffsetSeconds() const;
  int64_t UnixSeconds() const;

  void Override(int64_t unixSeconds, int utcOffsetSeconds);
  bool overridden() const { return overridden_; }
  // Moves an overridden clock on; the device clock ignores it.
  void Advance(double seconds);
  // Accepts "YYYY-MM-DDTHH:MM:SS" (UTC) optionally followed by "Z", "+HH:MM" or "-HH:MM", a local
  // time with its offset. On success the clock is overridden; on garbage it is left as it was.
  bool ParseOverride(const std::string& text);

  // Calendar fields of a count of seconds since 1970-01-01 00:00 (proleptic Gregorian).
  static date_time FromUnixSeconds(int64_t seconds);
  // The inverse for valid fields (dayOfYear and dayOfWeek are not read).
  static int64_t ToUnixSeconds(const date_time& t);

 private:
  bool overridden_ = false;
  int64_t overrideSeconds_ = 0;
  double overrideFraction_ = 0;  // 0 <= fraction < 1, so frame times below a second add up
  int overrideOffset_ = 0;
};
