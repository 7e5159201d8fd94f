/*
 * Turns a click into a menu action by matching parts of the parent's name and then the button's
 * own name. OnClick offers the click to one handler per kind of panel; a handler returns false
 * while its panel is not ready, and a true result plays the click sound, in several handlers even
 * for a name without an action. Handlers send signals for other objects to act on, or open, close
 * and fade the panels held by title_script and game_fix. Purchases go through FindProduct and Buy,
 * which work on the saved preferences.
 */
#include "menus/button.hpp"

#include "state/one_shot_sound.hpp"
#include "menus/menu_panels.hpp"
#include "menus/title_script.hpp"
#include "menus/ui_maintainance.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"
#include "state/save_keys.hpp"
#include "state/save_record.hpp"
#include "state/signals.hpp"

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Either kind of life is enough to play; without one the callers open the out-of-lives panel
// instead.
bool HasLives() {
  preferences& p = Preferences();
  return p.GetInt(save_keys::extraLives) > 0 || p.GetInt(save_keys::lives) > 0;
}

// When the receiver is not in the scene the signal is dropped silently.
void SignalUnder(const std::string& receiver, const std::string& name) {
  if (scene_object* r = Find(receiver)) SendSignal(*r, name);
}

void CloseAllPanels() {
  ClosePanel(title_script::profileUI);
  ClosePanel(title_script::creditsUI);
  CloseLevelPanels();
}
}  // namespace

void button::SetUp() { buttonRenderer = object().FindBehaviour<ui_image>(); }

void button::PlaySound() { PlayOneShot(game_fix::sound_hitWood, transform().position()); }

void button::OnClick() {
  const scene_object* parentObject = object().parent();
  // Without a parent the string is empty and matches no panel, so the click does nothing.
  const std::string parent = parentObject ? parentObject->name() : "";
  const std::string name = object().name();
  // Each context that applies runs; they are told apart by the panel the button sits in.
  if (Contains(parent, "death") && DeathPanel(name)) PlaySound();
  if (Contains(parent, "success") && SuccessPanel(name)) PlaySound();
  if (Contains(parent, "title") && TitleMenu(name)) PlaySound();
  if (PanelButton(name, parent)) PlaySound();
  if (Contains(parent, "rewards") && RewardsPanel(name)) PlaySound();
  if (Contains(parent, "erase-save") && EraseSave(name)) PlaySound();
  if (Contains(parent, "sPage") && StorePage(name)) PlaySound();
  if (Contains(parent, "powerupPanel") && PowerupPanel(name)) PlaySound();
}

bool button::DeathPanel(const std::string& name) {
  // The death panel fades in: its buttons wait until they are fully shown.
  const ui_image* image = buttonRenderer.get();
  // The opacity comes from the material if the image has one, otherwise from its colour; a button
  // without an image counts as fully shown.
  const float shown = !image ? 1 : image->material ? image->material->tint.a : image->color.a;
  if (shown < 1 || !LevelPanelsClosed()) return false;
  if (name == "buttonRetry") {
    if (HasLives()) SignalUnder("Main Camera", signal_names::retryLevel);
    else ::OpenPanel(game_fix::outOfLivesUI);
  } else if (name == "buttonStore") {
    ::OpenPanel(game_fix::storeUI);
  } else if (name == "buttonPowerups") {
    ::OpenPanel(game_fix::powerupsUI);
  } else if (name == "buttonQuit") {
    SignalUnder("Main Camera", signal_names::quitLevel);
  }
  return true;
}

bool button::SuccessPanel(const std::string& name) {
  // Nothing until the summary's fade-in has finished.
  scene_object* foreground = Find("foreground");
  // Without a foreground object or its sprite there is no fade to wait for.
  const sprite_view* cover = foreground ? foreground->FindBehaviour<sprite_view>() : nullptr;
  if ((cover && cover->color.a > 0) || !LevelPanelsClosed()) return false;
  if (name == "buttonNextLevel") {
    if (HasLives()) SendGameSignal(signal_names::loadSplash);
    else ::OpenPanel(game_fix::outOfLivesUI);
  } else if (name == "buttonStore") {
    ::OpenPanel(game_fix::storeUI);
  } else if (name == "buttonPowerups") {
    ::OpenPanel(game_fix::powerupsUI);
  } else if (name == "buttonQuit") {
    SendGameSignal(signal_names::quitLevel);
  }
  return true;
}

