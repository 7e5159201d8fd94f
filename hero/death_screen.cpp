// The death screen: the life it costs, the zoom, the heartbeat, then the three lines and the
// panel's fade.
#include "hero/death_texts.hpp"
#include "hero/player.hpp"
#include "rules/round_record.hpp"
#include "state/one_shot_sound.hpp"
#include "platform/io/preferences.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"
#include "state/scene_flow.hpp"
#include "state/save_keys.hpp"

std::string DeathGoalText(int orphans, int orphanGoal, bool startedBossStage) {
  // Each later rule that holds replaces the line before it.
  std::string text = "Well.. at least you saved " + std::to_string(orphans) + " orphans.";
  if (orphans >= orphanGoal) text = "You saved the orphans... but not yourself?";
  // These exact counts come after the goal test on purpose: with a goal of 1 and one orphan saved,
  // this line wins over the goal line.
  if (orphans == 1) text = "Well.. at least you saved 1 orphan.";
  if (orphans == 0) text = "Hello? anyone there?";
  if (startedBossStage) text = "There's too many of them!";
  return text;
}

namespace {
// The result carries its own leading space, so callers join the parts without adding any. Zero or
// less gives an empty string.
std::string Count(int n, const char* one, const char* many) {
  if (n > 1) return " " + std::to_string(n) + many;
  if (n == 1) return one;
  return "";
}

void SetText(const char* objectName, const std::string& text) {
  if (scene_object* o = Find(objectName))
    if (ui_text* t = o->FindBehaviour<ui_text>()) t->text = text;
}
}  // namespace

// For example, 1 and 30 give "You lasted 1 minute and 30 seconds.", while 2 and 0 give "You lasted
// 2 minutes." without the joiner.
std::string DeathTimeText(int minutes, int seconds) {
  if (minutes <= 0 && seconds <= 0) return "The clock didn't even start yet!";
  const std::string joiner = minutes > 0 && seconds > 0 ? " and" : "";
  return "You lasted" + Count(minutes, " 1 minute", " minutes") + joiner + Count(seconds, " 1 second", " seconds") +
         ".";
}

std::string DeathTallyText(int cratesSmashed, int enemiesDefeated) {
  if (cratesSmashed <= 0 && enemiesDefeated <= 0) return "You didn't even break anything!";
  const std::string joiner = cratesSmashed > 0 && enemiesDefeated > 0 ? " and" : "";
  return "You destroyed" + Count(cratesSmashed, " 1 crate", " crates") + joiner +
         Count(enemiesDefeated, " 1 bad guy", " bad guys") + ".";
}

routine player::ShowDeathScreen() {
  // Comes before the first wait, so the life is charged even if the routine does not get to its
  // end.
  SpendLife();

  if (scene_object* panel = Find("lifePanel"))
    if (ui_image* image = panel->FindBehaviour<ui_image>()) image->color = {1, 0, 0, 1};
  // Zoom out after a fall, in on a death in place.
  round_record::targetSize = round_record::fellFromVehicle ? 12.0f : 6.0f;
  PlayOneShot(game_fix::sound_heartbeatDead, position(), 0.6f);
  if (voice* m = game_fix::music.get()) m->Stop();
  if (voice* m = game_fix::music_child.get()) m->Stop();

  co_await wait_seconds(4);

  // Looked up again after the wait, since the earlier pointer may no longer hold. The other voice,
  // music_child, stays stopped.
  if (voice* m = game_fix::music.get()) {
    m->clip = Resources().Sound("soundtrack/main-track");
    m->SetTime(0);
    m->volume = game_fix::musicVolume;
    m->Play();
  }
  // The counters are read now, four seconds after death, so anything counted in between is
  // included.
  SetText("deathGoalProgress",
          DeathGoalText(round_record::orphans, round_record::orphanGoal, round_record::startedBossStage));
  SetText("deathTime", DeathTimeText(round_record::intMinutes, round_record::intSeconds));
  SetText("deathCrates", DeathTallyText(round_record::cratesSmashed, round_record::enemiesDefeated));

  material_ptr panel = Resources().Material("materials/deathScreen");
  // The texts are already in place, so a missing material costs just the fade.
  if (!panel) co_return;
  // Alpha grows by the frame time, about one second from 0 to 1. It starts from whatever the
  // material holds, and one already opaque skips the loop.
  while (panel->tint.a < 1) {
    panel->tint = {1, 1, 1, panel->tint.a + dt()};
    co_await next_frame();
  }
  // The last step can overshoot, say from 0.99 to 1.01, so the tint is set to its exact end value.
  panel->tint = color::white();
}
