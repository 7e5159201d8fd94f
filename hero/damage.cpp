// How the hero is hurt and how it dies: the one damage entry point, the blows others leave under
// it, explosions, burning crates, the road and the water, the health limit and the dead body.
#include <cmath>
#include <string>

#include "hero/player.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/blows.hpp"
#include "rules/claw_record.hpp"
#include "rules/fighter.hpp"
#include "rules/road.hpp"
#include "rules/round_record.hpp"
#include "state/blasts.hpp"
#include "state/signals.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// Does nothing when the object is absent or carries no ui_image, so a scene without the health
// border can still take blows.
void Colour(const char* objectName, color c) {
  if (scene_object* o = Find(objectName))
    if (ui_image* image = o->FindBehaviour<ui_image>()) image->color = c;
}

bool HasHealthPowerup() { return Contains(game_fix::activePowerups, "<health_increase>"); }
}  // namespace

// PlayerHurt and TakeExplosions hand this bundle on and store nothing back themselves. The order
// of the values must match the members of fighter_vitals.
fighter_vitals player::Vitals() { return {health, recoveryTime, flickerTime, burnTime}; }

void player::PlayerHurt(float damage, std::string_view type) {
  // Passed on rather than returned on: when it is false, Hurt still runs, and the border and any
  // sounds it asks for still follow.
  const bool canLoseHealth = !round_record::roundOver && !round_record::isTutorial && !round_record::isBonus;
  const hurt_effects e = Hurt(kHeroFighter, Vitals(), damage, type, canLoseHealth);
  const vec3 p = position();
  if (e.finishedByFire) ShowIndicator("tender", {p.x, p.y + 2, -8});
  Colour("healthBorder", {1, 0, 0, 1});
  if (e.hitSound) PlayClip(game_fix::sound_playerHit);
  if (e.burnSound) PlayClip(game_fix::sound_playerBurn);
}

void player::TakeExplosions() {
  // Bypasses PlayerHurt: no sound, no border, no recovery, and it hurts in every level.
  ::TakeExplosions(kHeroFighter, Vitals(), position().xy(), dt());
}

// Handles at most one signal per call, and a name that matches slash is treated as a slash first.
void player::TakeHitSignals() {
  // A thug's slash or a fireball; other signals are left alone.
  scene_object* signal = NextHit(object(), [](const std::string& name) {
    return NameContains(name, blows::slash) || NameContains(name, blows::fireball);
  });
  if (!signal) return;
  if (NameContains(signal->name(), blows::slash)) {
    // A diving or recovering hero shrugs the slash off, yet the signal is still used up below.
    if (!isDiving && recoveryTime <= 0) {
      // MoveHurt applies velocity and gravity only to a hero without a parent, so one still
      // attached would cling instead of being thrown.
      Detach();
      // Worked out before playerState becomes "hurt", because the last argument asks about the
      // state at the moment of the blow.
      const vec3 v = KnockBack(signal->transform().positionInParent(), velocity, Is("idle") || Is("dead"));
      hurtTime = 0.6f;
      playerState = "hurt";
      Launch(v);
      PlayerHurt(20, hurts::hit);
    }
  } else {
    PlayerHurt(4, hurts::fireball);
    StartResumable("ClusterIndicators", ClusterIndicators("burn"));
  }
  Remove(signal);
}

// TouchSurface comes here before attaching the hero. A dead body is attached and stays lying,
// while a living hero is bounced off and remains without a parent.
void player::LandOnBurningCrate(scene_object& crate) {
  surface_bounds r;
  GetSurfaceBounds(crate, r);
  const vec3 s = crate.transform().position();
  const float top = s.y + r.y + r.height / 2;
  if (isDead) {
    AttachPlainly(crate);
    SetPosition({s.x + 0.5f * static_cast<float>(flip), top, position().z});
    playerState = "dead";
    // MeasureSurfaceVelocity takes the next difference from this point; a stale one would show up
    // as a burst of surface speed.
    parentPreviousPosition = s;
    jumpCount = 0;
    PlayClip(game_fix::sound_playerLand);
    return;
  }
  hurtTime = 0.6f;
  playerState = "hurt";
  SetY(top);
  // Under the gravity of 20 in motion.cpp, a rise of 12 peaks after 0.6 seconds, about 3.6 units
  // up, just as hurtTime runs out.
  velocity = {velocity.x, 12, 0};
  jumpCount = 0;
  PlayerHurt(30, hurts::hitAndBurn);
  StartResumable("ClusterIndicators", ClusterIndicators("burn"));
}

