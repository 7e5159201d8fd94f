#pragma once
// The rules the hero and the thug share as fighters. Each keeps its own fields and its own frame
// step and applies these to its fields; where the two differ the difference is a row of
// `fighter_kind`, so tests can check every rule case by case, free of any scene.
#include <array>
#include <string>
#include <string_view>

#include "platform/api.hpp"
#include "platform/draw/sprite_view.hpp"
#include "rules/blows.hpp"

// ---- What differs between the fighters ----
struct fighter_kind {
  // Whether every blow but a fireball starts the recovery time (the hero), or only a heavy one
  // (a thug: light blows may land one after another).
  bool recoverAfterEveryBlow;
  // The words of a hurt type that play the hit sound ("hit/burn" plays both sounds).
  std::array<std::string_view, 3> hitSoundWords;
  // Whether explosions wait out the recovery time.
  bool explosionsWaitOutRecovery;
};
inline constexpr fighter_kind kHeroFighter{true, {hurts::hit, {}, {}}, false};
inline constexpr fighter_kind kThugFighter{false, {hurts::hit, blows::projectile, blows::slash}, true};

// A fighter's own health and damage clocks, borrowed for one rule.
struct fighter_vitals {
  float& health;
  float& recoveryTime;
  float& flickerTime;
  float& burnTime;
};

// ---- Being hurt ----
// What the fighter shows and plays after a hurt, in this order: the "tender" indicator, the red
// health border (always), the hit sound, the burn sound.
struct hurt_effects {
  bool finishedByFire = false;  // fire took health from above 0 to 0 or less
  bool hitSound = false;
  bool burnSound = false;
};
// `damage` of `type` ("hit", "hit/burn", "fireball", "slash-heavy", ...). No health is lost while
// recovering, nor when `canLoseHealth` is false (the hero in the tutorial, the bonus level and after
// the round); the burn and the feedback come all the same.
hurt_effects Hurt(const fighter_kind& kind, fighter_vitals v, float damage, std::string_view type,
                  bool canLoseHealth = true);

// One explosion `distance` away, for one frame of `dt`: within the blast radius it flickers the
// fighter and takes dt × 26 × (radius − distance), rounded to the nearest integer (halves to even),
// bypassing Hurt. False when it is out of reach.
bool TakeBlast(fighter_vitals v, float distance, float dt);
// Every explosion of the scene on a fighter at `at`.
void TakeExplosions(const fighter_kind& kind, fighter_vitals v, vec2 at, float dt);

// The velocity a blow with knock-back `push` gives a fighter moving at `velocity`. A standing
// fighter ("idle" or "dead") is never knocked downwards; a fast one keeps its speed and only
// changes direction.
vec3 KnockBack(vec3 push, vec3 velocity, bool standing);

// ---- The road and the water ----
struct road_fall {
  const char* state;      // "dead-rolling" or "dead-drowning"
  const char* indicator;  // "roadkill" or "shipwrecked"
  bool drownSound;
};
// A fighter falling onto `road` (a "border-road" object): the water when its name has "-water".
road_fall FallOnto(const scene_object& road);

// A body lying on the road or in the water, carried by the vehicles at `vehicleSpeed`: its speed
// relative to the road u = vx + l (l = vehicleSpeed / 1.8) decays as u / (1 + 4 dt |u| / l), so it
// comes to rest on the road (vx tends to -l) whichever way it was thrown. With the vehicles at
// rest there is no road speed to settle to and the body stays put.
float RoadRelativeSpeed(float vx, float vehicleSpeed, float dt);
// One frame of a dead body on the road: its new speed, and while it is still faster than 0.3 of
// the vehicles' speed backwards, the degrees it rolls (a wheel of circumference 4.712389).
struct road_roll {
  float vx;
  bool rolling;
  float turn;  // degrees added to rollDegree while rolling
};
road_roll RollOnRoad(float vx, float vehicleSpeed, float dt);
// One frame of a dead body in the water: carried back like the road, sinking.
vec3 DrownStep(vec3 velocity, float vehicleSpeed, float dt);

// ---- The look ----
// Shows frame ⌊counter⌋ of `list` on `view`; nothing for a negative counter, a frame past the end or
// a missing picture.
void ShowFrame(sprite_view* view, const frame_list& list, float counter);
// `counter` advanced by `step` and wrapped into [0, frames) either way; unchanged past the step
// when there are no frames.
float CycleFrame(float counter, float step, size_t frames);
// The sprite child back at the fighter's origin, unturned, before this frame's pose.
void ResetPose(sprite_view* view);
// The darkening after a burn: 1 when not burning, down to 0 and back over 1.2 s.
float BurnShade(float burnTime);
// The opacity factor of the flicker after a hit; 1 (and the flash clock reset) when not
// flickering or when lying carried by the road or the water.
float Flicker(float& flashTime, float flickerTime, bool carried, float dt);

// A floating indicator (the template "prefabs/indicator") named `name` at `at`.
void ShowIndicator(const std::string& name, vec3 at);
// Five indicators named `name`, 0.1 s apart (the first at once), each 2 above `self` as it is then
// and scattered up to 1 sideways.
routine ClusterIndicators(scene_object& self, std::string name);

// ---- Which fighters are there ----
// The tag every thug carries, alive, dead or in its crate.
inline constexpr const char* kFighterTag = "thug";
// Every fighter of the scene but the hero, whatever its state.
std::vector<scene_object*> EveryFighter();
bool IsFighter(const scene_object& o);
// A fighter a blow can reach: out of its crate (no "crate" in its name) and not dying ("dead").
bool IsLiveFighter(const scene_object& o);
