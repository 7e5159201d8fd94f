/*
 * Defines what a save record holds, checks a loaded one and moves its values between the
 * preferences and game_fix. FreshRecord is the reference: the check demands its keys, and
 * ResetSaveGame writes its values back. LoadPrefs and SavePrefs carry the waits, power-up expiry
 * times and level progress, while balances such as lives and cash are read and changed directly in
 * the preferences. The series names must be in place before LoadPrefs, or no progress is read and
 * a later SavePrefs stores zeros.
 */
#include "state/save_record.hpp"

#include <algorithm>
#include <climits>

#include "platform/io/preferences.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/save_keys.hpp"

std::string TimeKey(const std::string& wait, const std::string& element) { return wait + "_" + element; }
std::string PowerupSlotKey(int slot) { return save_keys::powerupSlotPrefix + std::to_string(slot); }
// Slot 2 and "day" give "powerup2ExpireTime_day".
std::string PowerupExpireKey(int slot, const std::string& element) {
  return TimeKey(PowerupSlotKey(slot) + "ExpireTime", element);
}

// Entry i belongs to elements[i], so reading and writing must use the same element order, or a
// value ends up under the wrong unit.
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
// The string must be longer than the ending: a bare "_progress" names no series and does not
// match.
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The type the game reads a known key as; nothing for keys it does not know.
enum class key_type { unknown, number, text };