// The hero must have a parent when this is called, since p is used unchecked. The height is read
// from it before Detach.
void player::BurnUnderfoot() {
  scene_object* p = parentObject();
  hurtTime = 1.0f;
  playerState = "hurt";
  SetY(p->transform().position().y + 1.5f);
  Detach();
  velocity = {velocity.x, 12, 0};
  jumpCount = 0;
  PlayerHurt(30, hurts::hitAndBurn);
  StartResumable("ClusterIndicators", ClusterIndicators("burn"));
}

void player::LieOnBurningCrate() {
  scene_object* p = parentObject();
  const box_shape* box = p->FindBehaviour<box_shape>();
  // Without a box the height counts as 0. With a box 3 high, scale 1 and the crate at y = 0, the
  // body lies at y = 1.5.
  const float h = box ? box->size().y : 0;
  const vec3 s = p->transform().position();
  SetPosition({s.x + 0.5f * static_cast<float>(flip), s.y - 1.5f + h * p->transform().localScale().y, position().z});
}

void player::FallOnRoad(const raycast_hit& hit) {
  PlayerHurt(0, hurts::hit);
  // Set directly because PlayerHurt may be barred from taking health; the road kills in tutorial
  // and bonus levels too.
  health = 0;
  const vec3 p = position();
  const road_fall fall = FallOnto(*hit.object);
  playerState = fall.state;
  if (fall.drownSound) PlayClip(game_fix::sound_playerDrown);
  ShowIndicator(fall.indicator, {p.x, p.y + 2, -8});
  SetY(hit.point.y - 1);
  // Must come before Die, as ShowDeathScreen picks its zoom from this flag ahead of its first
  // wait.
  round_record::fellFromVehicle = true;
  if (!isDead) Die();
  PlayClip(game_fix::sound_hitWood);
  isDiving = false;
}

// PlayerHurt does not call Die, so ordinary damage turns into death here. If the powerup ends at
// 110 health, the surplus is cut to 100.
void player::LimitHealth() {
  healthMax = HasHealthPowerup() ? 120.0f : 100.0f;
  if (health > healthMax) {
    health = healthMax;
  } else if (health <= 0) {
    health = 0;
    if (!isDead) Die();
  }
  healthSmooth = Clamp(healthSmooth, 0, healthMax);
}

// Has no guard of its own: callers test isDead first, or the death screen, which costs a life,
// would be requested again.
void player::Die() {
  const vec3 p = position();
  ShowIndicator("death", {p.x, p.y + 2, -7});
  isDead = true;
  round_record::roundOver = true;
  claw_record::droppingCrates = false;  // the claws stop bringing crates
  StartResumable("ShowDeathScreen", ShowDeathScreen());
}

// Die leaves playerState alone, and this maps the living states onto those of a body. MoveHurt
// does not return a dead hero to "falling", so a body in the air stays "hurt" until it lands.
void player::CorrectDeadState() {
  if (!isDead) return;
  if (Is("falling")) {
    playerState = "hurt";
  } else if (Is("wall-run")) {
    playerState = "hurt";
    Launch({0, 0, 0});
  } else if (Is("idle")) {
    playerState = "dead";
  }
}

void player::MoveDeadRolling() {
  const road_roll roll = RollOnRoad(velocity.x, round_record::vehicleSpeed, dt());
  velocity = {roll.vx, 0, 0};
  SetPosition(position() + velocity * dt());
  sprite_view* view = playerRenderer.get();
  if (roll.rolling) {
    // Rolls like a wheel of radius 1.5 about its middle.
    Show(animation_flipping, 0);
    // RotateSpriteAbout turns from the sprite's present pose, so passing the running total fits
    // only a pose that was reset since the last frame.
    rollDegree += roll.turn;
    RotateSpriteAbout(rollDegree, 2);
  } else {
    // Read before Show changes the frame: a body already shown lying is not lifted by another
    // unit.
    const bool lying = view && view->sprite && Contains(view->sprite->path, "dead");
    if (!lying) SetY(position().y + 1);
    Show(animation_dead, 0);
  }
}

void player::MoveDeadDrowning() {
  Cycle(15, animation_hurt);
  velocity = DrownStep(velocity, round_record::vehicleSpeed, dt());
  SetPosition(position() + velocity * dt());
  Show(animation_hurt, animationFrame);
}
