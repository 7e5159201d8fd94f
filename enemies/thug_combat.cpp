// How a thug strikes the hero, how it is hurt (blows, stars, fireballs, explosions, crates on the
// head, squeezes, burning crates, the road and the water) and how it dies and is counted.
#include <cmath>
#include <limits>

#include "enemies/thug.hpp"
#include "hero/rays.hpp"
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

void thug::ThugHurt(float damage, const std::string& type) {
  const float before = health;
  if (recoveryTime <= 0) {
    health -= damage;
    if (Has(type, "fireball")) {
      flickerTime = 0.8f;
    } else {
      if (Has(type, "heavy")) recoveryTime = 1.2f;
      flickerTime = 1.2f;
    }
  }
  const bool fire = Has(type, "burn") || Has(type, "fireball");
  if (fire) {
    burnTime = 1.2f;
    if (before > 0 && health <= 0) ShowIndicator("tender", {pos().x, pos().y + 2, -8});
  }
  if (ui_image* border = healthBorderRenderer.get()) border->color = {1, 0, 0, 1};
  if (Has(type, "hit") || Has(type, "projectile") || Has(type, "slash")) PlayClip(game_fix::sound_playerHit);
  if (fire) PlayClip(game_fix::sound_playerBurn);
}

routine thug::ClusterIndicators(std::string indicatorName) {
  for (int i = 0; i < 5; ++i) {
    if (i > 0) co_await wait_seconds(0.1f);
    const vec3 p = pos();
    ShowIndicator(indicatorName, {p.x + Random().Range(-1.0f, 1.0f), p.y + 2, -8});
  }
}

void thug::SlashStrike() {
  if (!(slashFrame < 1 && hurtTime <= 0 && slashFrame + 15 * dt() >= 1)) return;
  const float facing = static_cast<float>(lookBack * flip);
  const vec3 p = pos();
  // Chest high: at 2.5 the ray would only graze the top of a hero standing level with the thug,
  // and miss one standing a hair lower (two trailers swaying out of step).
  for (const raycast_hit& h : RayHits({CentreX(), p.y + kStrikeHeight}, {facing, 0}, 4)) {
    if (!h.object || !h.object->HasTag("Player")) continue;
    SendHit(*h.object, "slash", {3 * facing, 3, 0});  // away from the thug and upwards
    if (scene_object* fx = Instantiate(Resources().Template("prefabs/slash-effect"), {p.x, p.y + 1.5f, p.z})) {
      fx->transform().SetRotation((1 - facing) * 90);
      fx->SetName("slash-effect");
      const sprite_view* mine = thugRenderer.get();
      if (sprite_view* v = fx->GetComponentInTree<sprite_view>()) v->mirrorY = mine && mine->mirrorX;
    }
  }
}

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
    ThugHurt(40, "hit");
  }
}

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
  ThugHurt(40, "hit");
}

void thug::BurnOnSurface() {
  scene_object* surface = parentObject();
  if (!surface) return;
  hurtTime = 1;
  thugState = "hurt";
  SetY(surface->transform().position().y + 1.5f);
  velocity = {velocity.x, 12, 0};
  ThugHurt(40, "hit/burn");
  StartRoutine("ClusterIndicators", ClusterIndicators("burn"));
}

void thug::BurnedInFlight(scene_object& burning, float top) {
  if (!isDead) {
    hurtTime = 0.6f;
    thugState = "hurt";
    SetY(top);
    velocity = {velocity.x, 12, 0};
    ThugHurt(40, "hit/burn");
    StartRoutine("ClusterIndicators", ClusterIndicators("burn"));
  } else {
    AttachTo(burning);
    SetPos({burning.transform().position().x + 0.5f * static_cast<float>(lookBack * flip), top, pos().z});
    thugState = "dead";
    PlayClip(game_fix::sound_playerLand);
  }
}

void thug::RoadDeath(scene_object& road, vec2 point) {
  ThugHurt(0, "hit");
  health = 0;
  const vec3 p = pos();
  if (!NameHas(road, "-water")) {
    thugState = "dead-rolling";
    ShowIndicator("roadkill", {p.x, p.y + 2, -8});
  } else {
    thugState = "dead-drowning";
    PlayClip(game_fix::sound_playerDrown);
    ShowIndicator("shipwrecked", {p.x, p.y + 2, -8});
  }
  SetY(point.y - 1);
  if (!isDead) {
    CountDeath();
    isDead = true;
  }
  PlayClip(game_fix::sound_hitWood);
}

