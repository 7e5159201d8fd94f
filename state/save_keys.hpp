#pragma once
// The keys of the save record and the names of the signal objects, spelled exactly as they are
// stored or matched. Every place that reads or writes one of them uses these constants, so a typo
// is a compile error rather than a silently empty balance.
#include <string>
#include <string_view>

namespace save_keys {
inline constexpr const char* saveCreated = "saveCreated";  // string "true"
inline constexpr const char* lives = "lives";
inline constexpr const char* extraLives = "extraLives";
inline constexpr const char* ads = "ads";
inline constexpr const char* cash = "cash";
inline constexpr const char* diamonds = "diamonds";
inline constexpr const char* cashToAdd = "cashToAdd";
inline constexpr const char* diamondsToAdd = "diamondsToAdd";
inline constexpr const char* extraLivesToAdd = "extraLivesToAdd";
inline constexpr const char* dailyReward = "dailyReward";
inline constexpr const char* storePage = "storePage";
inline constexpr const char* wasMidGame = "wasMidGame";
// 1 once the hero has jumped and attacked in some level; until then a story level shows the
// controls beside "Touch to Start".
inline constexpr const char* controlsLearned = "controlsLearned";
// Waits stored as five integer keys each: wait + "_" + element ("lifeRegenTime_day").
inline constexpr const char* lifeRegenTime = "lifeRegenTime";
inline constexpr const char* adResetTime = "adResetTime";
inline constexpr const char* rewardCollectTime = "rewardCollectTime";
inline constexpr const char* rewardExpireTime = "rewardExpireTime";
// Power-ups: name + "Count" (owned), "powerup" + slot (equipped, string), "powerup" + slot +
// "ExpireTime_" + element.
inline constexpr const char* countSuffix = "Count";
inline constexpr const char* powerupSlotPrefix = "powerup";
inline constexpr const char* progressSuffix = "_progress";  // series name in lower case, "-" for " "

inline std::string PowerupCount(const std::string& powerupName) { return powerupName + countSuffix; }
}  // namespace save_keys

// Names of signal objects: empty objects parented under their receiver, served once and removed.
namespace signal_names {
// Under the persistent object.
inline constexpr const char* loadLevel = "loadLevel";
inline constexpr const char* loadSplash = "loadSplash";
inline constexpr const char* quitLevel = "quitLevel";
inline constexpr const char* successScene = "successScene";
inline constexpr const char* resetSaveGame = "resetSaveGame";
inline constexpr const char* collectReward = "collectReward";
// Under "Main Camera".
inline constexpr const char* retryLevel = "retryLevel";
// Under the title's "foreground".
inline constexpr const char* playLevel = "playLevel";
inline constexpr const char* playTutorial = "playTutorial";
inline constexpr const char* dailyRewards = "dailyRewards";
// The receiver of the last three.
inline constexpr const char* titleForeground = "foreground";
// A power-up to equip: a signal object under the persistent object, named by the power-up and
// tagged so.
inline constexpr const char* equipTag = "equip";
// Hit signals carry this tag (state/signals.hpp).
inline constexpr const char* hitTag = "hit";
// The one life sound playing at a time (a one-shot copy renamed so).
inline constexpr const char* lifeSound = "lifeSound";
}  // namespace signal_names
