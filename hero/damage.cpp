// How the hero is hurt and how it dies: the one damage entry point, the blows others leave under
// it, explosions, burning crates, the road and the water, the health limit and the dead body.
#include <cmath>
#include <string>

#include "hero/player.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/claw_record.hpp"
#include "rules/fighter.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
constexpr float kExplosionRadius = 4.5f;

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

void Colour(const char* objectName, color c) {
  if (scene_object* o = Find(objectName))
    if (ui_image* image = o->GetComponent<ui_image>()) image->color = c;
}

bool HasHealthPowerup() { return Contains(game_fix::activePowerups, "<health_increase>"); }
}  // namespace

void player::PlayerHurt(float damage, const std::string& type) {
  const float before = health;
  if (!round_record::roundOver && !round_record::isTutorial && !round_record::isBonus && recoveryTime <= 0) {
    health -= damage;
    if (Contains(type, "fireball")) {
      flickerTime = 0.8f;  // no recovery: fireballs may hit every frame
    } else {
      recoveryTime = 1.2f;
      flickerTime = 1.2f;
    }
  }
  const bool fire = Contains(type, "burn") || Contains(type, "fireball");
  if (fire) {
    burnTime = 1.2f;
    const vec3 p = position();
    if (before > 0 && health <= 0) ShowIndicator("tender", {p.x, p.y + 2, -8});
  }
  Colour("healthBorder", {1, 0, 0, 1});
  if (Contains(type, "hit")) PlayClip(game_fix::sound_playerHit);
  if (fire) PlayClip(game_fix::sound_playerBurn);
}

void player::TakeExplosions() {
  const vec2 p = position().xy();
  for (scene_object* e : FindAllWithTag("explosion")) {
    const float d = Distance(e->transform().position().xy(), p);
    if (d >= kExplosionRadius) continue;
    // Bypasses PlayerHurt: no sound, no border, no recovery, and it hurts in every level.
    flickerTime = 0.5f;
    health -= static_cast<float>(RoundToInt(dt() * 26 * (kExplosionRadius - d)));
  }
}

void player::TakeHitSignals() {
  for (scene_object* signal : FindAllWithTag("hit")) {
    if (signal->removing() || signal->parent() != &object()) continue;
    const bool slash = NameHas(*signal, "slash");
    const bool fireball = NameHas(*signal, "fireball");
    if (!slash && !fireball) continue;
    if (slash) {
      if (!isDiving && recoveryTime <= 0) {
        Detach();
        if (Is("idle") || Is("dead")) {
          // A standing hero is always knocked upwards.
          const vec3 l = signal->transform().localPosition();
          signal->transform().SetLocalPosition({l.x, std::fabs(l.y), 0});
        }
        const vec3 l = signal->transform().localPosition();
        const float speed = velocity.magnitude(), push = l.magnitude();
        // A fast hero keeps its speed and only changes direction.
        vec3 v = l;
        if (!(speed < push) && push > 0) v = l * (speed / push);
        hurtTime = 0.6f;
        playerState = "hurt";
        Launch(v);
        PlayerHurt(20, "hit");
      }
    } else {
      PlayerHurt(4, "fireball");
      StartRoutine("ClusterIndicators", ClusterIndicators("burn"));
    }
    Destroy(signal);
    break;
  }
}

void player::LandOnBurningCrate(scene_object& crate) {
  surface_bounds r;
  GetSurfaceBounds(crate, r);
  const vec3 s = crate.transform().position();
  const float top = s.y + r.y + r.height / 2;
  if (isDead) {
    AttachPlainly(crate);
    SetPosition({s.x + 0.5f * static_cast<float>(flip), top, position().z});
    playerState = "dead";
    parentPreviousPosition = s;
    jumpCount = 0;
    PlayClip(game_fix::sound_playerLand);
    return;
  }
  hurtTime = 0.6f;
  playerState = "hurt";
  SetY(top);
  velocity = {velocity.x, 12, 0};
  jumpCount = 0;
  PlayerHurt(30, "hit/burn");
  StartRoutine("ClusterIndicators", ClusterIndicators("burn"));
}

void player::BurnUnderfoot() {
  scene_object* p = parentObject();
  hurtTime = 1.0f;
  playerState = "hurt";
  SetY(p->transform().position().y + 1.5f);
  Detach();
  velocity = {velocity.x, 12, 0};
  jumpCount = 0;
  PlayerHurt(30, "hit/burn");
  StartRoutine("ClusterIndicators", ClusterIndicators("burn"));
}

void player::LieOnBurningCrate() {
  scene_object* p = parentObject();
  const box_shape* box = p->GetComponent<box_shape>();
  const float h = box ? box->size().y : 0;
  const vec3 s = p->transform().position();
  SetPosition({s.x + 0.5f * static_cast<float>(flip), s.y - 1.5f + h * p->transform().localScale().y, position().z});
}

void player::FallOnRoad(const raycast_hit& hit) {
  PlayerHurt(0, "hit");
  health = 0;
  const vec3 p = position();
  if (NameHas(*hit.object, "-water")) {
    playerState = "dead-drowning";
    PlayClip(game_fix::sound_playerDrown);
    ShowIndicator("shipwrecked", {p.x, p.y + 2, -8});
  } else {
    playerState = "dead-rolling";
    ShowIndicator("roadkill", {p.x, p.y + 2, -8});
  }
  SetY(hit.point.y - 1);
  round_record::fellFromVehicle = true;
  if (!isDead) Die();
  PlayClip(game_fix::sound_hitWood);
  isDiving = false;
}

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

void player::Die() {
  const vec3 p = position();
  ShowIndicator("death", {p.x, p.y + 2, -7});
  isDead = true;
  round_record::roundOver = true;
  claw_record::droppingCrates = false;  // the claws stop bringing crates
  StartRoutine("ShowDeathScreen", ShowDeathScreen());
}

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
  const float l = round_record::vehicleSpeed / 1.8f;
  velocity = {RoadRelativeSpeed(velocity.x, round_record::vehicleSpeed, dt()), 0, 0};
  SetPosition(position() + velocity * dt());
  sprite_view* view = playerRenderer.get();
  if (velocity.x > -0.3f * round_record::vehicleSpeed) {
    // Rolls like a wheel of radius 1.5 about its middle.
    Show(animation_flipping, 0);
    rollDegree += (l + velocity.x) * dt() * 180 / 4.712389f;
    RotateSpriteAbout(rollDegree, 2);
  } else {
    const bool lying = view && view->sprite && Contains(view->sprite->path, "dead");
    if (!lying) SetY(position().y + 1);
    Show(animation_dead, 0);
  }
}

void player::MoveDeadDrowning() {
  animationFrame += dt() * 15;
  const float n = static_cast<float>(animation_hurt.size());
  while (n > 0 && animationFrame >= n) animationFrame -= n;
  velocity.x = RoadRelativeSpeed(velocity.x, round_record::vehicleSpeed, dt());
  velocity.y = (velocity.y + 4) * 0.95f - 4;  // settles to sinking at 4 a second
  SetPosition(position() + velocity * dt());
  Show(animation_hurt, animationFrame);
}
