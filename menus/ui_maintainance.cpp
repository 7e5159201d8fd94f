/*
 * Keeps the interface of the title and level scenes in step with the saved numbers and the panel
 * materials. SetUp gathers references once, by object name or tag, and FrameStep then rewrites
 * what they show from preferences and game_fix, so other code changes only the data. The context
 * string decides which parts exist: the profile, credits, rewards and erase panels belong to the
 * title, the panel slots to a level. References may be empty, so each use is guarded.
 */
#include "menus/ui_maintainance.hpp"

#include "menus/menu_panels.hpp"
#include "menus/title_script.hpp"
#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"
#include "state/save_keys.hpp"
#include "state/save_record.hpp"

namespace {
constexpr const char* kPowerupIcons = "objects/powerup-icons/";

void CollectUnder(scene_object& o, const std::string& part, std::vector<object_ref>& out) {
  for (transform* c : o.transform().children()) {
    scene_object& child = c->object();
    // The part may stand anywhere in the name. The search goes on below a match, and the starting
    // object itself is not tested.
    if (child.name().find(part) != std::string::npos) out.emplace_back(&child);
    CollectUnder(child, part, out);
  }
}

void CollectButtons(scene_object& o, std::vector<component_ref<ui_button>>& out) {
  for (transform* c : o.transform().children()) {
    // Buttons are collected at every depth below the object, but not on it.
    if (ui_button* b = c->object().FindBehaviour<ui_button>()) out.emplace_back(b);
    CollectButtons(c->object(), out);
  }
}

std::vector<component_ref<ui_button>> ButtonsTagged(const std::string& tag) {
  std::vector<component_ref<ui_button>> out;
  for (scene_object* o : AllTagged(tag))
    if (ui_button* b = o->FindBehaviour<ui_button>()) out.emplace_back(b);
  return out;
}

void ShowBy(const object_ref& panel, const material_ptr& m) {
  // A panel is enabled as soon as its alpha is above zero, so it is already there while it fades
  // in.
  if (panel) panel->SetEnabled(!PanelClosed(m));
}

void SetText(const component_ref<ui_text>& t, const std::string& s) {
  if (t) t->text = s;
}
}  // namespace

// A saved value other than 1 falls back to page 0, which keeps the result a valid index for the
// two pages and their titles.
int ui_maintainance::ShownStorePage(int saved) { return saved == 1 ? 1 : 0; }

void ui_maintainance::SetUp() {
  const bool title = context == "title", level = context == "level";
  if (title) {
    profileUIobj = Find("profileUI");
    creditsUIobj = Find("creditsUI");
    rewardsUIobj = Find("rewardsUI");
    eraseSaveAUIobj = Find("erase-save-aUI");
    eraseSaveBUIobj = Find("erase-save-bUI");
    pProgress = TextNamed("profileProgress");
    pCashText = TextNamed("pcashText");
    pDiamondsText = TextNamed("pdiamondsText");
    pLifeText = TextNamed("plifeText");
    pExtraLifeText = TextNamed("pextraLifeText");
  }
  tCashText = TextNamed("tcashText");
  tDiamondsText = TextNamed("tdiamondsText");
  tLifeText = TextNamed("tlifeText");
  tExtraLifeText = TextNamed("textraLifeText");
  storeUIobj = Find("storeUI");
  powerupsUIobj = Find("powerupsUI");
  outOfLivesUIobj = Find("out-of-livesUI");
  purchaseCompleteUIobj = Find("purchase-completeUI");
  adsNotAvailableUIobj = Find("ads-not-availableUI");
  maximumAdsUIobj = Find("maximum-adsUI");
  for (size_t i = 0; i < 2; ++i) {
    storePages[i] = Find("sPage" + std::to_string(i));
    storePageIndicators[i] = ImageNamed("ind_sPage" + std::to_string(i));
  }
  storeTitle = TextNamed("storeTitle");
  outOfLivesTime = TextNamed("outOfLivesTime");

  powerupCounts.clear();
  powerupCountCircles.clear();
  for (scene_object* o : AllTagged("item-count"))
    if (ui_text* t = o->FindBehaviour<ui_text>()) {
      // Both lists grow together, so index i means the same item in each; the circle is the parent
      // of the count's text.
      powerupCounts.emplace_back(t);
      powerupCountCircles.emplace_back(o->parent());
    }
  getFor5Diamonds = ButtonsTagged("get-for-5-diamonds");
  getFor10Diamonds = ButtonsTagged("get-for-10-diamonds");
  powerupButtons.clear();
  if (scene_object* panel = Find("powerupPanel")) CollectButtons(*panel, powerupButtons);
  for (size_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    powerupSlots[i] = Find("powerupSlot" + n);
    powerupSlotIcons[i] = Find("slotIcon" + n);
    // The icon object is kept for showing and hiding, its image for changing the sprite.
    powerupSlotImage[i] = powerupSlotIcons[i] ? powerupSlotIcons[i]->FindBehaviour<ui_image>() : nullptr;
    powerupSlotTime[i] = TextNamed("slotTime" + n);
    if (level) {
      panelSlots[i] = Find("powerupPanelSlot" + n);
      panelSlotImage[i] = ImageNamed("PanelSlotIcon" + n);
      panelSlotTime[i] = TextNamed("PanelSlotTime" + n);
    }
  }

  // The panel materials are static and not tied to this object, so they are closed here; otherwise
  // a panel left open earlier would show in the first frame.
  CloseLevelPanels();
  purchaseCompleteProducts.clear();
  if (purchaseCompleteUIobj) CollectUnder(*purchaseCompleteUIobj, "complete-", purchaseCompleteProducts);
  // Every product's message starts hidden, so the purchase panel shows none until one is enabled.
  for (object_ref& o : purchaseCompleteProducts)
    if (o) o->SetEnabled(false);
}

