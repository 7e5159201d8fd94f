#include "state/wall_clock_waits.hpp"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/io/preferences.hpp"
#include "platform/io/wall_clock.hpp"
#include "state/game_fix.hpp"
#include "state/save_keys.hpp"
#include "state/save_record.hpp"

namespace {
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Carries `value` into `next` so that 0 <= value < limit; the same as subtracting or adding the
// limit one at a time, without looping over a damaged save's huge numbers.
void Carry(long long& value, long long& next, long long limit) {
  const long long carry = FloorDiv(value, limit);
  value -= carry * limit;
  next += carry;
}

int ToInt(long long v) { return static_cast<int>(v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : v)); }
}  // namespace

int DaysInYear(int year) {
  const float days = static_cast<float>(year) * 365.2425f;
  return days == std::floor(days) ? 366 : 365;
}

void AddTimeArrays(time_array& timeArray, const time_array& timeToAdd) {
  const long long daysPerYear = DaysInYear(timeArray[0]);
  long long t[5];
  for (size_t i = 0; i < 5; ++i) t[i] = static_cast<long long>(timeArray[i]) + timeToAdd[i];
  Carry(t[4], t[3], 60);
  Carry(t[3], t[2], 60);
  Carry(t[2], t[1], 24);
  Carry(t[1], t[0], daysPerYear);
  for (size_t i = 0; i < 5; ++i) timeArray[i] = ToInt(t[i]);
}

bool WaitIsOver(const time_array& now, const time_array& target) {
  for (size_t i = 0; i < now.size(); ++i)
    if (now[i] != target[i]) return now[i] > target[i];
  return true;
}

std::string WaitText(const time_array& now, const time_array& target) {
  time_array d = target;
  AddTimeArrays(d, {-now[0], -now[1], -now[2], -now[3], -now[4]});
  static constexpr char kLetters[5] = {'y', 'd', 'h', 'm', 's'};
  size_t first = 0;
  while (first < d.size() && d[first] <= 0) ++first;
  std::string text;
  for (size_t i = first; i < d.size(); ++i) {
    if (!text.empty()) text += ' ';
    text += std::to_string(d[i]) + kLetters[i];
  }
  return text;
}

time_array LocalToUtc(int utcOffsetSeconds) {
  // Every part carries the offset's sign, so 3 h 30 min west undoes as +3 h +30 min.
  const int sign = utcOffsetSeconds < 0 ? -1 : 1;
  const long long a = std::llabs(static_cast<long long>(utcOffsetSeconds));
  return {0, -sign * static_cast<int>(a / 86400), -sign * static_cast<int>(a / 3600 % 24),
          -sign * static_cast<int>(a / 60 % 60), -sign * static_cast<int>(a % 60)};
}

void game_fix::UpdateTime() {
  const date_time local = WallClock().LocalNow();
  currentTime = {local.year, local.dayOfYear, local.hour, local.minute, local.second};
  AddTime(currentTime, LocalToUtc(timeSpan));
  lifeText = WaitTimeToString(lifeRegenTime);
  adText = WaitTimeToString(adResetTime);
  rewardsText = WaitTimeToString(rewardCollectTime);
  for (size_t i = 0; i < powerupText.size(); ++i) powerupText[i] = WaitTimeToString(powerupExpireTime[i]);
}

void game_fix::RefreshWaits() {
  preferences& p = Preferences();
  // Lives: while full, the next life is always half an hour away; lives missed while the game was
  // closed come back one per frame, each half an hour after the last.
  if (p.GetInt(save_keys::lives) > 4) {
    lifeRegenTime = currentTime;
    AddTime(lifeRegenTime, kThirtyMinutes);
  } else if (isWaitComplete(lifeRegenTime)) {
    p.SetInt(save_keys::lives, p.GetInt(save_keys::lives) + 1);
    AddTime(lifeRegenTime, kThirtyMinutes);
    PlayLifeSound(sound_addLife);
  }

  if (p.GetInt(save_keys::ads) > 7) {
    p.SetInt(save_keys::ads, 8);
    adResetTime = currentTime;
    AddTime(adResetTime, kTwelveHours);
  } else if (isWaitComplete(adResetTime)) {
    p.SetInt(save_keys::ads, 8);
    AddTime(adResetTime, kTwelveHours);
  }

  hasExpired = isWaitComplete(rewardExpireTime);
  if (hasExpired) p.SetInt(save_keys::dailyReward, 0);
  canCollectReward = isWaitComplete(rewardCollectTime);

  for (int slot = 0; slot < 4; ++slot) {
    const std::string key = PowerupSlotKey(slot);
    if (!p.GetString(key).empty() && isWaitComplete(powerupExpireTime[static_cast<size_t>(slot)])) p.SetString(key, "");
  }
}
