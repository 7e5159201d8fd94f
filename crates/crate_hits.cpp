// What strikes a crate: a glass shatter nearby, explosions, hit signals and thrown stars, and how a
// blow is taken.
#include <algorithm>

#include "crates/crate.hpp"
#include "rules/round_record.hpp"
#include "state/one_shot_sound.hpp"
#include "state/game_fix.hpp"
#include "state/signals.hpp"
#include "state/blasts.hpp"
#include "rules/blows.hpp"

void crate::AnswerGlassShatter() {
  if (object().name() != "hit-by-glass") return;
  const int oldId = crateId;
  if (crateType != "glass") {
    // The shatter cracks strong wood and steel into weak wood.
    if (crateId >= 6) crateId = (crateId - 6) % 6;
    hitpoints = std::min(hitpoints, 20.0f);
    SetParameters(false);
  }
  if (crateId != oldId) StartResumable("Shake", Shake());
  object().SetName("crate-" + crateType);
  ShowPicture();
}

void crate::TakeExplosions() {
  const vec2 p = transform().position().xy();
  for (scene_object* blast : FindAllWithTagNear("explosion", p, kBlastRadius)) {
    const float d = Distance(blast->transform().position().xy(), p);
    // Damage accrues frame by frame while the blast lasts.
    if (d < kBlastRadius)
      Hit(static_cast<float>(RoundToInt((kBlastRadius - d) * 100 * game_fix::myDeltaTime)),
          std::string(hurts::explosive));
    if (broken_) return;
  }
}

void crate::ServeHitSignal() {
  // The blows a crate knows by their exact names; someone else's signal is left alone.
  auto kindOf = [](const std::string& name) {
    const blow_kind* b = BlowNamed(name);
    return b && !b->crateHurt.empty() ? b : nullptr;
  };
  scene_object* signal = NextHit(object(), [&](const std::string& name) { return kindOf(name) != nullptr; });
  if (!signal) return;
  const blow_kind& b = *kindOf(signal->name());
  const float damage = b.crateDamage < 0 ? hitpoints : b.crateDamage * damageMultiplyer;
  Remove(signal);
  Hit(damage, std::string(b.crateHurt));  // one a frame
}

void crate::OnContact(scene_object& other) {
  if (broken_) return;
  if (other.HasTag("projectile")) {
    Hit(10 * damageMultiplyer, other.name());
  } else if (other.HasTag("fireball") && crateType == "wood") {
    StartResumable("Burning", Burning());
  }
}

void crate::Hit(float damage, const std::string& type) {
  if (broken_) return;
  const bool forceful = type == hurts::explosive || type == hurts::destroy;
  const bool armoured = crateType == "steel" || crateType == "burning";
  hitpoints -= armoured && !forceful ? 0 : damage;
  if (hitpoints <= 0) {
    Break(!forceful && !round_record::isTutorial, true);
    return;
  }
  if (isShaking || crateType == "burning") return;
  // A steel crate struck by a slash shakes and sounds without losing anything.
  if (damage > 5) PlayOneShot(sound_hit, transform().position());
  StartResumable("Shake", Shake());
}
