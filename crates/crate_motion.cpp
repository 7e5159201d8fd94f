// How a crate moves: released by a claw, set down by a forklift, falling, landing, riding a belt,
// stacking in the bonus level, and leaving the field at its edge.
#include <cmath>

#include "crates/crate.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_world.hpp"
#include "rules/claw_record.hpp"
#include "rules/forklift_record.hpp"
#include "rules/level_kinds.hpp"
#include "rules/numbers.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
// The sign as the game takes it: zero counts as positive.

void CollectTree(scene_object& o, std::vector<scene_object*>& out) {
  // The parent comes before its children, and the list stays valid while ForkliftDelivery moves
  // the crates to another parent.
  out.push_back(&o);
  for (::transform* c : o.transform().children()) CollectTree(c->object(), out);
}
}  // namespace

// Once set, the flag is not cleared here. A crate that is already at or past lane0 when dropping
// starts stays unassigned, so ClawRelease lets the claw carry it on.
void crate::AssignToClaw() {
  if (!assigned && CurrentLevelKind().lanes == lane_rig::claws && claw_record::droppingCrates &&
      transform().position().x < claw_record::lane0)
    assigned = true;
}

void crate::ClawRelease() {
  scene_object* claw = object().parent();
  if (round_record::isTutorial || !claw || !claw->HasTag("claw") || dropLane <= 0 || !claw_record::droppingCrates ||
      !assigned)
    return;
  const vec3 p = transform().position();
  // The claw passes the drop position in exactly one frame.
  if (p.x < dropPos || p.x > dropPos + game_fix::myDeltaTime * claw_record::clawSpeed) return;
  // No room below (the crate itself aside): carried on.
  if (Engine().physicsWorld().RayCastFirst(p.xy(), {0, -1}, kReleaseRay, [&](const raycast_hit& h) {
        // The crate recognises its own box by its position, as ProbeGround does.
        return h.object->transform().position() != p && (h.object->HasTag("crate") || NameHas(*h.object, "border"));
      }))
    return;
  if (sprite_view* view = claw->FindBehaviour<sprite_view>()) view->sprite = claw_record::clawSprites[1];
  transform().SetParent(nullptr);
  // Takes back the overshoot of up to one step so that dropped crates line up. With no parent
  // left, FrameStep sends the crate to MoveFree from the next frame.
  transform().SetPosition({dropPos, p.y, p.z});
}

// FrameStep calls this for crates on claws too, so the parent and the forklift above it are
// checked first. Unlike the claw's window, the test on dropPos has no upper end: the first frame
// at or past it delivers.
void crate::ForkliftDelivery() {
  scene_object* lift = object().parent();
  scene_object* forklift = lift ? lift->parent() : nullptr;
  if (!lift || lift->name() != "lift-front" || !forklift || !forklift->HasTag("forklift")) return;
  if (dropLane <= 0 || !forklift_record::droppingCrates || transform().position().x < dropPos) return;

  const bool startsRow = NameHas(*forklift, "newline");
  scene_object* line = forklift_record::newline.get();
  // A "newline" forklift opens a row, which becomes the current one; other forklifts add their
  // stack to the row that is current.
  if (startsRow) {
    line = &CreateObject("line");
    line->SetTag("line");
    line->transform().SetPosition({forklift_record::lane0, 0, 0});
    forklift_record::newline = line;
    forklift_record::lineList.push_back(line);
    forklift_record::lineRemoved = false;
  }

  // Push the rows apart: each sits 3 beyond the one delivered after it.
  const float step = forklift_record::forkliftSpeed * game_fix::myDeltaTime;
  // The step is only a tolerance and is subtracted again on placing: with dropPos 10 the rows go
  // to 13, 16, 19. A row more than one step beyond its place ends the loop, and the rest stay put.
  float g = dropPos + step;
  const std::vector<scene_object*> lines = AllTagged("line");
  int visited = 0;
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
    scene_object& l = **it;
    ++visited;
    // An empty row just behind a newly started one takes up no place, so it is passed over before
    // g grows.
    if (visited == 2 && startsRow && l.transform().childCount() == 0) continue;
    g += 3;
    const vec3 lp = l.transform().position();
    if (lp.x > g) break;
    l.transform().SetPosition({g - step, lp.y, lp.z});
  }

  // Hand the stack over to the row.
  std::vector<scene_object*> tree;
  CollectTree(object(), tree);
  for (scene_object* o : tree) {
    if (!o->HasTag("crate")) continue;
    // The stack is flattened: its crates all become direct children of the row, at the same x and
    // with their heights kept. FrameStep then treats them as free, so each finds its own support.
    o->transform().SetParent(line ? &line->transform() : nullptr);
    const vec3 op = o->transform().position();
    o->transform().SetPosition({dropPos, op.y, op.z});
  }
}

void crate::MoveFree() {
  float groundY = 0;
  scene_object* ground = nullptr;
  if (ProbeGround(groundY, ground)) Land(groundY, *ground);
  else Fall();
}

