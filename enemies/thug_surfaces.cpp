// Where a thug stands and how it flies: all by ray casts. Landing makes it the child of what it
// lands on (so it rides vehicles and crates); walls, ceilings, forklifts, the lane ends and the
// field's floor and ceiling are found the same way.
#include <algorithm>
#include <cmath>
#include <limits>

#include "enemies/thug.hpp"
#include "rules/blows.hpp"
#include "rules/claw_record.hpp"
#include "rules/forklift_record.hpp"
#include "rules/level_kinds.hpp"
#include "rules/rays.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
// The name test also matches border-road, so HandleProbeHit has to pick that one out itself before
// treating a hit as ground.
bool SolidForThug(const scene_object& o, bool forklifts) {
  return o.HasTag("crate") || o.HasTag("storage-container") || o.HasTag("door") || NameHas(o, "border") ||
         (forklifts && o.HasTag("forklift"));
}
// r.y is the offset of the box centre from the object: at y 2, with r.y 1 and height 4, the top is
// 5 and the bottom 1.
float Top(const scene_object& s, const surface_bounds& r) { return s.transform().position().y + r.y + 0.5f * r.height; }
float Bottom(const scene_object& s, const surface_bounds& r) {
  return s.transform().position().y + r.y - 0.5f * r.height;
}
}  // namespace

// The ray starts 0.5 above the feet and is 1 long, so it finds a crate up to 0.5 below them.
void thug::StandOnCrate() {
  const vec3 p = pos();
  if (const auto h = FirstHit({CentreX(), p.y + 0.5f}, {0, -1}, 1,
                              [](const raycast_hit& hit) { return hit.object && hit.object->HasTag("crate"); }))
    AttachTo(*h->object);
}

void thug::CollisionProbes() {
  // A copy, because HandleProbeHit changes velocity while the remaining probes must keep the
  // directions of this frame's flight.
  const vec3 v = velocity;
  const float t = dt();
  const vec2 origin{CentreX(), pos().y + 1.5f};
  struct probe {
    vec2 direction;
    float length;
  };
  // The forward probe grows with speed so that a fast thug can't pass through a thin surface: at
  // speed 30 and a step of 0.1 it is 30 * 0.1 + 1.5 = 4.5 long.
  const probe probes[4] = {
      {{v.x, v.y}, std::max(1.0f, v.magnitude() * t + 1.5f)},
      {{-v.x, -v.y}, 1},
      {{-v.y, -v.x}, 1},
      {{-3 * v.y, -3 * v.x}, 1},
  };
  for (const probe& pr : probes) {
    if (pr.direction.magnitude() > 0) {
      const auto h = FirstHit(origin, pr.direction, pr.length, [&](const raycast_hit& hit) {
        return hit.object && &hit.object->transform() != &transform() && SolidForThug(*hit.object, true);
      });
      if (h) HandleProbeHit(*h);
    }
    // A landing leaves a parent set and ends the search; walls and ceilings detach again, so the
    // other probes still run.
    if (parentObject()) return;
  }
}