bool button::TitleMenu(const std::string& name) {
  // An open panel blocks the title buttons behind it. The rewards panel is tested here too, so it
  // has to be closed before play can start.
  if (!title_script::menuReady || !PanelClosed(title_script::profileUI) || !PanelClosed(title_script::creditsUI) ||
      !PanelClosed(title_script::rewardsUI) || !LevelPanelsClosed())
    return false;
  if (name == "buttonPlay") {
    if (HasLives()) SignalUnder("foreground", signal_names::playLevel);
    else ::OpenPanel(game_fix::outOfLivesUI);
  } else if (name == "buttonTutorial") {
    SignalUnder("foreground", signal_names::playTutorial);
  } else if (name == "buttonQuit") {
    Quit();
  } else if (name == "buttonProfile") {
    ::OpenPanel(title_script::profileUI);
  } else if (name == "buttonCredits") {
    ::OpenPanel(title_script::creditsUI);
  } else if (name == "buttonStore") {
    ::OpenPanel(game_fix::storeUI);
  } else if (name == "buttonPowerups") {
    ::OpenPanel(game_fix::powerupsUI);
  }
  return true;
}

void button::Quit() {
  // Save the record as it stands, write it to disk, then leave at the end of this frame.
  if (scene_object* persistent = game_fix::PersistentObject())
    if (game_fix* fix = persistent->FindBehaviour<game_fix>()) fix->SavePrefs();
  Preferences().Flush();
  Engine().Quit();
}

bool button::PanelButton(const std::string& name, const std::string& parent) {
  // The parent's name and the open state must belong to the same panel. It is enough that the
  // panel is not closed, where StorePage asks for a fully open one.
  const bool open = (Contains(parent, "profile") && !PanelClosed(title_script::profileUI)) ||
                    (Contains(parent, "credits") && !PanelClosed(title_script::creditsUI)) ||
                    (Contains(parent, "store") && !PanelClosed(game_fix::storeUI)) ||
                    (Contains(parent, "powerups") && !PanelClosed(game_fix::powerupsUI)) ||
                    (Contains(parent, "out-of-lives") && !PanelClosed(game_fix::outOfLivesUI)) ||
                    (Contains(parent, "purchase-complete") && !PanelClosed(game_fix::purchaseCompleteUI)) ||
                    (Contains(parent, "ads-not-available") && !PanelClosed(game_fix::adsNotAvailableUI)) ||
                    (Contains(parent, "maximum-ads") && !PanelClosed(game_fix::maximumAdsUI) &&
                     PanelClosed(title_script::eraseSaveAUI) && PanelClosed(title_script::eraseSaveBUI));
  if (!open) return false;
  preferences& p = Preferences();
  const int page = p.GetInt(save_keys::storePage);
  if (name == "buttonClose") {
    CloseAllPanels();
    // Hides the confirmations of earlier purchases, so that the next one shows only its own.
    if (Contains(parent, "purchase-complete"))
      for (object_ref& product : ui_maintainance::purchaseCompleteProducts)
        if (product) product->SetEnabled(false);
  } else if (name == "buttonErase") {
    StartResumable("EraseGameTransitionA", EraseGameTransitionA());
  } else if (name == "buttonStore") {
    // The page is stored before the store opens: 0 from this button, 1 from buttonBuyPowerups.
    p.SetInt(save_keys::storePage, 0);
    ::OpenPanel(game_fix::storeUI);
    ClosePanel(game_fix::outOfLivesUI);
  } else if (name == "buttonBuyPowerups") {
    p.SetInt(save_keys::storePage, 1);
    ::OpenPanel(game_fix::storeUI);
    ClosePanel(game_fix::powerupsUI);
  } else if (name == "buttonStoreNext") {
    // The pages are 0 and 1: from 0 this goes to 1, from 1 back to 0. buttonStorePrev gives the
    // same two results by wrapping the other way.
    p.SetInt(save_keys::storePage, page < 1 ? page + 1 : 0);
  } else if (name == "buttonStorePrev") {
    p.SetInt(save_keys::storePage, page < 1 ? 1 : page - 1);
  }
  return true;
}

bool button::RewardsPanel(const std::string& name) {
  if (!title_script::rewardsUI || title_script::rewardsUI->tint.a != 1) return false;
  if (name == "buttonClose") {
    // With a reward waiting, the close button sends the collect signal and leaves the panel alone;
    // it closes the panel here only when there is nothing to collect.
    if (game_fix::canCollectReward) SendGameSignal(signal_names::collectReward);
    else ClosePanel(title_script::rewardsUI);
  }
  return true;
}