// Takes the first support found from left to right, not the highest. The two outputs are written
// only when it returns true.
bool crate::ProbeGround(float& groundY, scene_object*& ground) const {
  const box_shape* box = boxCollider.get();
  const float size = box ? box->size().y : kSize, offset = box ? box->offset().y : 0;
  const vec3 p = transform().position();
  // Distance from the centre to the box's bottom plus one frame of falling, so ground the crate
  // would pass this frame is caught. A box burnt to half has size 1.15 and offset -0.925, which
  // still gives 0.575 + 0.925 = 1.5.
  const float length = size * 0.5f - offset + kFallSpeed * game_fix::myDeltaTime;
  // Left edge, centre, right edge: the crate stays up while any of them has support.
  auto support = [&](const raycast_hit& h) {
    if (h.object->transform().position() == p) return false;  // the crate itself
    const bool solid = h.object->HasTag("crate") || h.object->HasTag("conveyor") || NameHas(*h.object, "border");
    return solid && h.point.y < p.y + offset;
  };
  for (int k = -1; k <= 1; ++k) {
    // The outer rays start 1.45 from the centre, just inside the half width of 1.5, so a crate
    // standing flush alongside does not count as support.
    if (const auto h = Engine().physicsWorld().RayCastFirst({p.x + kProbeSpread * k, p.y}, {0, -1}, length, support)) {
      groundY = h->point.y;
      ground = h->object;
      return true;
    }
  }
  return false;
}

void crate::Land(float groundY, scene_object& ground) {
  const box_shape* box = boxCollider.get();
  const float size = box ? box->size().y : kSize, offset = box ? box->offset().y : 0;
  // Once tied to the crate below, it is skipped by FrameStep's motion and rides along.
  if (round_record::isBonus && ground.HasTag("crate") && !object().parent()) {
    bonusHasLanded = true;
    transform().SetParent(&ground.transform());
    if (!isRolling) {
      const float gx = ground.transform().position().x;
      // The balance point lies half a unit further from the field's middle than the support's
      // centre. On a support at 4.5 a crate stays for x between 4 and 6; at 3.5, w is 1.5 and it
      // rolls left, at 6 it rolls right.
      const float w = gx + 0.5f * SideOf(gx) - transform().position().x;
      if (std::fabs(w) >= 1) StartResumable("RollTo", RollTo(-3 * SideOf(w)));
    }
  }
  // No bounce, no slide.
  const vec3 p = transform().position();
  // Puts the bottom of the box exactly on the ground: a full crate with no offset on ground 0 has
  // its centre at 1.5.
  transform().SetPosition({p.x, groundY + size * 0.5f - offset, p.z});

  if (ground.HasTag("conveyor")) {
    const sprite_view* belt = ground.FindBehaviour<sprite_view>();
    // A belt without a mirrored picture, or without any, runs to the left.
    const float direction = belt && belt->mirrorX ? 1.0f : -1.0f;
    transform().MoveBy({direction * kBeltSpeed * game_fix::myDeltaTime, 0, 0});
    AdoptOnBelt();
  }
}

// Picks up a loose crate that is coming down against this one on the belt, puts it flush alongside
// and lets ChildCrateFall lower it to the same height. As a child it then travels with this crate.
void crate::AdoptOnBelt() {
  const vec3 p = transform().position();
  for (scene_object* other : AllTagged("crate")) {
    if (other == &object() || other->parent()) continue;
    const vec3 q = other->transform().position();
    // Accepts centres strictly between this crate's height and 3 above it, and at most 3 to either
    // side: with p.y = 1.5, heights between 1.5 and 4.5.
    if (std::fabs(q.y - (p.y + 1.5f)) >= 1.5f || std::fabs(q.x - p.x) > 3) continue;
    other->transform().SetParent(&transform());
    const vec3 local = other->transform().positionInParent();
    other->transform().SetPositionInParent({3 * SideOf(q.x - p.x), local.y, local.z});
    StartResumable("ChildCrateFall", ChildCrateFall(other));
    return;  // one a frame
  }
}

void crate::Fall() {
  transform().MoveBy({0, -kFallSpeed * game_fix::myDeltaTime, 0});
  if (round_record::isBonus && !bonusHasLanded) {
    // Bonus crates fall only down the lanes, whose centres are 1.5 + 3n.
    const vec3 p = transform().position();
    // Rounds to the nearest lane: x = 5.2 gives 3.7 / 3 = 1.23, so n = 1 and the crate falls at
    // 4.5. After the first landing x is left alone, so a crate that rolled off is not pulled back.
    const float n = std::nearbyint((p.x - 1.5f) / 3);
    transform().SetPosition({3 * n + 1.5f, p.y, p.z});
  }
}

// Forklift levels have an edge only on the right, the bonus level one on both sides. A true result
// tells FrameStep to stop, because the crate is already broken.
bool crate::RemoveAtEdge() {
  const float x = transform().position().x;
  const bool out = (CurrentLevelKind().lanes == lane_rig::forklifts && x >= boundaryX) ||
                   (round_record::isBonus && std::fabs(x) >= boundaryX);
  if (!out) return false;
  // Must be set before Break, which reads it to leave out the sound and debris. The two false
  // arguments leave out loot, the smashed count and glass shatter, but carried objects are still
  // released.
  mute = true;
  Break(false, false);
  return true;
}
