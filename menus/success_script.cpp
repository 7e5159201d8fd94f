/*
 * Fills in the success screen once and then keeps only its scale and ads line up to date. SetUp
 * copies the finished round's static results, has them worded, and writes them to whichever texts
 * the scene contains. The cover fades on its own routine meanwhile.
 */
#include "menus/success_script.hpp"

#include "menus/menu_panels.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/io/preferences.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/save_keys.hpp"

level_results success_script::LastResults() {
  level_results r;
  r.isTutorial = round_record::isTutorial;
  r.isBonus = round_record::isBonus;
  r.coinsCollected = round_record::coinsCollected;
  r.diamondsCollected = round_record::diamondsCollected;
  r.intMinutes = round_record::intMinutes;
  r.intSeconds = round_record::intSeconds;
  r.cratesSmashed = round_record::cratesSmashed;
  r.enemiesDefeated = round_record::enemiesDefeated;
  return r;
}

void success_script::SetUp() {
  ScaleInterface();
  ui_text* goal = TextNamed("deathGoalProgress");
  ui_text* time = TextNamed("deathTime");
  ui_text* crates = TextNamed("deathCrates");
  scene_object* musicObject = Find("music");
  const voice* music = musicObject ? musicObject->FindBehaviour<voice>() : nullptr;
  // This line is set first because the worded one below may replace it. An ordinary level leaves
  // goalProgress empty, so there the line chosen by the silent music stays.
  if (goal && music && !music->playing()) goal->text = "You saved the orphans... but not yourself!";
  const success_texts words = WordResults(LastResults());
  if (goal && !words.goalProgress.empty()) goal->text = words.goalProgress;
  if (time) time->text = words.time;
  if (crates) crates->text = words.crates;
  adsTimeText = TextNamed("adsTime");
  StartResumable("FadeIn", FadeIn());
}

void success_script::FrameStep() {
  ScaleInterface();
  // Refreshed each frame because the wait counts down and may end while the screen is up.
  if (adsTimeText) adsTimeText->text = AdsWaitLine();
}

routine success_script::FadeIn() {
  sprite_view* cover = object().FindBehaviour<sprite_view>();
  if (!cover) co_return;
  cover->color = color::black();
  while (cover->color.a > 0) {
    // One unit of alpha a second makes this fade last about a second.
    cover->color.a -= game_fix::myDeltaTime;
    co_await next_frame();
  }
  // The last step usually overshoots below zero; this leaves the cover exactly clear.
  cover->color = color::clear();
}
