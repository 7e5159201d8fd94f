// How a thug strikes the hero, how it is hurt (blows, stars, fireballs, explosions, crates on the
// head, squeezes, burning crates, the road and the water) and how it dies and is counted.
#include <cmath>
#include <limits>

#include "enemies/thug.hpp"
#include "rules/rays.hpp"
#include "rules/blows.hpp"
#include "rules/fighter.hpp"
#include "rules/numbers.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/signals.hpp"
#include "state/surfaces.hpp"

namespace {
constexpr float kStrikeHeight = 2;
bool Has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// The thugs' floor finder: the first surface straight down from the top of the field.
bool FloorBelow(float x, float& y) {
  // Only borders, crates, containers and doors count, so anything else in the way is passed
  // through. When nothing is met, y is left untouched and the result is false.
  const auto h = FirstHit({x, round_record::ceilingHeight}, {0, -1}, std::numeric_limits<float>::infinity(),
                          [](const raycast_hit& hit) {
                            const scene_object* o = hit.object;
                            return o && (NameHas(*o, "border") || o->HasTag("crate") ||
                                         o->HasTag("storage-container") || o->HasTag("door"));
                          });
  if (h) y = h->point.y;
  return h.has_value();
}
}  // namespace

fighter_vitals thug::Vitals() { return {health, recoveryTime, flickerTime, burnTime}; }

// The shared Hurt rule works from this thug's vitals, and what it returns only picks the indicator
// and sounds. Death is not handled here: CheckDeath acts on health at or below zero.
void thug::ThugHurt(float damage, std::string_view type) {
  const hurt_effects e = Hurt(kThugFighter, Vitals(), damage, type);
  if (e.finishedByFire) ShowIndicator("tender", {pos().x, pos().y + 2, -8});
  if (ui_image* border = healthBorderRenderer.get()) border->color = {1, 0, 0, 1};
  if (e.hitSound) PlayClip(game_fix::sound_playerHit);
  if (e.burnSound) PlayClip(game_fix::sound_playerBurn);
}

routine thug::ClusterIndicators(std::string indicatorName) {
  return ::ClusterIndicators(object(), std::move(indicatorName));
}

void thug::SlashStrike() {
  // Strikes once, in the frame that carries slashFrame past 1, so the rate must match the one in
  // AdvanceClocks and the call must come before the counter moves. With dt at 0.02 the step is
  // 0.3, and the blow falls when slashFrame is 0.9. A thug still hurt at that moment loses its
  // blow.
  if (!(slashFrame < 1 && hurtTime <= 0 && slashFrame + 15 * dt() >= 1)) return;
  const float facing = static_cast<float>(lookBack * flip);
  const vec3 p = pos();
  // Chest high: at 2.5 the ray would only graze the top of a hero standing level with the thug,
  // and miss one standing a hair lower (two trailers swaying out of step).
  for (const raycast_hit& h : RayHits({CentreX(), p.y + kStrikeHeight}, {facing, 0}, 4)) {
    if (!h.object || !h.object->HasTag("Player")) continue;
    SendHit(*h.object, std::string(blows::slash), {3 * facing, 3, 0});  // away from the thug and upwards
    if (scene_object* fx = CopyTemplate(Resources().Template("prefabs/slash-effect"), {p.x, p.y + 1.5f, p.z})) {
      // Facing right gives 0 degrees and facing left 180, which turns the picture upside down;
      // mirrorY below rights it for a mirrored thug.
      fx->transform().SetRotation((1 - facing) * 90);
      fx->SetName("slash-effect");
      const sprite_view* mine = thugRenderer.get();
      if (sprite_view* v = fx->FindBehaviourInTree<sprite_view>()) v->mirrorY = mine && mine->mirrorX;
    }
  }
}

// The ray runs from 0.1 to 3 above the thug's position. A crate met there puts the thug 1.5 above
// the crate's own position, thrown upwards and hurt, so the idle steps that follow in the frame
// are skipped.
void thug::CrateOnHead() {
  const vec3 p = pos();
  for (const raycast_hit& h : RayHits({CentreX(), p.y + 0.1f}, {0, 1}, 2.9f)) {
    if (!h.object || !h.object->HasTag("crate")) continue;
    Detach();
    hurtTime = 0.6f;
    thugState = "hurt";
    velocity = {0, 8, 0};
    jumpInitialForce = velocity;
    jumpAirTime = 0;
    const vec3 c = h.object->transform().position();
    SetPos({c.x, c.y + 1.5f, pos().z});
    ThugHurt(40, hurts::hit);
  }
}

