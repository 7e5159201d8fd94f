#pragma once
#include <array>
#include <string>

// A moment of the wall clock in UTC: year, day of year, hour, minute, second. The meta-game's
// waits are stored in the save record in this form, one key per element.
using time_array = std::array<int, 5>;

// The number of days a year has for the carry between day and year: 366 when year x 365.2425,
// in single precision, is whole. That is not the calendar's rule, but saved waits were written
// with it, so it stays.
int DaysInYear(int year);
// Adds a difference to a time array in place and carries between the elements; the days of the
// year are those of the year before adding.
void AddTimeArrays(time_array& timeArray, const time_array& timeToAdd);
// True when `now` is at or past `target`.
bool WaitIsOver(const time_array& now, const time_array& target);
// The time left from `now` to `target`, e.g. "29m 5s" or "11h 0m 59s"; "" when nothing is left.
std::string WaitText(const time_array& now, const time_array& target);
// The difference that turns local time into UTC, from the zone's offset in seconds.
time_array LocalToUtc(int utcOffsetSeconds);

constexpr time_array kThirtyMinutes{0, 0, 0, 30, 0};
constexpr time_array kOneHour{0, 0, 1, 0, 0};
constexpr time_array kTwelveHours{0, 0, 12, 0, 0};
constexpr time_array kOneDay{0, 1, 0, 0, 0};
constexpr time_array kTwoDays{0, 2, 0, 0, 0};
