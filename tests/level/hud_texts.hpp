#pragma once
// The texts the display tests draw, each with the longest words it shows in play, and the save
// record they are drawn with.
#include <string>

#include "platform/io/preferences.hpp"

namespace hud_test {

// One row a text: the screen it is on and the words it is shown with.
struct text_row {
  const char* screen;  // "death", "success" or "display"
  const char* name;
  const char* words;
};

// Other looks add their own rows.
inline const text_row kTexts[] = {
    {"death", "deathTitle", "Game Over"},
    {"death", "deathGoalProgress", "You saved the orphans... but not yourself?"},
    {"death", "deathTime", "You lasted 12 minutes and 59 seconds."},
    {"death", "deathCrates", "You destroyed 128 crates and 64 bad guys."},
    {"death", "adsTime", "More videos available in 11h 59m 59s"},
    {"success", "successTitle", "Level Complete!"},
    {"success", "deathGoalProgress", "You saved the orphans... but not yourself!"},
    {"success", "deathTime", "In just 12 minutes and 59 seconds!"},
    {"success", "deathCrates", "You destroyed 128 crates and 64 bad guys."},
    {"success", "buttonNextLevelLabel", "Next Level"},
    {"display", "timeText", "Time: 59:59"},
    {"display", "goalText", "40 / 40"},
    {"display", "cashText", "99999"},
    {"display", "diamondsText", "9999"},
    {"display", "lifeText", "29m 59s"},
    {"display", "extraLifeText", "99"},
    {"display", "healthText", "+20%"},
    {"display", "PanelSlotTime0", "59m 59s"},
    {"display", "PanelSlotTime3", "59m 59s"},
    {"display", "taskText", "Swipe down while in the air to dive attack"},
    {"display", "levelName", "Level 120 - Freight Train"},
    {"display", "controlsHint", "Swipe to jump \u00b7 Tap to attack"},
    // The labels on the buttons, each on its own screen or panel ("panel/name" where a name recurs).
    {"title", "buttonPlayLabel", "Play"},
    {"title", "buttonTutorialLabel", "Tutorial"},
    {"title", "buttonProfileLabel", "Profile"},
    {"title", "buttonCreditsLabel", "Credits"},
    {"title", "titleMenu/buttonStoreLabel", "Store"},
    {"title", "buttonPowerupsLabel", "Power-ups"},
    {"profileUI", "buttonEraseLabel", "Erase Save"},
    {"erase-save-aUI", "erase-save-aUI/buttonYesLabel", "Yes"},
    {"erase-save-aUI", "erase-save-aUI/buttonNoLabel", "No"},
    {"storeUI", "10_lives_diamonds/productName", "10 Extra Lives"},
    {"storeUI", "10_lives_diamonds/price", "10"},
    {"powerupsUI", "buttonBuyPowerupsLabel", "Buy More"},
    {"powerupsUI", "loot_magnetCount", "99"},
    {"out-of-livesUI", "out-of-livesUI/buttonStoreLabel", "Get Lives"},
    {"purchase-completeUI", "purchase-completeUI/buttonCloseLabel", "OK"},
    {"maximum-adsUI", "maximum-adsUI/buttonCloseLabel", "OK"},
    {"pause", "pauseTitle", "Paused"},
    {"pause", "pauseResume-label", "Resume"},
    {"pause", "pauseQuit-label", "Quit"},
};

// Four power-ups equipped for the next hour, so that every slot of the display shows; no lives
// but an extra one, so that the wait for the next life shows over the empty hearts.
inline void EquipFour(preferences& p) {
  p.SetString("saveCreated", "true");
  p.SetInt("lives", 0);
  p.SetInt("extraLives", 1);
  // The next life half an hour away (a wait already over gives a life back at once).
  for (const char* wait : {"lifeRegenTime", "adResetTime"}) {
    const std::string w = wait;
    p.SetInt(w + "_year", 2026);
    p.SetInt(w + "_day", 60);
    p.SetInt(w + "_hour", 12);
    p.SetInt(w + "_minute", 30);
  }
  const char* names[] = {"loot_magnet", "damage_increase", "healing_increase", "health_increase"};
  for (int slot = 0; slot < 4; ++slot) {
    const std::string k = "powerup" + std::to_string(slot);
    p.SetString(k, names[slot]);
    p.SetInt(k + "ExpireTime_year", 2026);
    p.SetInt(k + "ExpireTime_day", 60);
    p.SetInt(k + "ExpireTime_hour", 12);
    p.SetInt(k + "ExpireTime_minute", 59);
  }
}

}  // namespace hud_test