// Both rays start 1.5 up and reach 0.9 to either side, and each must meet a crate. The same crate
// found both ways, as when the thug stands inside it, is no squeeze.
void thug::Squeeze() {
  const vec3 p = pos();
  auto firstCrate = [&](float dir) -> scene_object* {
    const auto h = FirstHit({p.x, p.y + 1.5f}, {dir, 0}, 0.9f,
                            [](const raycast_hit& hit) { return hit.object && hit.object->HasTag("crate"); });
    return h ? h->object : nullptr;
  };
  scene_object* left = firstCrate(-1);
  scene_object* right = firstCrate(1);
  if (!left || !right || left == right) return;
  if (!Is("falling")) {
    float y = 0;
    if (FloorBelow(p.x, y)) SetY(y);
  }
  hurtTime = 0.6f;
  thugState = "hurt";
  velocity = {0, 12, 0};
  jumpInitialForce = velocity;
  jumpAirTime = 0;
  ThugHurt(40, hurts::hit);
}

// FrameStep calls this for an idle thug whose parent has "burning" in its name. Turning "hurt"
// keeps the 40 damage from being dealt again while that state lasts.
void thug::BurnOnSurface() {
  scene_object* surface = parentObject();
  if (!surface) return;
  hurtTime = 1;
  thugState = "hurt";
  SetY(surface->transform().position().y + 1.5f);
  velocity = {velocity.x, 12, 0};
  ThugHurt(40, hurts::hitAndBurn);
  StartResumable("ClusterIndicators", ClusterIndicators("burn"));
}

void thug::BurnedInFlight(scene_object& burning, float top) {
  if (!isDead) {
    hurtTime = 0.6f;
    thugState = "hurt";
    SetY(top);
    velocity = {velocity.x, 12, 0};
    ThugHurt(40, hurts::hitAndBurn);
    StartResumable("ClusterIndicators", ClusterIndicators("burn"));
  } else {
    // The half unit added below cancels the one in CentreX, so the dead thug's centre line ends up
    // at the burning object's x.
    AttachTo(burning);
    SetPos({burning.transform().position().x + 0.5f * static_cast<float>(lookBack * flip), top, pos().z});
    thugState = "dead";
    PlayClip(game_fix::sound_playerLand);
  }
}

// The hurt of 0 is there for its effects; health is then zeroed outright. Counting the death and
// setting isDead here stops CheckDeath from counting it a second time.
void thug::RoadDeath(scene_object& road, vec2 point) {
  ThugHurt(0, hurts::hit);
  health = 0;
  const vec3 p = pos();
  const road_fall fall = FallOnto(road);
  thugState = fall.state;
  if (fall.drownSound) PlayClip(game_fix::sound_playerDrown);
  ShowIndicator(fall.indicator, {p.x, p.y + 2, -8});
  SetY(point.y - 1);
  if (!isDead) {
    CountDeath();
    isDead = true;
  }
  PlayClip(game_fix::sound_hitWood);
}

void thug::MoveRolling() {
  const road_roll roll = RollOnRoad(velocity.x, round_record::vehicleSpeed, dt());
  velocity = {roll.vx, 0, 0};
  SetPos(pos() + velocity * dt());
  sprite_view* v = thugRenderer.get();
  if (roll.rolling) {
    Show(animation_rolling, 0);
    rollDegree += roll.turn;
    if (v) {
      // Turned about the point 2 above the origin, like a wheel.
      const float a = -rollDegree * kPi / 180;
      // At a quarter turn, rollDegree 90, a is -pi/2 and the picture's origin moves to {-2, 2}, so
      // its middle stays at {0, 2}.
      v->transform().SetLocalRotation(-rollDegree);
      v->transform().SetPositionInParent({2 * std::sin(a), 2 - 2 * std::cos(a), v->transform().positionInParent().z});
    }
  } else {
    // RoadDeath put the thug 1 below the contact point, and this raises it again when the rolling
    // stops. The picture's path is the only memory of having done so: dead frames need "dead" in
    // theirs, or the thug would climb every frame.
    if (v && v->sprite && v->sprite->path.find("dead") == std::string::npos) SetY(pos().y + 1);
    Show(animation_dead, 0);
  }
}

void thug::MoveDrowning() {
  Cycle(animationFrame, dt() * 15, animation_hurt);
  velocity = DrownStep(velocity, round_record::vehicleSpeed, dt());
  SetPos(pos() + velocity * dt());
  Show(animation_hurt, animationFrame);
}