// Returns true when the hit was acted on. Only a falling or hurt thug reacts, though a jump from a
// crate is ended by any other solid before that test.
bool thug::HandleProbeHit(const raycast_hit& hit) {
  scene_object& h = *hit.object;
  if (jumpingFromCrate && !h.HasTag("crate")) Rename();
  // -90 a floor below, 90 a ceiling above, 0 a wall on the left, 180 one on the right.
  int a = RoundToInt(std::atan2(-hit.normal.y, hit.normal.x) * 180.0 / 3.14159265358979323846);
  // A wall on the right has normal (-1, 0); negating its zero y gives atan2(-0, -1), which is
  // -180, so both signs are made one.
  if (a == -180) a = 180;
  if (!Is("falling") && !Is("hurt")) return false;
  surface_bounds r;
  GetSurfaceBounds(h, r);
  if (NameHas(h, "burning")) {
    BurnedInFlight(h, Top(h, r));
    return true;
  }
  if (h.HasTag("forklift")) {
    StruckByForklift(h, a);
    return true;
  }
  if (NameHas(h, "border-road")) {
    RoadDeath(h, hit.point);
    return true;
  }
  // Attached for every remaining surface; only a floor keeps the thug as its child, as the wall
  // and ceiling cases detach it.
  AttachTo(h);
  const vec3 hp = h.transform().position();
  if (a == -90 && h.parent() && h.parent()->HasTag("claw")) a = pos().x > hp.x ? 0 : 180;  // hanging: a wall
  if (a == -90) {
    // The flight's sideways speed becomes running speed, so this must come before velocity is
    // cleared.
    runSpeed = velocity.x;
    SetY(Top(h, r));
    velocity = {};
    thugState = isDead ? "dead" : "idle";
    PlayClip(game_fix::sound_playerLand);
  } else if (a == 0 || a == 180) {
    Detach();
    // Maps the angle to a facing: 0 / 90 - 1 = -1 for a wall on the left, 180 / 90 - 1 = 1 for one
    // on the right.
    if (flip != RoundToInt(a / 90.0 - 1)) FlipX();  // face the wall
    velocity = {0, velocity.y, 0};
  } else if (a == 90) {
    Detach();
    thugState = "falling";
    if (!round_record::isTutorial && h.HasTag("crate")) {
      if (hurtTime > 0) {
        // Knocked up into a crate: thrown over it.
        jumpingFrame = 0;
        velocity = {-4.0f * static_cast<float>(flip), 12, 0};
        jumpInitialForce = velocity;
        jumpAirTime = 0;
        SetY(Top(h, r));
      } else {
        // Unhurt, it is knocked back down from the crate instead, starting 3 below its underside.
        velocity = {velocity.x, -9, 0};
        SetY(Bottom(h, r) - 3);
      }
    } else {
      velocity = {velocity.x, 0, 0};
      SetY(Bottom(h, r) - 3);  // the head just under the ceiling
    }
  }
  animationFrame = 0;
  return true;
}

// A hit from above or below only bounces the thug up, with half its sideways speed. A hit from the
// side throws it along with the forklift and hurts it.
void thug::StruckByForklift(scene_object& forklift, int a) {
  const float speed = NameHas(forklift, "reverse") ? -forklift_record::forkliftSpeed : forklift_record::forkliftSpeed;
  if (a == 90 || a == -90) {
    SetY(forklift.transform().position().y + 6);
    velocity = {0.5f * velocity.x, 12, 0};
  } else if (a == 0 || a == 180) {
    velocity = {speed, 12, 0};
    // The thug stays unparented, so later probes in the same frame can hit the forklift again;
    // this test keeps them from charging the 40 twice.
    if (!Is("hurt") && !Is("dead")) {
      hurtTime = 1;
      thugState = "hurt";
      ThugHurt(40, hurts::hit);
    }
  }
  PlayClip(game_fix::sound_hitWood);
}

void thug::KeepOnBurning() {
  scene_object* surface = parentObject();
  box_shape* box = surface ? surface->FindBehaviour<box_shape>() : nullptr;
  const vec3 sp = surface ? surface->transform().position() : pos();
  const float h = box ? box->size().y : 0;
  SetPos({sp.x + 0.5f * static_cast<float>(flip * lookBack), sp.y - 1.5f + surface->transform().localScale().y * h,
          pos().z});
}

void thug::MoveFalling() {
  if (round_record::gameStarted || CurrentLevelKind().gravityBeforePlay) velocity.y -= 20 * dt();
  SetPos(pos() + velocity * dt());
  Lean();
  if (jumpingFromCrate && velocity.y <= 0) Rename();
}

// Unlike MoveFalling, gravity here doesn't wait for the game to start.
void thug::MoveHurt() {
  velocity.y -= 20 * dt();
  SetPos(pos() + velocity * dt());
  Lean();
}

void thug::AfterStates() {
  if (jumpingFromCrate && !Is("falling")) Rename();
  // The support is gone. A dead thug falls as "hurt", and HandleProbeHit turns it back to "dead"
  // on landing because isDead is still set.
  if (round_record::gameStarted && !parentObject() && (Is("idle") || Is("dead"))) {
    thugState = isDead ? "hurt" : "falling";
    animationFrame = 0;
    jumpInitialForce = velocity;
    jumpAirTime = 0;
  }
  if (pos().y >= round_record::ceilingHeight && velocity.y > 0) velocity = {velocity.x, 0, 0};
  if (round_record::gameStarted && !isDead && pos().y < round_record::groundHeight - 5) {
    // Fell through the level: back on the topmost surface at this x, popping up.
    const auto top =
        FirstHit({pos().x, round_record::ceilingHeight}, {0, -1}, std::numeric_limits<float>::infinity(),
                 [](const raycast_hit& h) {
                   const scene_object* o = h.object;
                   return o && (NameHas(*o, "border") || o->HasTag("crate") || o->HasTag("storage-container") ||
                                o->HasTag("door") || o->HasTag("hopper"));
                 });
    // With no surface at this x the height stays, and each further call sends it up at 12 again
    // until it is back above the limit.
    if (top) SetY(top->point.y);
    thugState = "falling";
    velocity = {0, 12, 0};
    jumpInitialForce = velocity;
    jumpAirTime = 0;
  }
}