void ui_maintainance::FrameStep() {
  ShowPanels();
  ShowStorePage();
  ShowCounts();
  ShowPrices();
  ShowBalances();
  std::string equipped;
  bool slotFree = false;
  // This must run before ShowPowerupButtons, which needs both results: the names already equipped
  // and whether a slot is free.
  ShowSlots(equipped, slotFree);
  if (context == "level") ShowPanelSlots();
  ShowPowerupButtons(equipped, slotFree);
}

void ui_maintainance::ShowPanels() {
  if (context == "title") {
    ShowBy(profileUIobj, title_script::profileUI);
    ShowBy(creditsUIobj, title_script::creditsUI);
    ShowBy(rewardsUIobj, title_script::rewardsUI);
    // Panel A stays up behind panel B.
    if (eraseSaveAUIobj)
      eraseSaveAUIobj->SetEnabled(!PanelClosed(title_script::eraseSaveAUI) || !PanelClosed(title_script::eraseSaveBUI));
    ShowBy(eraseSaveBUIobj, title_script::eraseSaveBUI);
  }
  ShowBy(storeUIobj, game_fix::storeUI);
  ShowBy(powerupsUIobj, game_fix::powerupsUI);
  ShowBy(outOfLivesUIobj, game_fix::outOfLivesUI);
  ShowBy(purchaseCompleteUIobj, game_fix::purchaseCompleteUI);
  ShowBy(adsNotAvailableUIobj, game_fix::adsNotAvailableUI);
  ShowBy(maximumAdsUIobj, game_fix::maximumAdsUI);
}

void ui_maintainance::ShowStorePage() {
  const int page = ShownStorePage(Preferences().GetInt(save_keys::storePage));
  for (size_t i = 0; i < 2; ++i) {
    const bool shown = static_cast<int>(i) == page;
    if (storePages[i]) storePages[i]->SetEnabled(shown);
    // The first colour marks the page in view, the second the other page.
    if (storePageIndicators[i]) storePageIndicators[i]->color = game_fix::pageIndicatorColors[shown ? 0 : 1];
  }
  SetText(storeTitle, storeTitles[static_cast<size_t>(page)]);
}

void ui_maintainance::ShowCounts() {
  preferences& p = Preferences();
  for (size_t i = 0; i < powerupCounts.size(); ++i) {
    ui_text* t = powerupCounts[i].get();
    if (!t) continue;
    // The text object's own name is the preference key, so renaming it in the scene changes which
    // count is read.
    const int count = p.GetInt(t->object().name());
    t->text = std::to_string(count);
    if (i < powerupCountCircles.size() && powerupCountCircles[i]) powerupCountCircles[i]->SetEnabled(count > 0);
  }
}

void ui_maintainance::ShowPrices() {
  const int diamonds = Preferences().GetInt(save_keys::diamonds);
  for (auto& b : getFor5Diamonds)
    if (b) b->interactable = diamonds > 4;
  for (auto& b : getFor10Diamonds)
    if (b) b->interactable = diamonds > 9;
}

