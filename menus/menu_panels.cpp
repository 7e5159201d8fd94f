/*
 * Gives the menu scripts one shared way to read and set panels, scale the canvas and word the
 * waits. A panel's state is nothing but the alpha of its material's tint, so code that fades a
 * panel and code that tests it need no other link. The waits are read from the game_fix behaviour
 * on the persistent object, which is looked up again on each call.
 */
#include "menus/menu_panels.hpp"

#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"
#include "state/save_keys.hpp"

// A panel in mid-fade is neither closed nor fully open: at alpha 0.5 both tests are false.
bool PanelClosed(const material_ptr& m) { return !m || m->tint.a <= 0; }
bool PanelFullyOpen(const material_ptr& m) { return m && m->tint.a >= 1; }

void OpenPanel(const material_ptr& m) {
  if (m) m->tint = color::white();
}
void ClosePanel(const material_ptr& m) {
  if (m) m->tint = color::clear();
}
void SetPanelOpacity(const material_ptr& m, float opacity) {
  if (m) m->tint = {1, 1, 1, opacity};
}

bool LevelPanelsClosed() {
  return PanelClosed(game_fix::storeUI) && PanelClosed(game_fix::powerupsUI) && PanelClosed(game_fix::outOfLivesUI) &&
         PanelClosed(game_fix::purchaseCompleteUI) && PanelClosed(game_fix::adsNotAvailableUI) &&
         PanelClosed(game_fix::maximumAdsUI);
}

void CloseLevelPanels() {
  for (const material_ptr* m : {&game_fix::storeUI, &game_fix::powerupsUI, &game_fix::outOfLivesUI,
                                &game_fix::purchaseCompleteUI, &game_fix::adsNotAvailableUI, &game_fix::maximumAdsUI})
    ClosePanel(*m);
}

// A screen 768 high gives 1.4 and one 1536 high gives 2.8; the width plays no part.
float InterfaceScale() { return float(Engine().screen().height) / 768.0f * 1.4f; }

void ScaleInterface() {
  if (scene_object* canvas = Find("CanvasScreenspace"))
    if (ui_canvas* c = canvas->FindBehaviour<ui_canvas>()) c->scaleFactor = InterfaceScale();
}

namespace {
game_fix* Fix() {
  scene_object* p = game_fix::PersistentObject();
  return p ? p->FindBehaviour<game_fix>() : nullptr;
}
}  // namespace

std::string RunningWaitText(const time_array* target, const std::string& text) {
  const game_fix* fix = Fix();
  // The wait is tested before the text is handed on, so a stale text is dropped as soon as its
  // wait completes.
  if (!fix || !target || fix->isWaitComplete(*target)) return "";
  return text;
}

std::string AdsWaitLine() {
  // With every video left there is nothing to wait for (the refill target is only pushed ahead).
  const bool waiting = Preferences().GetInt(save_keys::ads) < 8;
  const std::string wait = waiting ? RunningWaitText(AdResetTime(), game_fix::adText) : "";
  // An empty wait has two sources, a full allowance or a refill time that has passed or can't be
  // found, and both read as videos being available.
  return wait.empty() ? "More videos are available now." : "More videos available in " + wait;
}

const time_array* LifeRegenTime() {
  const game_fix* fix = Fix();
  return fix ? &fix->lifeRegenTime : nullptr;
}
const time_array* AdResetTime() {
  const game_fix* fix = Fix();
  return fix ? &fix->adResetTime : nullptr;
}
const time_array* PowerupExpireTime(int slot) {
  const game_fix* fix = Fix();
  // Slots run from 0 to 3; others give null, which RunningWaitText turns into an empty text.
  if (!fix || slot < 0 || slot > 3) return nullptr;
  return &fix->powerupExpireTime[static_cast<size_t>(slot)];
}

ui_text* TextNamed(const std::string& name) {
  scene_object* o = Find(name);
  return o ? o->FindBehaviour<ui_text>() : nullptr;
}
ui_image* ImageNamed(const std::string& name) {
  scene_object* o = Find(name);
  return o ? o->FindBehaviour<ui_image>() : nullptr;
}