void thug::WallProbes() {
  struct probe {
    float direction, height;
  };
  // Both sides are probed near the feet and near the head, so a low crate and an overhanging one
  // are both found.
  for (const probe pr : {probe{1, 0.1f}, probe{-1, 0.1f}, probe{1, 2.5f}, probe{-1, 2.5f}}) {
    const bool dead = Is("dead");
    const auto hit = FirstHit({CentreX(), pos().y + pr.height}, {pr.direction, 0}, 1.5f, [&](const raycast_hit& h) {
      if (!h.object || &h.object->transform() == &transform()) return false;
      const scene_object& o = *h.object;
      return o.HasTag("crate") || NameHas(o, "border") || o.HasTag("storage-container") || o.HasTag("door") ||
             (o.HasTag("forklift") && !dead);
    });
    if (hit) {
      const raycast_hit& h = *hit;
      if (h.object->HasTag("crate") || NameHas(*h.object, "border") || h.object->HasTag("storage-container") ||
          h.object->HasTag("door")) {
        // Puts the body's centre 1.5 from the wall; the 0.5 converts that to the object's x. With
        // a wall at 10 on the right, flip 1 and lookBack 1, x becomes 10 - 1.5 + 0.5 = 9.
        SetX(h.point.x - 1.5f * pr.direction + 0.5f * static_cast<float>(lookBack * flip));
        dontRunNextFrame = false;
      } else {  // a forklift, and the thug alive
        hurtTime = 1;
        thugState = "hurt";
        velocity = {NameHas(*h.object, "reverse") ? -forklift_record::forkliftSpeed : forklift_record::forkliftSpeed,
                    12, 0};
        ThugHurt(40, hurts::hit);
      }
    }
  }
}

// Applies only to a thug riding a crate during play; one that is carried past the outer lanes is
// taken off and dropped at the limit.
void thug::LaneLimits() {
  scene_object* surface = parentObject();
  if (!surface || !surface->HasTag("crate") || !round_record::gameStarted) return;
  const float lb = static_cast<float>(lookBack), f = static_cast<float>(flip);
  auto drop = [&](vec3 at, vec3 v) {
    Detach();
    SetPos(at);
    thugState = "falling";
    velocity = v;
    jumpInitialForce = v;
    jumpAirTime = 0;
  };
  const lane_rig lanes = CurrentLevelKind().lanes;
  if (lanes == lane_rig::claws) {
    // Under claws, only a thug within 3 of the ceiling is checked.
    if (!(pos().y > round_record::ceilingHeight - 3)) return;
    // Lanes are 3 apart: with lane0 at 0 and 6 lanes, the centre may range from 3 to 18.
    const float hi = claw_record::lane0 + 3.0f * static_cast<float>(claw_record::laneCount);
    const float lo = claw_record::lane0 + 3;
    if (CentreX() > hi) drop({hi - 0.5f * lb * f, round_record::ceilingHeight - 3, pos().z}, {});
    if (CentreX() < lo) drop({lo - 0.5f * lb * f, round_record::ceilingHeight - 3, pos().z}, {});
  } else if (lanes == lane_rig::forklifts) {
    // The left limit lies much further out here: with lane0 at 0 and 6 lanes the range is -21 to
    // 18.
    const float hi = forklift_record::lane0 + 3.0f * static_cast<float>(forklift_record::laneCount);
    const float lo = forklift_record::lane0 - 21;
    if (CentreX() > hi) drop({hi + 0.5f * f * lb, pos().y + 3, pos().z}, {0, 6, 0});
    if (CentreX() < lo) drop({lo + 0.5f * lb * f, pos().y + 3, pos().z}, {0, 6, 0});
  }
}