// Unknown keys are not an error: the check lets them pass with whatever type they have, and they
// stay in the record.
key_type KnownType(const std::string& key) {
  using namespace save_keys;
  if (key == saveCreated) return key_type::text;
  for (int slot = 0; slot < 4; ++slot)
    if (key == PowerupSlotKey(slot)) return key_type::text;
  for (const char* k : {lives, extraLives, ads, cash, diamonds, cashToAdd, diamondsToAdd, extraLivesToAdd, dailyReward,
                        storePage, wasMidGame, controlsLearned})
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

// A key added here becomes compulsory, and saves without it are refused unless KeysAddedLater
// lists it too. Series come from LevelCatalogue() and not from game_fix::seriesNames, which may
// still be empty at this point.
preference_map FreshRecord() {
  using namespace save_keys;
  preference_map r;
  r[saveCreated] = std::string("true");
  for (const char* k :
       {cashToAdd, diamondsToAdd, extraLivesToAdd, dailyReward, storePage, wasMidGame, extraLives, controlsLearned})
    r[k] = 0;
  r[lives] = 5;
  r[ads] = 8;
  r[cash] = 100;
  r[diamonds] = 5;
  // These spellings must agree with game_fix::timeElements, from which LoadPrefs and SavePrefs
  // build their keys.
  static const std::array<std::string, 5> elements{"year", "day", "hour", "minute", "second"};
  for (const std::string& e : elements) {
    for (const char* wait : {lifeRegenTime, adResetTime, rewardCollectTime, rewardExpireTime}) r[TimeKey(wait, e)] = 0;
    for (int slot = 0; slot < 4; ++slot) r[PowerupExpireKey(slot, e)] = 0;
  }
  for (const series_entry& s : LevelCatalogue()) r[ProgressKey(s.name)] = 0;
  for (const std::string& name : game_fix::powerupNames) r[PowerupCount(name)] = 0;
  for (int slot = 0; slot < 4; ++slot) r[PowerupSlotKey(slot)] = std::string();
  return r;
}

// Keys listed here are filled in with their start value when a record lacks them. A new key also
// belongs in KnownType, or a value of the wrong type would go unnoticed.
const std::vector<std::string>& KeysAddedLater() {
  // The controls hint came after the first saves.
  static const std::vector<std::string> later{save_keys::controlsLearned};
  return later;
}

bool CheckSaveRecord(preference_map& values, const std::vector<std::string>& mistyped, std::string& why) {
  return CheckSaveRecordWith(values, mistyped, why, KeysAddedLater());
}

// Runs from marker to types to missing keys, and corrects ranges last. On false, `why` holds the
// reason and `values` may already contain some filled-in keys, so it must not be used as a record.
// On true, `why` may still be set, to name the keys that were filled in, so only the return value
// tells success from failure.
bool CheckSaveRecordWith(preference_map& values, const std::vector<std::string>& mistyped, std::string& why,
                         const std::vector<std::string>& addedLater) {
  auto created = values.find(save_keys::saveCreated);
  // Compares type and content together, so a number under this key fails just as a missing key
  // does.
  if (created == values.end() || created->second != preference_value(std::string("true"))) {
    why = std::string("no ") + save_keys::saveCreated + " \"true\"";
    return false;
  }
  for (const std::string& key : mistyped) {
    // A mistyped key the game does not know is ignored; only a known one spoils the record.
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
  // Only after the types: a key held under the wrong type is damage, not absence.
  std::vector<std::string> filled;
  for (const auto& [key, start] : FreshRecord()) {
    if (values.contains(key)) continue;
    if (std::find(addedLater.begin(), addedLater.end(), key) == addedLater.end()) {
      why = "\"" + key + "\" is missing";
      return false;
    }
    values.emplace(key, start);
    filled.push_back(key);
  }
  if (!filled.empty()) {
    // Sorted so that the message does not depend on the map's order.
    std::sort(filled.begin(), filled.end());
    std::string list;
    for (const std::string& k : filled) list += (list.empty() ? "" : ", ") + k;
    // Not damage: the store says it in one line with the file's name.
    why = "written by an earlier version: " + list + " set to the start value";
  }
  // The type pass has shown these values to be ints, so std::get cannot throw here or in the
  // progress loop below. Out-of-range numbers are corrected, not refused: a progress of 2000000
  // becomes 1000000.
  if (auto extra = values.find(save_keys::extraLives); extra != values.end())
    extra->second = std::clamp(std::get<int>(extra->second), 0, kMaxExtraLives);
  for (auto& [key, value] : values)
    if (EndsWith(key, save_keys::progressSuffix)) value = ClampProgress(std::get<int>(value));
  return true;
}

// Adds in long long, so the sum is clamped before it is narrowed: INT_MAX plus 1 stays INT_MAX.
int AddClamped(int value, long long amount) {
  const long long sum = static_cast<long long>(value) + amount;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void ApplyStartupPenalty(preferences& p) {
  if (p.GetInt(save_keys::wasMidGame) != 1) return;
  // Paid once: SpendLife clears "wasMidGame", else every later start would charge again for the
  // same lost level, even starts that never leave the title. The next level sets it again.
  SpendLife(p);
}

// Ordinary lives go first: lives 0 and extraLives 2 become 0 and 1. With both at 0 nothing is
// taken, but the flag is still cleared.
void SpendLife(preferences& p) {
  if (p.GetInt(save_keys::lives) > 0) p.SetInt(save_keys::lives, p.GetInt(save_keys::lives) - 1);
  else if (p.GetInt(save_keys::extraLives) > 0) p.SetInt(save_keys::extraLives, p.GetInt(save_keys::extraLives) - 1);
  p.SetInt(save_keys::wasMidGame, 0);
}

// Pays everything pending in one go, where PayPendingRewards counts it out over time. Clearing the
// pending amount keeps it from being paid again.
void game_fix::FlushPendingRewards() {
  preferences& p = Preferences();
  for (auto [balance, pending] :
       {std::pair{save_keys::cash, save_keys::cashToAdd}, std::pair{save_keys::diamonds, save_keys::diamondsToAdd},
        std::pair{save_keys::extraLives, save_keys::extraLivesToAdd}}) {
    // Extra lives may pass kMaxExtraLives here; SavePrefs cuts them back.
    p.SetInt(balance, AddClamped(p.GetInt(balance), p.GetInt(pending)));
    p.SetInt(pending, 0);
  }
}

void game_fix::ResetSaveGame() {
  preferences& p = Preferences();
  // Every key of the fresh record but "saveCreated", which the start-up writes before the reset.
  for (const auto& [key, value] : FreshRecord()) {
    if (key == save_keys::saveCreated) continue;
    if (const int* i = std::get_if<int>(&value)) p.SetInt(key, *i);
    else p.SetString(key, std::get<std::string>(value));
  }
  levelProgress.assign(seriesNames.size(), 0);
  // The title scene opens its daily rewards panel when it sees this.
  if (scene_object* foreground = Find(signal_names::titleForeground))
    CreateObject(signal_names::dailyRewards, foreground);
  // Brings the reset waits and progress into game_fix; otherwise the next SavePrefs would write
  // the old ones back over the fresh record.
  LoadPrefs();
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
  for (size_t s = 0; s < seriesNames.size(); ++s)
    levelProgress[s] = ClampProgress(p.GetInt(ProgressKey(seriesNames[s])));
  // Comes last because it derives the current level from the progress just read.
  UpdateLevels();
}

void game_fix::SavePrefs() {
  preferences& p = Preferences();
  // Extra lives are the one balance touched here, and only to hold them within 0 to
  // kMaxExtraLives.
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
  // Stops at the shorter of the two vectors: a series without a progress entry keeps its stored
  // value.
  for (size_t s = 0; s < seriesNames.size() && s < levelProgress.size(); ++s)
    p.SetInt(ProgressKey(seriesNames[s]), levelProgress[s]);
}