void thug::MoveRolling() {
  const float s = round_record::vehicleSpeed / 1.8f;
  velocity = {RoadRelativeSpeed(velocity.x, round_record::vehicleSpeed, dt()), 0, 0};
  SetPos(pos() + velocity * dt());
  sprite_view* v = thugRenderer.get();
  if (velocity.x > -0.3f * round_record::vehicleSpeed) {
    Show(animation_rolling, 0);
    rollDegree += (s + velocity.x) * dt() * 180 / 4.712389f;
    if (v) {
      // Turned about the point 2 above the origin, like a wheel.
      const float a = -rollDegree * kPi / 180;
      v->transform().SetLocalRotation(-rollDegree);
      v->transform().SetLocalPosition({2 * std::sin(a), 2 - 2 * std::cos(a), v->transform().localPosition().z});
    }
  } else {
    if (v && v->sprite && v->sprite->path.find("dead") == std::string::npos) SetY(pos().y + 1);
    Show(animation_dead, 0);
  }
}

void thug::MoveDrowning() {
  Cycle(animationFrame, dt() * 15, animation_hurt);
  velocity = {RoadRelativeSpeed(velocity.x, round_record::vehicleSpeed, dt()), (velocity.y + 4) * 0.95f - 4,
              velocity.z};
  SetPos(pos() + velocity * dt());
  Show(animation_hurt, animationFrame);
}

void thug::TakeExplosions() {
  if (recoveryTime > 0) return;
  const vec3 p = pos();
  for (scene_object* e : FindAllWithTag("explosion")) {
    const vec3 q = e->transform().position();
    const float d = Distance(vec2{p.x, p.y}, vec2{q.x, q.y});
    if (d >= 4.5f) continue;
    health -= static_cast<float>(RoundToInt(dt() * 26 * (4.5f - d)));
    flickerTime = 0.5f;
  }
}

void thug::TakeHitSignal() {
  for (scene_object* s : HitsUnder(object())) {
    const std::string& name = s->name();
    const bool fireball = Has(name, "fireball");
    if (!Has(name, "slash") && name != "projectile" && !fireball) continue;
    if (fireball) {
      ThugHurt(4, "fireball");
      StartRoutine("ClusterIndicators", ClusterIndicators("burn"));
      Destroy(*s);
      return;
    }
    if (recoveryTime > 0 && Has(name, "heavy")) {
      Destroy(*s);
      return;
    }
    recoveryTime = 0;
    vec3 local = s->transform().localPosition();
    const float alpha = std::atan2(0.5f * local.y, local.x) * 180 / kPi;
    Detach();
    if (Is("idle") || Is("dead")) local = {local.x, std::fabs(local.y), 0};
    vec3 k = local;
    const float speed = velocity.magnitude(), push = local.magnitude();
    if (!(speed < push) && push > 0) k = local * (speed / push);
    velocity = k;
    hurtTime = 0.6f;
    thugState = "hurt";
    jumpInitialForce = k;
    jumpAirTime = 0;
    damageMultiplyer = Has(game_fix::activePowerups, "<damage_increase>") ? 1.5f : 1.0f;
    const float m = damageMultiplyer;
    const vec3 p = pos();
    if (name == "projectile") {
      ThugHurt(10 * m, "projectile");
    } else if (name == "slash") {
      ThugHurt(10 * m, "slash");
    } else if (name == "slash-critical") {
      ThugHurt(40 * m, "slash");
      ShowIndicator("critical", {p.x, p.y + 2, -8});
    } else if (name == "slash-heavy") {
      ThugHurt(40 * m, "slash-heavy");
      if (scene_object* hero = player.get()) {
        const vec3 h = hero->transform().position();
        if (scene_object* fx = Instantiate(Resources().Template("prefabs/slash-effect"), {h.x, h.y + 1.5f, h.z})) {
          fx->transform().SetRotation(alpha);
          fx->SetName("slash-effect");
          const sprite_view* heroView = hero->GetComponentInTree<sprite_view>();
          if (sprite_view* v = fx->GetComponentInTree<sprite_view>()) v->mirrorY = heroView && heroView->mirrorX;
        }
      }
      ShowIndicator("critical", {p.x, p.y + 2, -8});
    }
    if (Has(name, "heavy")) {
      Instantiate(Resources().Template("prefabs/smoke"), p + vec3{0, 1, -2});
      PlayClip(game_fix::sound_explosion);
    }
    Destroy(*s);
    return;
  }
}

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
  if (isDead) {
    if (Is("falling")) thugState = "hurt";
    if (Is("idle")) thugState = "dead";
  } else if (Is("dead")) {
    thugState = "idle";
  }
}
