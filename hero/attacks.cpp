// The hero never damages anything itself: it leaves hit signals under what it strikes, or throws
// a star, and the struck behaviour takes the blow in its own frame step.
#include <cmath>

#include "hero/player.hpp"
#include "rules/blows.hpp"
#include "rules/rays.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "state/game_fix.hpp"
#include "state/signals.hpp"
#include "state/surfaces.hpp"

namespace {
constexpr float kAttackSpeed = 16;
constexpr float kSlashReach = 5.5f;
constexpr int kCriticalPercent = 15;

float F(int flip) { return static_cast<float>(flip); }

// Walls, containers, doors and hoppers stop a blow; crates and thugs are what it is for.
bool Blocks(const scene_object& o) {
  return NameHas(o, "border") || o.HasTag("storage-container") || o.HasTag("door") || o.HasTag("hopper");
}

// True when `point` lies inside the object's box.
bool Covers(const scene_object& o, vec2 point) {
  surface_bounds r;
  if (!GetSurfaceBounds(o, r)) return false;
  const vec3 at = o.transform().position();
  return std::fabs(point.x - (at.x - r.x)) <= std::fabs(r.width) / 2 &&
         std::fabs(point.y - (at.y + r.y)) <= std::fabs(r.height) / 2;
}

// A signal created at the world origin and parented keeping that world position.
void HitAtOrigin(scene_object& target, std::string_view kind) {
  SendHit(target, kind, target.transform().ToLocal({0, 0, 0}));
}
}  // namespace

vec3 player::ThrowOrigin() const { return position() + vec3{projectileStart.x * F(flip), projectileStart.y, -1}; }

void player::TapAttack(vec2 tapPoint) {
  if (cooldown > 0) return;
  NoteGesture(hasAttacked_);
  cooldown = delayCooldown;
  isDiving = false;
  if (Is("wall-run")) {
    // A tap kicks the hero off the wall.
    Detach();
    jumpingFrame = 0;
    playerState = "falling";
    Launch({-4.0f * F(flip), 12, 0});
  }
  const float x = position().x;
  if ((tapPoint.x >= x && flip == -1) || (tapPoint.x < x && flip == 1)) {
    FlipX();
    SetX(position().x + F(flip));
  }

  const vec3 origin = ThrowOrigin();
  const float angle = std::atan2(tapPoint.y - origin.y, tapPoint.x - origin.x) * kRadToDeg +
                      static_cast<float>(Random().IntBelow(-4, 4));
  const vec2 u{std::cos(angle * kDegToRad), std::sin(angle * kDegToRad)};
  const vec2 attack = u * kAttackSpeed;

  if (!Is("idle")) {
    Throw(origin, attack, angle);
    return;
  }
  // The blow goes to the first crate or thug on its line, unless the one the tap landed on lies
  // further along that line within reach and unblocked: a tap on the upper crate of a stack
  // beside the hero would otherwise strike the crate under it, which the line meets first.
  scene_object* target = nullptr;
  bool blocked = false;
  for (const raycast_hit& h : RayHits(origin.xy() - u, u, kSlashReach)) {
    if (!h.object) continue;
    scene_object& o = *h.object;
    if (o.HasTag("crate") || IsLiveFighter(o)) {
      if (!target) target = &o;
      if (Covers(o, tapPoint)) {
        target = &o;
        break;
      }
      continue;
    }
    if (Blocks(o)) {
      blocked = !target;
      break;
    }
  }
  if (target) {
    Strike(*target, attack, u);
    StandingSlash(attack, angle);
  } else if (blocked) {
    PlayClip(game_fix::sound_playerLand);
    SetX(position().x + F(flip));
    StandingSlash(attack, angle);
  } else {
    Throw(origin, attack, angle);
  }
}

