// The hero moves by its own velocity under its own gravity and rides whatever it stands on by
// becoming its child. One sweep of rays a frame finds what it runs into.
#include <algorithm>
#include <cmath>

#include "hero/player.hpp"
#include "rules/blows.hpp"
#include "rules/rays.hpp"
#include "platform/physics/physics_components.hpp"
#include "rules/forklift_record.hpp"
#include "rules/level_kinds.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
constexpr float kGravity = 20;
constexpr float kWallRunSpeed = 12;

bool SweepStops(const scene_object& o) { return IsSolidSurface(o) || o.HasTag("forklift"); }

// -90 for a top, 0 for a side facing +x, 180 for a side facing -x, 90 for an underside.
int SurfaceAngle(vec2 normal) {
  int a = RoundToInt(std::atan2(-normal.y, normal.x) * kRadToDeg);
  return a == -180 ? 180 : a;
}

// The outward normal of the face of the object's box nearest to `point` (inside the box).
vec2 NearestFace(const scene_object& o, vec2 point, vec2 otherwise) {
  surface_bounds r;
  if (!GetSurfaceBounds(o, r)) return otherwise;
  const vec3 at = o.transform().position();
  const float dx = point.x - (at.x - r.x), dy = point.y - (at.y + r.y);
  const float hw = std::fabs(r.width) / 2, hh = std::fabs(r.height) / 2;
  const float right = hw - dx, left = hw + dx, top = hh - dy, bottom = hh + dy;
  const float nearest = std::min({right, left, top, bottom});
  if (nearest == top) return {0, 1};
  if (nearest == right) return {1, 0};
  if (nearest == left) return {-1, 0};
  return {0, -1};
}

float Top(const scene_object& s, const surface_bounds& r) { return s.transform().position().y + r.y + r.height / 2; }
}  // namespace

void player::MoveFalling() {
  if (round_record::gameStarted || CurrentLevelKind().gravityBeforePlay) velocity.y -= kGravity * dt();
  SetPosition(position() + velocity * dt());
}

void player::MoveHurt() {
  // A hurt hero that met a wall clings to it, carried by it, until the hurt is over; then it falls
  // from there. Every hurt that throws the hero lets go of its surface first.
  if (parentObject() && hurtTime <= 0) Detach();
  if (!parentObject()) {
    velocity.y -= kGravity * dt();
    SetPosition(position() + velocity * dt());
  }
  if (hurtTime <= 0 && !isDead) {
    playerState = "falling";
    animationFrame = 0;
  }
}

void player::MoveWallRun() { SetY(position().y + kWallRunSpeed * dt()); }

void player::SurfaceSweep() {
  // A falling hero moves by its own velocity, not its parent's. One still holding a surface (a
  // wall it clung to while hurt, a tilted face, the end of a belt, a fall-out toss) would sink
  // through the floor unseen, as the sweep only looks while the hero holds nothing: let go, the
  // sweep meets that wall or floor again. (The intros fly their own way until play begins.)
  if (round_record::gameStarted && Is("falling") && parentObject()) Detach();
  for (int k = 0; k < 4 && !parentObject(); ++k) {
    const vec3 p = position();
    const vec2 origin{p.x - 0.5f * static_cast<float>(flip), p.y + 1.5f};
    const float vx = velocity.x, vy = velocity.y;
    const vec2 dirs[4] = {{vx, vy}, {-vx, -vy}, {-vy, -vx}, {-3 * vy, -3 * vx}};
    const float length = k == 0 ? velocity.magnitude() * dt() + 1.5f : 1.0f;
    for (const raycast_hit& h : RayHits(origin, dirs[k], length)) {
      if (!h.object || !SweepStops(*h.object)) continue;
      // A surface marked for removal (broken this frame, still in the physics until the frame
      // ends) would refuse the hero and take him along: it is no contact, look past it.
      if (!h.object->takesChildren()) continue;
      if (h.distance > 0) {
        TouchSurface(h);
      } else {
        // The ray starts inside the surface (a crate driven into the falling hero from behind):
        // the face the hero is nearest is the one it met, not a top the ray's own line makes up.
        raycast_hit inside = h;
        inside.normal = NearestFace(*h.object, origin, h.normal);
        TouchSurface(inside);
      }
      break;
    }
  }
}

