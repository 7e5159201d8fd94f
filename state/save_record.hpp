#pragma once
#include <string>
#include <vector>

#include "platform/io/preferences.hpp"
#include "state/wall_clock_waits.hpp"

class preferences;

// Keys of the save record that more than one place spells.
std::string TimeKey(const std::string& wait, const std::string& element);  // "adResetTime_" + "day"
std::string PowerupSlotKey(int slot);                                      // "powerup2"
std::string PowerupExpireKey(int slot, const std::string& element);        // "powerup2ExpireTime_day"

// One time array to and from its five keys.
time_array ReadTimeArray(const preferences& p, const std::string& wait, const std::array<std::string, 5>& elements);
void WriteTimeArray(preferences& p, const std::string& wait, const std::array<std::string, 5>& elements,
                    const time_array& t);

// A run that ended inside a level costs a life at the next start (an extra life when the lives
// are spent, nothing when both are).
void ApplyStartupPenalty(preferences& p);
// One life spent on a lost or abandoned level: "lives" − 1, else "extraLives" − 1, and the level
// no longer counts as under way ("wasMidGame" 0).
void SpendLife(preferences& p);

// value + amount, held to the int range: a damaged save's huge balance must not wrap round.
int AddClamped(int value, long long amount);

constexpr int kMaxExtraLives = 10000;

// The record a reset writes, with "saveCreated": every key and its start value.
preference_map FreshRecord();

// Judges a record read from disk before the game trusts it (set with preferences::SetRecordCheck):
// it must say it was created by the game, hold every key of the fresh record (the game's writer
// always writes them all, so a missing one is damage), and every key the game knows must hold its
// type (an int key stored as text reads 0, a wrong-typed saveCreated resets the game). Values are
// held to the game's own rules (extra lives 0 .. kMaxExtraLives). Keys the game does not know pass.
bool CheckSaveRecord(preference_map& values, const std::vector<std::string>& mistyped, std::string& why);

// Keys a version of the game adds to the fresh record after saves exist without them: a record
// lacking one gets its start value instead of being damaged, and `why` says so for the store's
// one line (the check passes with a note): "controlsLearned".
const std::vector<std::string>& KeysAddedLater();
// The check against a given list of such keys.
bool CheckSaveRecordWith(preference_map& values, const std::vector<std::string>& mistyped, std::string& why,
                         const std::vector<std::string>& addedLater);