void player::Strike(scene_object& target, vec2 attack, vec2 unit) {
  if (IsLiveFighter(target) && Random().IntBelow(0, 100) < kCriticalPercent) {
    SendHit(target, blows::slashCritical, vec3{attack * 1.2f, 0});
    CopyTemplate(Resources().Template("prefabs/smoke"), target.transform().position() + vec3{0, 1, -2});
    PlayClip(game_fix::sound_explosion);
  } else {
    SendHit(target, blows::slash, vec3{attack * 0.4f, 0});
  }
  SetX(position().x + unit.x);  // the lunge
}

void player::StandingSlash(vec2 attack, float angle) {
  if (std::fabs(attack.x) >= std::fabs(attack.y)) slashDirection = "across";
  else slashDirection = attack.y > 0 ? "up" : "down";
  slashFrame = 0;
  // Never the same variant twice in a row.
  int next = slashVar;
  while (next == slashVar) next = Random().IntBelow(0, 4);
  slashVar = next;
  SlashEffect(position() + vec3{0, 1.5f, 0}, angle);
  PlayClip(game_fix::sound_playerThrow);
}

void player::SlashEffect(vec3 at, float angle) {
  scene_object* streak = CopyTemplate(Resources().Template("prefabs/slash-effect"), at);
  if (!streak) return;
  streak->transform().SetRotation(angle);
  streak->SetName("slash-effect");
  if (sprite_view* v = streak->FindBehaviourInTree<sprite_view>()) {
    const sprite_view* own = playerRenderer.get();
    v->mirrorY = own && own->mirrorX;
  }
}

void player::Throw(vec3 origin, vec2 attack, float angle) {
  if (scene_object* star = CopyTemplate(Resources().Template("prefabs/projectile"))) {
    star->SetName(projectileName);
    star->transform().SetPosition(origin);
    if (physics_body* body = star->FindBehaviour<physics_body>()) body->velocity = attack;
    star->transform().SetRotation(angle);
  }
  if (throwFrame == -1) throwFrame = 0;  // a throw already showing is not restarted
  PlayClip(game_fix::sound_playerThrow);
}

void player::DiveInFlight() {
  slashDiveFrame = 0;
  const vec3 p = position();
  for (const raycast_hit& h : RayHits({p.x - 0.5f * F(flip), p.y + 2}, velocity.xy(), 3)) {
    // A thug stays in the ray for several frames and takes a blow in each.
    if (h.object && IsLiveFighter(*h.object)) SendHit(*h.object, blows::slashHeavy, vec3{velocity.xy() * 0.8f, 0});
  }
}

void player::DiveLanding(scene_object& surface) {
  slashDiveFrame = 0;
  const float vx = velocity.x, vy = velocity.y;
  float angle = std::atan2(0.5f * vy, vx) * kRadToDeg;
  const vec3 p = position();
  bool done = false;
  for (const raycast_hit& h : RayHits({p.x - 0.5f * F(flip), p.y + 2}, {vx, vy}, 4)) {
    if (!h.object) continue;
    if (h.object->HasTag("crate")) {
      SendHit(*h.object, blows::slashHeavy, {vx * 0.8f, vy * 0.8f, 0});
      done = true;
      break;
    }
    if (Blocks(*h.object)) {
      PlayClip(game_fix::sound_hitBorder);
      done = true;
      break;
    }
  }
  if (!done) {
    angle = std::atan2(-1.0f, 0.5f * F(flip)) * kRadToDeg;
    if (surface.HasTag("crate")) HitAtOrigin(surface, blows::slashHeavy);
    else if (Blocks(surface)) PlayClip(game_fix::sound_hitBorder);
  }
  SlashEffect(position() + vec3{0, 1.5f, 0}, angle);
  PlayClip(game_fix::sound_playerThrow);
}

void player::DiveIntoWall(scene_object& wall) {
  slashDiveFrame = 0;
  const float angle = std::atan2(0.5f * velocity.y, velocity.x) * kRadToDeg;
  if (wall.HasTag("crate")) HitAtOrigin(wall, blows::slashHeavy);
  else if (Blocks(wall)) PlayClip(game_fix::sound_hitBorder);
  SlashEffect(position() + vec3{0, 2, 0}, angle);
  PlayClip(game_fix::sound_playerThrow);
}
