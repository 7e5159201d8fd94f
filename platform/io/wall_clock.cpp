/*
 * Converts between Unix seconds and calendar fields, and tells the time from the system clock or
 * from a fixed moment set in its place. Both directions go through a day count from 1970-01-01,
 * worked out by the two civil-calendar helpers. Override sets the moment and offset that the
 * reading methods then use instead of the system's, Advance moves that moment on, and
 * ParseOverride sets it from checked text.
 */
#include "platform/io/wall_clock.hpp"

#include <cmath>
#include <ctime>

namespace {

// Days from 1970-01-01 to y-m-d and back (H. Hinnant's civil-calendar algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from 1 March, which puts the leap day last; January and February belong to
  // the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days, and 719468 is the count from 0000-03-01 to 1970-01-01.
  // For that date the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365: doe 135080 becomes 134991, which gives year
  // 369 of the era.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  // mp counts months from March as 0, so 10 is January, and the line below then adds the year
  // back.
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int64_t y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Plain division rounds toward zero; this rounds down, so second -1 falls on day -1 with 86399
// seconds left, 23:59:59 on 1969-12-31.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

// Reads exactly `count` digits at text[pos].
bool Digits(const std::string& text, size_t pos, size_t count, int& out) {
  if (pos + count > text.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

date_time wall_clock::FromUnixSeconds(int64_t seconds) {
  const int64_t days = FloorDiv(seconds, 86400);
  const int64_t rest = seconds - days * 86400;
  date_time t;
  int64_t year = 0;
  CivilFromDays(days, year, t.month, t.day);
  t.year = static_cast<int>(year);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  t.dayOfYear = static_cast<int>(days - DaysFromCivil(year, 1, 1)) + 1;
  int64_t weekday = (days + 4) % 7;  // 1970-01-01 was a Thursday
  // Sunday is 0. The remainder is negative for early dates: day -5 gives -1, which becomes 6, a
  // Saturday.
  t.dayOfWeek = static_cast<int>(weekday < 0 ? weekday + 7 : weekday);
  return t;
}

int64_t wall_clock::ToUnixSeconds(const date_time& t) {
  return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

int64_t wall_clock::UnixSeconds() const {
  if (overridden_) return overrideSeconds_;
  return static_cast<int64_t>(std::time(nullptr));
}

int wall_clock::UtcOffsetSeconds() const {
  if (overridden_) return overrideOffset_;
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

date_time wall_clock::UtcNow() const { return FromUnixSeconds(UnixSeconds()); }

date_time wall_clock::LocalNow() const {
  if (overridden_) return FromUnixSeconds(overrideSeconds_ + overrideOffset_);
  // One reading of the clock for both the time and the offset in force at that time.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  long offset = localtime_r(&now, &local) ? local.tm_gmtoff : 0;
  return FromUnixSeconds(static_cast<int64_t>(now) + offset);
}

void wall_clock::Override(int64_t unixSeconds, int utcOffsetSeconds) {
  overridden_ = true;
  overrideSeconds_ = unixSeconds;
  overrideFraction_ = 0;
  overrideOffset_ = utcOffsetSeconds;
}

// Does nothing while the system clock is in use. The part below a second is carried over, so small
// frame times add up: 0.75 kept plus 0.5 moves one second and keeps 0.25. Rounding down keeps the
// carried part from going negative when time is moved back.
void wall_clock::Advance(double seconds) {
  if (!overridden_ || !std::isfinite(seconds)) return;
  const double total = overrideFraction_ + seconds;
  const double whole = std::floor(total);
  overrideSeconds_ += static_cast<int64_t>(whole);
  overrideFraction_ = total - whole;
}

bool wall_clock::ParseOverride(const std::string& text) {
  // 2026-03-01T09:30:00 is 19 characters; an offset adds "Z" or 6 more.
  date_time t;
  // The length is tested first, which makes the fixed positions after it valid to read.
  if (text.size() < 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return false;
  if (!Digits(text, 0, 4, t.year) || !Digits(text, 5, 2, t.month) || !Digits(text, 8, 2, t.day) ||
      !Digits(text, 11, 2, t.hour) || !Digits(text, 14, 2, t.minute) || !Digits(text, 17, 2, t.second))
    return false;
  // The month is checked before DaysInMonth uses it as a table index. Digits accepts no sign, so
  // the hours, minutes and seconds need only an upper limit.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return false;

  int offset = 0;
  if (text.size() == 20) {
    if (text[19] != 'Z') return false;
  } else if (text.size() == 25) {
    const char sign = text[19];
    int oh = 0, om = 0;
    if ((sign != '+' && sign != '-') || text[22] != ':' || !Digits(text, 20, 2, oh) || !Digits(text, 23, 2, om) ||
        oh > 23 || om > 59)
      return false;
    offset = (oh * 3600 + om * 60) * (sign == '-' ? -1 : 1);
  } else if (text.size() != 19) {
    return false;
  }
  // The text gives local time, so the offset is taken off to get UTC: 09:30 at +02:00 is stored as
  // 07:30 with offset 7200. Without an offset the text is taken as UTC. Failed text returns
  // earlier and leaves the clock as it was.
  Override(ToUnixSeconds(t) - offset, offset);
  return true;
}