void player::TouchSurface(const raycast_hit& hit) {
  scene_object& contact = *hit.object;
  int angle = SurfaceAngle(hit.normal);
  if (!landedFromStartA && (round_record::gameStarted || CurrentLevelKind().gravityBeforePlay) && Is("falling")) {
    // The first contact after the intro always lands the hero, whatever side it met.
    landedFromStartA = true;
    angle = -90;
    if (CurrentLevelKind().intro == level_intro::forklift)
      if (scene_object* barrier = Find("border-barrier"))
        if (box_shape* box = barrier->FindBehaviour<box_shape>()) box->SetEnabled(true);
  }
  if (!Is("falling") && !Is("hurt")) return;

  surface_bounds r;
  GetSurfaceBounds(contact, r);
  if (NameHas(contact, "burning")) {
    LandOnBurningCrate(contact);
    isDiving = false;
    return;
  }
  if (contact.HasTag("forklift")) {
    TouchForklift(contact, angle);
    return;
  }
  if (NameHas(contact, "border-road")) {
    FallOnRoad(hit);
    return;
  }

  if (!AttachPlainly(contact)) return;
  if (angle == -90) {
    // A crate still in a claw's grip is met as a wall.
    scene_object* holder = contact.parent();
    if (holder && holder->HasTag("claw")) angle = position().x > contact.transform().position().x ? 0 : 180;
  }
  if (angle == -90) {
    LandOnTop(contact, Top(contact, r));
  } else if (angle == 0 || angle == 180) {
    TouchWall(contact, angle);
  } else if (angle == 90) {
    TouchUnderside(contact);
  }
  // A tilted face is ridden as it is (state and velocity kept); the frame and the dive end all
  // the same.
  animationFrame = 0;
  isDiving = false;
}

void player::LandOnTop(scene_object& surface, float top) {
  SetY(top);
  if (isDiving) DiveLanding(surface);
  velocity = {};
  playerState = isDead ? "dead" : "idle";
  parentPreviousPosition = surface.transform().position();
  jumpCount = 0;
  PlayClip(game_fix::sound_playerLand);
}

void player::TouchWall(scene_object& wall, int angle) {
  const int wanted = angle / 90 - 1;
  if (flip != wanted) FlipX();
  surface_bounds r;
  GetSurfaceBounds(wall, r);
  const vec3 w = wall.transform().position();
  SetX(w.x - r.x - static_cast<float>(flip) * (r.width / 2 + 0.5f));
  if (!Is("hurt")) {
    playerState = "wall-run";
    parentPreviousPosition = w;
  }
  if (isDiving) DiveIntoWall(wall);
  velocity = {};
  // High border walls do not give the jumps back.
  if (wall.HasTag("crate") || position().y <= round_record::groundHeight + 9) jumpCount = 0;
  PlayClip(game_fix::sound_playerLand);
}

void player::TouchUnderside(scene_object& surface) {
  Detach();
  playerState = "falling";
  surface_bounds r;
  GetSurfaceBounds(surface, r);
  if (!round_record::isTutorial && surface.HasTag("crate")) {
    // A backward somersault up onto the crate that was hit from below.
    jumpingFrame = 0;
    Launch({-4.0f * static_cast<float>(flip), 12, 0});
    SetY(Top(surface, r));
    flippingFrames.clear();
    flippingFrames.push_back(static_cast<float>(flip));
  } else {
    velocity = {velocity.x, 0, 0};
    SetY(surface.transform().position().y + r.y - r.height / 2 - 3);
  }
}

void player::TouchForklift(scene_object& forklift, int angle) {
  const float vx = velocity.x;
  if (angle == -90 || angle == 90) {
    SetY(forklift.transform().position().y + 6);
    velocity = {vx * 0.5f, 12, 0};
    jumpCount = 1;
  } else if (angle == 0 || angle == 180) {
    const float speed = forklift_record::forkliftSpeed;
    velocity = {NameHas(forklift, "reverse") ? -speed : speed, 12, 0};
    if (!Is("hurt")) {
      hurtTime = 1.0f;
      playerState = "hurt";
      jumpCount = 0;
      PlayerHurt(30, hurts::hit);
    }
  }
  PlayClip(game_fix::sound_hitWood);
  isDiving = false;
}

void player::LoseFooting() {
  if (parentObject() || !(Is("idle") || Is("wall-run") || Is("dead"))) return;
  playerState = isDead ? "hurt" : "falling";
  animationFrame = 0;
  jumpInitialForce = velocity;
  jumpAirTime = 0;
}

void player::ShapeByState() {
  box_shape* box = playerCollider.get();
  if (!box) return;
  vec2 offset{}, size{};
  const float back = -0.5f * static_cast<float>(flip);
  if (Is("idle") || Is("dead")) {
    offset = {back, 1.25f};
    size = {1.5f, 2.5f};
  } else if (Is("falling") || Is("hurt") || Is("wall-run")) {
    offset = {back, 2.25f};
    size = {1.5f, 2.5f};
  }
  box->SetOffset(offset);  // a setter that changes nothing costs nothing
  box->SetSize(size);
}

void player::MeasureSurfaceVelocity() {
  scene_object* p = parentObject();
  if (!p) {
    parentVelocity = {};
    parentPreviousPosition = {};
    return;
  }
  const vec3 now = p->transform().position();
  // A paused frame (dt 0) measures nothing rather than dividing by zero.
  if (parentPreviousPosition != vec3{} && dt() > 0) parentVelocity = (now.xy() - parentPreviousPosition.xy()) / dt();
  else parentVelocity = {};
  parentPreviousPosition = now;
}
