// What a thug shows each frame: the state's frames, the lean in the air, the health bar, the
// darkening of a burn, the flicker after a blow and the fade after death.
#include <cmath>

#include "enemies/thug.hpp"
#include "rules/fighter.hpp"
#include "rules/numbers.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"

namespace {
float Length(const frame_list& l) { return static_cast<float>(l.size()); }
}  // namespace

void thug::Show(const frame_list& list, float counter) { ShowFrame(thugRenderer.get(), list, counter); }

// Advances and wraps a frame position over a list.
void thug::Cycle(float& counter, float rate, const frame_list& list) {
  counter = CycleFrame(counter, rate, list.size());
}

// A counter of -1 means its one-shot sequence is not playing; both run from 0 at 15 frames a
// second and return to -1 at the end of their list. SlashStrike comes before the step because it
// looks ahead for the crossing of frame 1.
void thug::AdvanceClocks() {
  const float t = dt();
  if (jumpingFrame >= 0) {
    jumpingFrame += t * 15;
    if (jumpingFrame >= Length(animation_jumping)) jumpingFrame = -1;
  }
  if (slashFrame >= 0) {
    SlashStrike();
    slashFrame += t * 15;
    if (slashFrame >= Length(animation_slash)) slashFrame = -1;
  }
  hurtTime -= t;
  recoveryTime -= t;
  flickerTime -= t;
  burnTime -= t;
  if (round_record::gameStarted) jumpAirTime += t;
  ResetSpritePose();
}

void thug::ResetSpritePose() { ResetPose(thugRenderer.get()); }

// animationFrame serves both the running and the idle list, so it restarts at 0 on a change, and
// wasRunning remembers which was shown last. A slash leaves both alone.
void thug::DrawIdle() {
  if (slashFrame >= 0) {
    Show(animation_slash, slashFrame);
  } else if (std::fabs(runSpeed) > 0.5f) {
    if (!wasRunning) animationFrame = 0;
    // Two frames per unit covered; backwards while fleeing.
    Cycle(animationFrame, static_cast<float>(lookBack * flip) * runSpeed * dt() * 2, animation_running);
    Show(animation_running, animationFrame);
    wasRunning = true;
  } else {
    if (wasRunning) animationFrame = 0;
    Cycle(animationFrame, dt() * 10, animation_idle);
    Show(animation_idle, animationFrame);
    wasRunning = false;
  }
}

void thug::DrawFalling() {
  Cycle(animationFrame, dt() * 15, animation_falling);
  if (slashFrame >= 0) Show(animation_fallingSlash, slashFrame);
  else if (jumpingFrame >= 0) Show(animation_jumping, jumpingFrame);
  else Show(animation_falling, animationFrame);
}

// A dead thug stays hurt past the end of hurtTime, as only a living one turns to falling here.
bool thug::DrawHurt() {
  Cycle(animationFrame, dt() * 15, animation_hurt);
  if (hurtTime <= 0 && !isDead) {
    thugState = "falling";
    animationFrame = 0;
    return false;
  }
  Show(animation_hurt, animationFrame);
  return true;
}

void thug::DrawDead() {
  animationFrame = 0;
  Show(animation_dead, 0);
}

void thug::Lean() {
  sprite_view* v = thugRenderer.get();
  if (!v) return;
  // The tilt grows with the sideways push and changes sign in flight: a leap of {2, 12} begins
  // near -4.7 degrees, is level at about 0.48 seconds and then tends to 5.7.
  const float radians = (jumpInitialForce.x / 20) * std::cos(2 / (jumpAirTime - jumpInitialForce.y * kPi / 180 + 1));
  v->transform().SetLocalRotation(radians * 180 / kPi);
}

void thug::UpdateHealthBar() {
  if (health > static_cast<float>(healthMax)) health = static_cast<float>(healthMax);
  // Closes a fifth of the gap each frame: after a drop from 80 to 40 the bar stands at 72, then
  // 65.6.
  healthSmooth += (health - healthSmooth) * 0.2f;
  const float max = static_cast<float>(healthMax);
  if (scene_object* bar = healthBar.get()) bar->transform().SetLocalScale({max > 0 ? healthSmooth / max : 0, 1, 0});
  if (ui_image* fill = healthBarRenderer.get()) {
    // Absolute hit points: yellow at 50, green from 90, red from 10.
    const float h = healthSmooth;
    // A difference plus its absolute value is twice the difference when positive and 0 otherwise,
    // so only one colour fades at a time: at 70, red is 1 - 40/80 = 0.5 and green stays 1.
    fill->color = {1 - (h - 50 + std::fabs(h - 50)) / 80, 1 - (50 - h + std::fabs(50 - h)) / 80, 0, 155.0f / 255};
  }
}

void thug::UpdateTint() {
  const float b = BurnShade(burnTime);
  float a = 1;
  if (isDead) {
    deadTime += dt();
    if (deadTime >= 8) {
      Remove(object());
    } else if (deadTime > 6) {
      const float f = deadTime - 6;
      // The fourth power keeps the picture nearly full at first: 0.94 after one of the two
      // seconds, 0.68 after one and a half.
      a = 1 - f * f * f * f / 16;
    }
  }
  a *= Flicker(flashTime, flickerTime, Is("dead-rolling") || Is("dead-drowning"), dt());
  if (sprite_view* v = thugRenderer.get()) v->color = {b, b, b, a};
}
