// What strikes a crate: a glass shatter nearby, explosions, hit signals and thrown stars, and how a
// blow is taken.
#include <algorithm>

#include "crates/crate.hpp"
#include "crates/level_fields.hpp"
#include "state/one_shot_sound.hpp"
#include "state/game_fix.hpp"
#include "state/signals.hpp"

void crate::AnswerGlassShatter() {
  if (object().name() != "hit-by-glass") return;
  const int oldId = crateId;
  if (crateType != "glass") {
    // The shatter cracks strong wood and steel into weak wood.
    if (crateId >= 6) crateId = (crateId - 6) % 6;
    hitpoints = std::min(hitpoints, 20.0f);
    SetParameters(false);
  }
  if (crateId != oldId) StartRoutine("Shake", Shake());
  object().SetName("crate-" + crateType);
  ShowPicture();
}

void crate::TakeExplosions() {
  const vec2 p = transform().position().xy();
  for (scene_object* blast : FindAllWithTagNear("explosion", p, kBlastRadius)) {
    const float d = Distance(blast->transform().position().xy(), p);
    // Damage accrues frame by frame while the blast lasts.
    if (d < kBlastRadius) Hit(static_cast<float>(RoundToInt((kBlastRadius - d) * 100 * game_fix::myDeltaTime)), "explosive");
    if (broken_) return;
  }
}

void crate::ServeHitSignal() {
  for (scene_object* signal : HitsUnder(object())) {
    const std::string& name = signal->name();
    float damage = 0;
    std::string type;
    if (name == "slash") {
      damage = 10 * damageMultiplyer, type = "slash";
    } else if (name == "slash-heavy") {
      damage = 30 * damageMultiplyer, type = "slash";
    } else if (name == "destroy") {
      damage = hitpoints, type = "destroy";
    } else {
      continue;  // someone else's signal: left alone
    }
    Destroy(signal);
    Hit(damage, type);
    return;  // one a frame
  }
}

void crate::OnContact(scene_object& other) {
  if (broken_) return;
  if (other.HasTag("projectile")) {
    Hit(10 * damageMultiplyer, other.name());
  } else if (other.HasTag("fireball") && crateType == "wood") {
    StartRoutine("Burning", Burning());
  }
}

void crate::Hit(float damage, const std::string& type) {
  if (broken_) return;
  const bool forceful = type == "explosive" || type == "destroy";
  const bool armoured = crateType == "steel" || crateType == "burning";
  hitpoints -= armoured && !forceful ? 0 : damage;
  if (hitpoints <= 0) {
    Break(!forceful && !game_control::isTutorial, true);
    return;
  }
  if (isShaking || crateType == "burning") return;
  // A steel crate struck by a slash shakes and sounds without losing anything.
  if (damage > 5) PlayOneShot(sound_hit, transform().position());
  StartRoutine("Shake", Shake());
}
