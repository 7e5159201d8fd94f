#include "state/save_record.hpp"

#include <algorithm>
#include <climits>

#include "platform/io/preferences.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/save_keys.hpp"

std::string TimeKey(const std::string& wait, const std::string& element) { return wait + "_" + element; }
std::string PowerupSlotKey(int slot) { return save_keys::powerupSlotPrefix + std::to_string(slot); }
std::string PowerupExpireKey(int slot, const std::string& element) {
  return TimeKey(PowerupSlotKey(slot) + "ExpireTime", element);
}

time_array ReadTimeArray(const preferences& p, const std::string& wait, const std::array<std::string, 5>& elements) {
  time_array t{};
  for (size_t i = 0; i < t.size(); ++i) t[i] = p.GetInt(TimeKey(wait, elements[i]));
  return t;
}

void WriteTimeArray(preferences& p, const std::string& wait, const std::array<std::string, 5>& elements,
                    const time_array& t) {
  for (size_t i = 0; i < t.size(); ++i) p.SetInt(TimeKey(wait, elements[i]), t[i]);
}

namespace {
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The type the game reads a known key as; nothing for keys it does not know.
enum class key_type { unknown, number, text };

key_type KnownType(const std::string& key) {
  using namespace save_keys;
  if (key == saveCreated) return key_type::text;
  for (int slot = 0; slot < 4; ++slot)
    if (key == PowerupSlotKey(slot)) return key_type::text;
  for (const char* k : {lives, extraLives, ads, cash, diamonds, cashToAdd, diamondsToAdd, extraLivesToAdd,
                        dailyReward, storePage, wasMidGame, controlsLearned})
    if (key == k) return key_type::number;
  static const std::array<std::string, 5> elements{"year", "day", "hour", "minute", "second"};
  for (const std::string& e : elements) {
    for (const char* wait : {lifeRegenTime, adResetTime, rewardCollectTime, rewardExpireTime})
      if (key == TimeKey(wait, e)) return key_type::number;
    for (int slot = 0; slot < 4; ++slot)
      if (key == PowerupExpireKey(slot, e)) return key_type::number;
  }
  // Series and power-up names come from the catalogues, which are built after the save is read.
  if (EndsWith(key, progressSuffix) || EndsWith(key, countSuffix)) return key_type::number;
  return key_type::unknown;
}
}  // namespace

bool CheckSaveRecord(preference_map& values, const std::vector<std::string>& mistyped, std::string& why) {
  auto created = values.find(save_keys::saveCreated);
  if (created == values.end() || created->second != preference_value(std::string("true"))) {
    why = std::string("no ") + save_keys::saveCreated + " \"true\"";
    return false;
  }
  for (const std::string& key : mistyped) {
    if (KnownType(key) != key_type::unknown) {
      why = "\"" + key + "\" is neither a number nor text";
      return false;
    }
  }
  for (const auto& [key, value] : values) {
    const key_type t = KnownType(key);
    if (t == key_type::number && !std::holds_alternative<int>(value)) {
      why = "\"" + key + "\" is text, not a number";
      return false;
    }
    if (t == key_type::text && !std::holds_alternative<std::string>(value)) {
      why = "\"" + key + "\" is a number, not text";
      return false;
    }
  }
  if (auto extra = values.find(save_keys::extraLives); extra != values.end())
    extra->second = std::clamp(std::get<int>(extra->second), 0, kMaxExtraLives);
  return true;
}