void ui_maintainance::ShowBalances() {
  preferences& p = Preferences();
  const int lives = p.GetInt(save_keys::lives);
  SetText(tCashText, std::to_string(p.GetInt(save_keys::cash)));
  SetText(tDiamondsText, std::to_string(p.GetInt(save_keys::diamonds)));
  SetText(tLifeText, std::to_string(lives));
  SetText(tExtraLifeText, std::to_string(p.GetInt(save_keys::extraLives)));
  // Lives below full come back one at a time: say when the next one is due.
  const std::string wait = lives < 5 ? RunningWaitText(LifeRegenTime(), game_fix::lifeText) : "";
  // With five lives or more, or once the wait has passed, the line is left blank.
  SetText(outOfLivesTime, wait.empty() ? "" : "Next life in " + wait);
  if (context != "title") return;
  // The second entry is read, so the list must hold at least two; a shorter one leaves the number
  // blank.
  const std::string number = game_fix::levelNumber.size() > 1 ? game_fix::levelNumber[1] : "";
  SetText(pProgress, "Current Level - " + number);
  // The same numbers as the counters (written from the record: a scene may leave a counter out).
  SetText(pCashText, std::to_string(p.GetInt(save_keys::cash)));
  SetText(pDiamondsText, std::to_string(p.GetInt(save_keys::diamonds)));
  SetText(pLifeText, std::to_string(lives));
  SetText(pExtraLifeText, std::to_string(p.GetInt(save_keys::extraLives)));
}

void ui_maintainance::ShowSlots(std::string& equipped, bool& slotFree) {
  preferences& p = Preferences();
  // The outer two slots are always blank here; only the middle ones show entries.
  for (int slot : {0, 3}) {
    if (powerupSlotIcons[static_cast<size_t>(slot)]) powerupSlotIcons[static_cast<size_t>(slot)]->SetEnabled(false);
    SetText(powerupSlotTime[static_cast<size_t>(slot)], "");
  }
  // Slots 1 and 2 show the first two equipped entries.
  for (int entry = 0; entry < 2; ++entry) {
    // Entry 0 goes to slot 1 and entry 1 to slot 2, while the expiry time and text are still
    // looked up by entry.
    const size_t slot = static_cast<size_t>(entry + 1);
    const std::string name = p.GetString(PowerupSlotKey(entry));
    if (name.empty()) {
      if (powerupSlotIcons[slot]) powerupSlotIcons[slot]->SetEnabled(false);
      SetText(powerupSlotTime[slot], "");
      // Only ever set to true here, so the caller must pass it in as false.
      slotFree = true;
      continue;
    }
    if (powerupSlotIcons[slot]) powerupSlotIcons[slot]->SetEnabled(true);
    if (powerupSlotImage[slot]) powerupSlotImage[slot]->sprite = Resources().Sprite(kPowerupIcons + name);
    SetText(powerupSlotTime[slot],
            RunningWaitText(PowerupExpireTime(entry), game_fix::powerupText[static_cast<size_t>(entry)]));
    // The brackets make the later search match whole names: "<speed>" is not found in
    // "<speed-up>", though the bare word would be.
    equipped += "<" + name + ">";
  }
}

void ui_maintainance::ShowPanelSlots() {
  preferences& p = Preferences();
  for (size_t k = 0; k < panelSlots.size(); ++k) {
    // All slots are cleared first, since the loop below touches only as many as there are entries.
    if (panelSlots[k]) panelSlots[k]->SetEnabled(false);
    SetText(panelSlotTime[k], "");
  }
  // The shown slots close up in order, so slot k's time is that of the entry it shows.
  size_t next = 0;
  for (int j = 0; j < 4; ++j) {
    // With entries 0 and 2 filled, panel slots 0 and 1 are shown, and slot 1 carries the time of
    // entry 2. next never exceeds j, so it stays within the four slots.
    const std::string name = p.GetString(PowerupSlotKey(j));
    if (name.empty()) continue;
    if (panelSlots[next]) panelSlots[next]->SetEnabled(true);
    if (panelSlotImage[next]) panelSlotImage[next]->sprite = Resources().Sprite(kPowerupIcons + name);
    SetText(panelSlotTime[next], RunningWaitText(PowerupExpireTime(j), game_fix::powerupText[static_cast<size_t>(j)]));
    ++next;
  }
}

void ui_maintainance::ShowPowerupButtons(const std::string& equipped, bool slotFree) {
  preferences& p = Preferences();
  for (auto& b : powerupButtons) {
    if (!b) continue;
    const std::string& name = b->object().name();
    const bool isEquipped = equipped.find("<" + name + ">") != std::string::npos;
    // A button works only if its power-up isn't equipped yet, one of the first two entries is
    // empty and at least one is owned. The button object's name serves both as the equipped name
    // and as the source of the count's key.
    b->interactable = !isEquipped && slotFree && p.GetInt(save_keys::PowerupCount(name)) >= 1;
  }
}
