/*
 * Applies damage, burns, blasts, knock-back and road motion to a fighter, and works out its look.
 * fighter_vitals is passed by value but holds references, so writes land in the caller's own
 * fields. Hurt sets the recovery, flicker and burn clocks, while TakeExplosions goes through
 * TakeBlast, which touches only health and flicker. Nothing here counts those clocks down;
 * BurnShade and Flicker turn the time left into shade and opacity.
 */
#include "rules/fighter.hpp"

#include <cmath>

#include "rules/numbers.hpp"
#include "rules/road.hpp"
#include "state/blasts.hpp"
#include "state/surfaces.hpp"

namespace {
// An empty part must not match: find would report it at 0, and the unused hitSoundWords slots
// would then always play the hit sound.
bool Has(std::string_view s, std::string_view part) { return !part.empty() && s.find(part) != std::string_view::npos; }
}  // namespace

hurt_effects Hurt(const fighter_kind& kind, fighter_vitals v, float damage, std::string_view type, bool canLoseHealth) {
  const float before = v.health;
  if (canLoseHealth && v.recoveryTime <= 0) {
    v.health -= damage;
    if (Has(type, hurts::fireball)) {
      v.flickerTime = 0.8f;  // no recovery: fireballs may hit every frame
    } else {
      if (kind.recoverAfterEveryBlow || Has(type, blows::heavy)) v.recoveryTime = 1.2f;
      v.flickerTime = 1.2f;
    }
  }
  hurt_effects e;
  const bool fire = Has(type, hurts::burn) || Has(type, hurts::fireball);
  if (fire) {
    v.burnTime = 1.2f;
    e.finishedByFire = before > 0 && v.health <= 0;
  }
  for (std::string_view word : kind.hitSoundWords) e.hitSound = e.hitSound || Has(type, word);
  e.burnSound = fire;
  return e;
}

bool TakeBlast(fighter_vitals v, float distance, float dt) {
  if (distance >= kBlastRadius) return false;
  v.flickerTime = 0.5f;
  // At dt 0.02, a fighter 5 inside the radius loses 3 (2.6 rounded); 0.9 inside gives 0.468, so it
  // flickers but loses nothing.
  v.health -= static_cast<float>(RoundToInt(dt * 26 * (kBlastRadius - distance)));
  return true;
}

void TakeExplosions(const fighter_kind& kind, fighter_vitals v, vec2 at, float dt) {
  if (kind.explosionsWaitOutRecovery && v.recoveryTime > 0) return;
  for (scene_object* e : AllTagged("explosion")) TakeBlast(v, Distance(e->transform().position().xy(), at), dt);
}

vec3 KnockBack(vec3 push, vec3 velocity, bool standing) {
  if (standing) push = {push.x, std::fabs(push.y), 0};
  const float speed = velocity.magnitude(), length = push.magnitude();
  // A push of (3, 4) on a fighter moving at 10 becomes (6, 8); one slower than 5 takes the push as
  // it is.
  if (!(speed < length) && length > 0) return push * (speed / length);
  return push;
}

road_fall FallOnto(const scene_object& road) {
  if (NameHas(road, "-water")) return {"dead-drowning", "shipwrecked", true};
  return {"dead-rolling", "roadkill", false};
}

float RoadRelativeSpeed(float vx, float vehicleSpeed, float dt) {
  const float l = vehicleSpeed / kRoadSpeedRatio;
  if (!(l > 0)) return 0;
  const float u = vx + l;
  // On the size of u: a body thrown backwards faster than the road slows down too, rather than
  // speeding up until the step turns it round.
  return u / (1 + 4 * dt * std::fabs(u) / l) - l;
}

road_roll RollOnRoad(float vx, float vehicleSpeed, float dt) {
  const float l = vehicleSpeed / kRoadSpeedRatio;
  road_roll r{RoadRelativeSpeed(vx, vehicleSpeed, dt), false, 0};
  r.rolling = r.vx > -0.3f * vehicleSpeed;
  if (r.rolling) r.turn = (l + r.vx) * dt * 180 / kWheelCircumference;
  return r;
}

vec3 DrownStep(vec3 velocity, float vehicleSpeed, float dt) {
  return {RoadRelativeSpeed(velocity.x, vehicleSpeed, dt), SinkingSpeed(velocity.y), velocity.z};
}

void ShowFrame(sprite_view* view, const frame_list& list, float counter) {
  // Written as !(counter >= 0) so that NaN is refused too, before the cast to size_t.
  if (!view || list.empty() || !(counter >= 0)) return;
  const size_t i = static_cast<size_t>(counter);
  if (i < list.size() && list[i]) view->sprite = list[i];
}

float CycleFrame(float counter, float step, size_t frames) {
  counter += step;
  const float n = static_cast<float>(frames);
  // With no frames the loops below could never end. With 3 frames, 3.5 wraps to 0.5 and -0.25 to
  // 2.75.
  if (n <= 0) return counter;
  while (counter >= n) counter -= n;
  while (counter < 0) counter += n;
  return counter;
}

void ResetPose(sprite_view* view) {
  if (!view) return;
  view->transform().SetPositionInParent({0, 0, view->transform().positionInParent().z});
  view->transform().SetLocalRotation(0);
}

float BurnShade(float burnTime) {
  // Gives 0 as the burn starts (1.2 left), about 0.22 halfway and close to 0.75 at the end.
  return burnTime > 0 ? 0.75f - 0.75f * std::cos((1.2f - burnTime) * kPi / 2.4f) : 1.0f;
}

float Flicker(float& flashTime, float flickerTime, bool carried, float dt) {
  if (flickerTime > 0 && !carried) {
    flashTime += dt;
    return 0.85f * std::cos(40 * flashTime) + 0.15f;
  }
  // Restarting the clock makes the next flicker begin near full opacity.
  flashTime = 0;
  return 1;
}

void ShowIndicator(const std::string& name, vec3 at) {
  if (scene_object* copy = CopyTemplate(Resources().Template("prefabs/indicator"), at)) copy->SetName(name);
}

// The name is taken by value because the routine outlives the call; self is only a reference, read
// again after each wait.
routine ClusterIndicators(scene_object& self, std::string name) {
  for (int i = 0; i < 5; ++i) {
    if (i > 0) co_await wait_seconds(0.1);
    const vec3 p = self.transform().position();
    ShowIndicator(name, {p.x + Random().FloatBetween(-1.0f, 1.0f), p.y + 2, -8});
  }
}

std::vector<scene_object*> EveryFighter() { return AllTagged(kFighterTag); }

bool IsFighter(const scene_object& o) { return o.HasTag(kFighterTag); }

bool IsLiveFighter(const scene_object& o) { return IsFighter(o) && !NameHas(o, "crate") && !NameHas(o, "dead"); }
