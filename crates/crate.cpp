#include "crates/crate.hpp"

#include "rules/round_record.hpp"
#include "state/game_fix.hpp"

// The frame of a crate, in its fixed order: motion first, then what struck it.
void crate::FrameStep() {
  if (broken_) return;
  AssignToClaw();
  scene_object* parent = object().parent();
  if (round_record::isBonus && parent) bonusHasLanded = true;

  if (parent && (parent->HasTag("claw") || parent->name() == "lift-front")) {
    ClawRelease();
    ForkliftDelivery();
  } else if (parent && parent->HasTag("crate")) {
    // Stacked: it rides the crate under it.
  } else {
    MoveFree();
  }
  if (RemoveAtEdge()) return;

  AnswerGlassShatter();
  TakeExplosions();
  if (broken_) return;
  damageMultiplyer = game_fix::activePowerups.find("<damage_increase>") != std::string::npos ? 1.5f : 1.0f;
  ServeHitSignal();
}