bool button::EraseSave(const std::string& name) {
  // Erasing takes two confirmations. Yes on the first closes it and fades in the second, and only
  // Yes there sends the reset signal. Each one answers only when fully open, so a quick second
  // click cannot confirm both.
  if (PanelFullyOpen(title_script::eraseSaveAUI)) {
    if (name != "buttonYes" && name != "buttonNo") return false;
    ClosePanel(title_script::eraseSaveAUI);
    if (name == "buttonYes") StartResumable("EraseGameTransitionB", EraseGameTransitionB());
    return true;
  }
  if (PanelFullyOpen(title_script::eraseSaveBUI)) {
    if (name == "buttonYes") {
      SendGameSignal(signal_names::resetSaveGame);
      PlayOneShot(game_fix::sound_doorClose, transform().position());
      ClosePanel(title_script::profileUI);
      ClosePanel(title_script::eraseSaveBUI);
    } else if (name == "buttonNo") {
      ClosePanel(title_script::eraseSaveBUI);
    } else {
      return false;
    }
    return true;
  }
  return false;
}

bool button::StorePage(const std::string& name) {
  if (!PanelFullyOpen(game_fix::storeUI)) return false;
  // A name that is no product skips the purchase and just closes the store.
  if (FindProduct(name)) {
    if (Buy(name)) {
      ::OpenPanel(game_fix::purchaseCompleteUI);
      // Cannot be null, since the same name was found above.
      const store_product& product = *FindProduct(name);
      // For loot_magnet, whose entry has no confirmation, this gives complete-loot_magnet.
      const std::string shown = product.confirmation ? product.confirmation : "complete-" + name;
      for (object_ref& o : ui_maintainance::purchaseCompleteProducts)
        if (o && o->name() == shown) {
          o->SetEnabled(true);
          break;
        }
    } else {
      LogLine("insufficient funds");
    }
  }
  ClosePanel(game_fix::storeUI);
  return true;
}

bool button::PowerupPanel(const std::string& name) {
  if (!game_fix::powerupsUI || game_fix::powerupsUI->tint.a != 1) return false;
  // The button's own name serves as the signal's name, and the tag marks the signal as an equip
  // request.
  if (scene_object* signal = SendGameSignal(name)) signal->SetTag("equip");
  return true;
}

// Both erase-save confirmations fade in the same way over half a second, each with its panel.
routine button::FadeInPanel(material_ptr panel) {
  ClosePanel(panel);
  float t = 0;
  for (;;) {
    // At 0.02 seconds a frame t grows by 0.04, so the fade takes about 25 frames. The min keeps
    // the last step from passing full opacity.
    t = std::min(t + 2 * game_fix::myDeltaTime, 1.0f);
    SetPanelOpacity(panel, t);
    co_await next_frame();
    if (t >= 1) break;
  }
}

// Not a coroutine itself: it hands on the routine that FadeInPanel makes.
routine button::EraseGameTransitionA() { return FadeInPanel(title_script::eraseSaveAUI); }

routine button::EraseGameTransitionB() { return FadeInPanel(title_script::eraseSaveBUI); }

namespace {
// The x3 packs spell out their key so that they add to the same counter as the single item; with
// null, healing_increase_x3 would be counted under its own name. A pack gives 3 for 10 diamonds,
// the price of two singles.
constexpr store_product kProducts[] = {
    {"3_lives_diamonds", 5, save_keys::extraLivesToAdd, 3, "complete-3_lives"},
    {"10_lives_diamonds", 10, save_keys::extraLivesToAdd, 10, "complete-10_lives"},
    {"healing_increase", 5, nullptr, 1, nullptr},
    {"loot_magnet", 5, nullptr, 1, nullptr},
    {"healing_increase_x3", 10, "healing_increaseCount", 3, nullptr},
    {"loot_magnet_x3", 10, "loot_magnetCount", 3, nullptr},
    {"health_increase", 10, nullptr, 1, nullptr},
    {"damage_increase", 10, nullptr, 1, nullptr},
};
}  // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// freed.
const store_product* FindProduct(const std::string& name) {
  for (const store_product& p : kProducts)
    if (name == p.name) return &p;
  return nullptr;
}

bool Buy(const std::string& name) {
  const store_product* product = FindProduct(name);
  if (!product) return false;
  preferences& p = Preferences();
  const int diamonds = p.GetInt(save_keys::diamonds);
  // Checked before the first write, so a refusal changes nothing. For healing_increase_x3 at 10
  // diamonds, 12 leaves 2 and adds 3 to the counter, exactly 10 is enough, and 9 is refused.
  if (diamonds < product->price) return false;
  p.SetInt(save_keys::diamonds, diamonds - product->price);
  const std::string key = product->key ? product->key : save_keys::PowerupCount(name);
  p.SetInt(key, AddClamped(p.GetInt(key), product->amount));
  return true;
}