void thug::TakeExplosions() { ::TakeExplosions(kThugFighter, Vitals(), pos().xy(), dt()); }

// Takes at most one signal a frame and removes it on each way out, or the same blow would be found
// again in the next frame.
void thug::TakeHitSignal() {
  // A blow with "slash" in its name, a star by its exact name, or a fireball; the others wait.
  if (scene_object* s = NextHit(object(), [](const std::string& name) {
        return NameContains(name, blows::slash) || name == blows::projectile || NameContains(name, blows::fireball);
      })) {
    const std::string& name = s->name();
    const bool fireball = NameContains(name, blows::fireball);
    if (fireball) {
      const blow_kind& f = *BlowNamed(blows::fireball);
      ThugHurt(f.thugDamage, f.thugHurt);
      StartResumable("ClusterIndicators", ClusterIndicators("burn"));
      Remove(*s);
      return;
    }
    // A heavy blow during recovery is dropped whole, knock-back included; other blows clear
    // recoveryTime so that their damage is not ignored.
    if (recoveryTime > 0 && NameContains(name, blows::heavy)) {
      Remove(*s);
      return;
    }
    recoveryTime = 0;
    const vec3 local = s->transform().positionInParent();
    // Halving y flattens the streak: a blow of {3, 3} gives about 27 degrees, not 45.
    const float alpha = std::atan2(0.5f * local.y, local.x) * 180 / kPi;
    Detach();
    // Must come before thugState turns "hurt" below, since KnockBack is told whether the thug was
    // idle or dead.
    const vec3 k = KnockBack(local, velocity, Is("idle") || Is("dead"));
    velocity = k;
    hurtTime = 0.6f;
    thugState = "hurt";
    jumpInitialForce = k;
    jumpAirTime = 0;
    damageMultiplyer = Has(game_fix::activePowerups, "<damage_increase>") ? 1.5f : 1.0f;
    const float m = damageMultiplyer;
    const vec3 p = pos();
    // By the exact name; any other name with "slash" in it knocks back without hurting.
    if (const blow_kind* b = BlowNamed(name); b && b->thugDamage > 0) {
      ThugHurt(b->thugDamage * m, b->thugHurt);
      if (b->slashEffectAtHero) SlashEffectAtHero(alpha);
      if (b->critical) ShowIndicator("critical", {p.x, p.y + 2, -8});
    }
    if (NameContains(name, blows::heavy)) {
      CopyTemplate(Resources().Template("prefabs/smoke"), p + vec3{0, 1, -2});
      PlayClip(game_fix::sound_explosion);
    }
    Remove(*s);
    return;
  }
}

void thug::SlashEffectAtHero(float degrees) {
  scene_object* hero = player.get();
  if (!hero) return;
  const vec3 h = hero->transform().position();
  if (scene_object* fx = CopyTemplate(Resources().Template("prefabs/slash-effect"), {h.x, h.y + 1.5f, h.z})) {
    fx->transform().SetRotation(degrees);
    fx->SetName("slash-effect");
    const sprite_view* heroView = hero->FindBehaviourInTree<sprite_view>();
    if (sprite_view* v = fx->FindBehaviourInTree<sprite_view>()) v->mirrorY = heroView && heroView->mirrorX;
  }
}

// Callers check isDead first, as nothing here stops a second count. It must also run before the
// rename to "thug-dead", or a boss would not be recognised; a boss raises enemyCount as well as
// enemiesDefeated.
void thug::CountDeath() {
  round_record::enemiesDefeated += 1;
  if (NameHas(object(), "boss")) round_record::enemyCount += 1;
  const vec3 p = pos();
  ShowIndicator("death", {p.x, p.y + 2, -7});
}

void thug::CheckDeath() {
  if (health <= 0) {
    health = 0;
    if (!isDead) {
      CountDeath();
      isDead = true;
      object().SetName("thug-dead");
      if (ui_canvas* c = healthCanvas.get()) c->SetEnabled(false);
      if (box_shape* b = thugCollider.get()) b->SetEnabled(false);
    }
  }
  if (health > static_cast<float>(healthMax)) health = static_cast<float>(healthMax);
  // A dead thug is kept out of the states that steer and slash: falling becomes hurt, and idle
  // becomes dead. A living one marked "dead" goes back to idle.
  if (isDead) {
    if (Is("falling")) thugState = "hurt";
    if (Is("idle")) thugState = "dead";
  } else if (Is("dead")) {
    thugState = "idle";
  }
}
