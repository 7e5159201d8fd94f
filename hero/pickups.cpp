// What the hero does for the pick-ups it touches and for its part of the display: the health
// bar, the task panel and the bursts of floating icons.
#include <algorithm>
#include <cmath>

#include "hero/player.hpp"
#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/fighter.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/save_keys.hpp"
#include "state/save_record.hpp"
#include "state/surfaces.hpp"

namespace {
void Colour(const char* objectName, color c) {
  if (scene_object* o = Find(objectName))
    if (ui_image* image = o->FindBehaviour<ui_image>()) image->color = c;
}

float Plus(float v) { return std::max(0.0f, v); }
}  // namespace

void player::OnContact(scene_object& other) {
  if (!other.HasTag("loot")) return;
  if (NameHas(other, "health") && !isDead) {
    const bool healing = game_fix::activePowerups.find("<healing_increase>") != std::string::npos;
    health += healing ? 37.5f : 25.0f;  // the limit is applied by the next frame step
    Colour("healthBorder", {0, 1, 0, 1});
    StartResumable("ClusterIndicators", ClusterIndicators("health"));
  }
  if (NameHas(other, "coin")) {
    // Written at once, not at the end of the level.
    preferences& prefs = Preferences();
    prefs.SetInt(save_keys::cash, AddClamped(prefs.GetInt(save_keys::cash), 1));
    Colour("cashPanel", {1, 1, 1, 1});
    StartResumable("ClusterIndicators", ClusterIndicators("coin"));
    ++round_record::coinsCollected;
  }
  if (NameHas(other, "diamond")) {
    preferences& prefs = Preferences();
    prefs.SetInt(save_keys::diamonds, AddClamped(prefs.GetInt(save_keys::diamonds), 1));
    const vec3 p = position();
    ShowIndicator("diamond", {p.x, p.y + 2, -8});
    ++round_record::diamondsCollected;
  }
  Remove(other);
}

void player::ShowTask(const std::string& taskString) {
  round_record::taskPanelActive = true;
  round_record::taskPanelAlpha = 0;
  if (scene_object* o = Find("taskText"))
    if (ui_text* t = o->FindBehaviour<ui_text>()) t->text = taskString;
}

void player::HideTask() { round_record::taskPanelActive = false; }

routine player::HideTaskAfter3() {
  co_await wait_seconds(3);
  HideTask();
}

routine player::ClusterIndicators(std::string indicatorName) {
  return ::ClusterIndicators(object(), std::move(indicatorName));
}

void player::UpdateHealthBar() {
  if (ui_text* text = healthBarText.get()) {
    const int rounded = RoundToInt(healthMax);
    if (healthMax > 100) text->text = "+" + std::to_string(rounded - 100) + "%";
    else if (healthMax < 100) text->text = "-" + std::to_string(100 - rounded) + "%";
  }
  healthSmooth += (health - healthSmooth) * 0.2f;  // a fixed fraction per frame
  if (scene_object* bar = healthBar.get())
    bar->transform().SetLocalScale({healthMax > 0 ? healthSmooth / healthMax : 0, 1, 0});
  ui_image* image = healthBarRenderer.get();
  if (!image) return;
  const float s = healthSmooth;
  if (healthMax > 100 && health > 0.6f * healthMax) {
    // The boosted top of the bar shades from green at 60 % to cyan at full.
    const float t = (s - 0.6f * healthMax) / (0.4f * healthMax) * 50;
    image->color = {0, 1 - Plus(t - 50) / 50, 1 - Plus(50 - t) / 50, (0.6f * t + 155) / 255};
  } else {
    image->color = {1 - Plus(s - 50) / 50, 1 - Plus(50 - s) / 50, 0, 155.0f / 255};
  }
}