int AddClamped(int value, long long amount) {
  const long long sum = static_cast<long long>(value) + amount;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void ApplyStartupPenalty(preferences& p) {
  if (p.GetInt(save_keys::wasMidGame) != 1) return;
  if (p.GetInt(save_keys::lives) > 0) p.SetInt(save_keys::lives, p.GetInt(save_keys::lives) - 1);
  else if (p.GetInt(save_keys::extraLives) > 0) p.SetInt(save_keys::extraLives, p.GetInt(save_keys::extraLives) - 1);
  // Paid once: left set, every later start would charge again for the same lost level, even
  // starts that never leave the title. The next level sets it again.
  p.SetInt(save_keys::wasMidGame, 0);
}

void game_fix::FlushPendingRewards() {
  preferences& p = Preferences();
  for (auto [balance, pending] : {std::pair{save_keys::cash, save_keys::cashToAdd}, std::pair{save_keys::diamonds, save_keys::diamondsToAdd},
                                  std::pair{save_keys::extraLives, save_keys::extraLivesToAdd}}) {
    p.SetInt(balance, AddClamped(p.GetInt(balance), p.GetInt(pending)));
    p.SetInt(pending, 0);
  }
}

void game_fix::ResetSaveGame() {
  preferences& p = Preferences();
  p.SetInt(save_keys::lives, 5);
  p.SetInt(save_keys::extraLives, 0);
  p.SetInt(save_keys::ads, 8);
  for (const std::string& e : timeElements) {
    for (const char* wait : {save_keys::lifeRegenTime, save_keys::adResetTime, save_keys::rewardCollectTime, save_keys::rewardExpireTime})
      p.SetInt(TimeKey(wait, e), 0);
    for (int slot = 0; slot < 4; ++slot) p.SetInt(PowerupExpireKey(slot, e), 0);
  }
  if (levelProgress.size() < seriesNames.size()) levelProgress.resize(seriesNames.size(), 0);
  for (size_t s = 0; s < seriesNames.size(); ++s) {
    p.SetInt(ProgressKey(seriesNames[s]), 0);
    levelProgress[s] = 0;
  }
  p.SetInt(save_keys::cash, 100);
  p.SetInt(save_keys::diamonds, 5);
  p.SetInt(save_keys::cashToAdd, 0);
  p.SetInt(save_keys::diamondsToAdd, 0);
  p.SetInt(save_keys::extraLivesToAdd, 0);
  p.SetInt(save_keys::dailyReward, 0);
  // The title scene opens its daily rewards panel when it sees this.
  if (scene_object* foreground = Find(signal_names::titleForeground)) CreateObject(signal_names::dailyRewards, foreground);
  LoadPrefs();
  p.SetInt(save_keys::storePage, 0);
  for (const std::string& name : powerupNames) p.SetInt(save_keys::PowerupCount(name), 0);
  for (int slot = 0; slot < 4; ++slot) p.SetString(PowerupSlotKey(slot), "");
  p.SetInt(save_keys::wasMidGame, 0);
  p.SetInt(save_keys::controlsLearned, 0);
}

void game_fix::LoadPrefs() {
  const preferences& p = Preferences();
  lifeRegenTime = ReadTimeArray(p, save_keys::lifeRegenTime, timeElements);
  adResetTime = ReadTimeArray(p, save_keys::adResetTime, timeElements);
  rewardCollectTime = ReadTimeArray(p, save_keys::rewardCollectTime, timeElements);
  rewardExpireTime = ReadTimeArray(p, save_keys::rewardExpireTime, timeElements);
  for (int slot = 0; slot < 4; ++slot)
    for (size_t i = 0; i < timeElements.size(); ++i)
      powerupExpireTime[static_cast<size_t>(slot)][i] = p.GetInt(PowerupExpireKey(slot, timeElements[i]));
  levelProgress.assign(seriesNames.size(), 0);
  for (size_t s = 0; s < seriesNames.size(); ++s) levelProgress[s] = p.GetInt(ProgressKey(seriesNames[s]));
  UpdateLevels();
}

void game_fix::SavePrefs() {
  preferences& p = Preferences();
  const int extra = p.GetInt(save_keys::extraLives);
  if (extra > kMaxExtraLives) p.SetInt(save_keys::extraLives, kMaxExtraLives);
  if (extra < 0) p.SetInt(save_keys::extraLives, 0);
  WriteTimeArray(p, save_keys::lifeRegenTime, timeElements, lifeRegenTime);
  WriteTimeArray(p, save_keys::adResetTime, timeElements, adResetTime);
  WriteTimeArray(p, save_keys::rewardCollectTime, timeElements, rewardCollectTime);
  WriteTimeArray(p, save_keys::rewardExpireTime, timeElements, rewardExpireTime);
  for (int slot = 0; slot < 4; ++slot)
    for (size_t i = 0; i < timeElements.size(); ++i)
      p.SetInt(PowerupExpireKey(slot, timeElements[i]), powerupExpireTime[static_cast<size_t>(slot)][i]);
  for (size_t s = 0; s < seriesNames.size() && s < levelProgress.size(); ++s)
    p.SetInt(ProgressKey(seriesNames[s]), levelProgress[s]);
}
