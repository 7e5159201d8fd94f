// Short corrective probes run every frame besides the sweep: crates landing on the hero, being
// squeezed, walls and edges, the top of a wall-run, conveyors, the ceiling, falling out of the
// level, the tutorial's goal platforms and the lanes of the claw, forklift and bonus levels.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "hero/player.hpp"
#include "rules/blows.hpp"
#include "rules/rays.hpp"
#include "platform/draw/sprite_view.hpp"
#include "rules/claw_record.hpp"
#include "rules/forklift_record.hpp"
#include "rules/level_kinds.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
float F(int flip) { return static_cast<float>(flip); }

// What the current level's scene is called ("Cargo Ship" -> "cargo-ship").
std::string LevelSceneName() {
  std::string s = game_fix::levelName;
  for (char& c : s) {
    if (c == ' ') c = '-';
    else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

constexpr float kUnbounded = std::numeric_limits<float>::infinity();

std::optional<raycast_hit> FirstCrate(vec2 origin, vec2 direction, float length) {
  // Hits without an object are rejected here and in FirstSolid, so callers may dereference the
  // object of a result once they know there is one.
  return FirstHit(origin, direction, length,
                  [](const raycast_hit& h) { return h.object && h.object->HasTag("crate"); });
}

std::optional<raycast_hit> FirstSolid(vec2 origin, vec2 direction, float length = kUnbounded) {
  return FirstHit(origin, direction, length,
                  [](const raycast_hit& h) { return h.object && IsSolidSurface(*h.object); });
}
}  // namespace

void player::CheckCrateAbove() {
  const vec3 p = position();
  // The ray runs up his centre line from 0.1 to 3.0 above the feet, starting clear of the surface
  // he stands on.
  for (const raycast_hit& h : RayHits({p.x - 0.5f * F(flip), p.y + 0.1f}, {0, 1}, 2.9f)) {
    if (!h.object || !h.object->HasTag("crate")) continue;
    // Knocked up onto the crate that came down; recovery lets only the first one cost health.
    const vec3 c = h.object->transform().position();
    // He lets go of the old surface before being moved, and PlayerHurt comes last so that a state
    // it sets is not overwritten by "hurt".
    Detach();
    hurtTime = 0.6f;
    playerState = "hurt";
    Launch({0, 8, 0});
    SetPosition({c.x, c.y + 1.5f, position().z});
    PlayerHurt(30, hurts::hit);
  }
}

void player::CheckWallRunTopAndWall() {
  const vec3 p = position();
  // This ray looks down from 3 units above the feet to 1 unit above them. With the feet at 10 it
  // covers 13 to 11: a crate top at 11.2 is low enough to step onto, while one at 12 pushes him
  // off.
  for (const raycast_hit& h : RayHits({p.x, p.y + 3}, {0, -1}, 2)) {
    if (!h.object || !h.object->HasTag("crate")) continue;
    scene_object& crate = *h.object;
    const vec3 c = crate.transform().position();
    if (h.point.y < p.y + 1.5f) {
      // The top of the crate is below the mid-body: step up onto it.
      Attach(crate);
      playerState = "idle";
      SetPosition({c.x + 0.5f * F(flip), c.y + 1.5f, position().z});
    } else {
      Detach();
      playerState = "falling";
      jumpingFrame = 0;
      const vec2 v = vec2{-4.0f * F(flip), 12} + parentVelocity;
      Launch({v.x, v.y, 0});
      SetPosition(position() + vec3{0, 4, 0});
    }
  }

  const vec3 q = position();
  // The wall is looked for at mid-body, up to 3 units ahead on the side he faces.
  const auto wallHit = FirstHit({q.x, q.y + 1.5f}, {F(flip), 0}, 3, [](const raycast_hit& h) {
    if (!h.object) return false;
    const scene_object& o = *h.object;
    return o.HasTag("crate") || o.HasTag("storage-container") || o.HasTag("hopper") || NameHas(o, "border");
  });
  scene_object* wall = wallHit ? wallHit->object : nullptr;
  if (!wall) {
    LeaveWall();
    return;
  }
  scene_object& w = *wall;
  // Attached anew in each frame, so running from one wall piece to the next carries the parent
  // along. It must precede the LeaveWall calls below, which look at the parent.
  Attach(w);
  if (NameHas(w, "barrier")) {
    LeaveWall();
  } else if (round_record::isBonus && !w.HasTag("crate")) {
    // The order of these tests matters: in a bonus round only crates can be run on, and that is
    // settled before the tutorial and crate exemption below. Whatever passes all three is subject
    // to the height limit.
    LeaveWall();
  } else if (round_record::isTutorial || w.HasTag("crate")) {
    // keep running
  } else if (q.y > round_record::groundHeight + 9 && landedFromStartA) {
    // Border walls end 9 units above the ground.
    jumpingFrame = 0;
    playerState = "falling";
    Detach();
    Launch({-4.0f * F(flip), 12, 0});
  }
}

void player::LeaveWall() {
  playerState = "falling";
  jumpingFrame = 0;
  // Only before the first landing, and only in levels with the wall intro, does he go forward over
  // the wall or drop; otherwise he springs back from it at 4 units per second.
  if (!landedFromStartA && CurrentLevelKind().intro == level_intro::wall) {
    // The wall intro: a hop over the top onto the deck.
    scene_object* p = parentObject();
    // The holder is the parent of the wall piece itself. If a claw carries that piece he is sent
    // straight down, with no sideways speed.
    scene_object* holder = p ? p->parent() : nullptr;
    if (holder && holder->HasTag("claw")) Launch({0, -6, 0});
    else Launch({(LevelSceneName() == "cargo-ship" ? 2.8f : 2.0f) * F(flip), 12, 0});
  } else {
    Launch({-4.0f * F(flip), 12, 0});
  }
  // Detached last, because the intro branch above still needs the parent.
  Detach();
}

void player::DriftAndReattach() {
  scene_object* p = parentObject();
  if (p && p->HasTag("conveyor")) {
    // A mirrored belt carries him right, any other left, also when it has no view. At a frame time
    // of 0.02 seconds he moves 0.1 units.
    const sprite_view* belt = p->FindBehaviour<sprite_view>();
    const float drift = (belt && belt->mirrorX ? 5.0f : -5.0f) * dt();
    SetX(position().x + drift);
  }
  const vec3 q = position();
  // Looks from 0.5 above the feet to 0.5 below them, after the drift, so he passes to a crate as
  // soon as his centre is over it. With no crate there he keeps the parent he has.
  if (const auto h = FirstCrate({q.x - 0.5f * F(flip), q.y + 0.5f}, {0, -1}, 1)) Attach(*h->object);
}

void player::CheckSqueeze() {
  const vec3 p = position();
  // Both rays start at his position, not his centre line, and reach 0.9 units. He is squeezed only
  // between two different crates; one crate found by both rays does not count.
  const auto left = FirstCrate({p.x, p.y + 1.5f}, {-1, 0}, 0.9f);
  scene_object* leftCrate = left ? left->object : nullptr;
  const auto right = FirstCrate({p.x, p.y + 1.5f}, {1, 0}, 0.9f);
  scene_object* rightCrate = right ? right->object : nullptr;
  if (!leftCrate || !rightCrate || leftCrate == rightCrate) return;

  if (!Is("falling"))
    if (const auto top = FirstSolid({p.x, round_record::ceilingHeight}, {0, -1})) SetY(top->point.y);
  // By now a hero who was not falling has been put on the topmost solid surface at this x, if
  // there was one; a falling hero stays at his height.
  Detach();
  hurtTime = 0.6f;
  playerState = "hurt";
  Launch({0, 12, 0});
  PlayerHurt(30, hurts::hit);
}

void player::ClampToCeiling() {
  // Only upward speed is removed and the position is kept, so he can still fall away from the
  // ceiling.
  if (position().y >= round_record::ceilingHeight && velocity.y > 0) velocity = {velocity.x, 0, 0};
}

void player::RecoverFromFall() {
  const vec3 p = position();
  // He has to be more than 5 units below the ground; at exactly 5 nothing happens yet.
  if (p.y >= round_record::groundHeight - 5) return;
  if (round_record::isTutorial) {
    const int stage = round_record::tutorialStage;
    const auto& checkpoints = round_record::checkpoints;
    scene_object* s = nullptr;
    // The entry for the stage gives the number in the platform's name: an entry of 3 means
    // "border3". A stage outside the list finds no platform, and he is left as he is until the
    // next frame tries again.
    if (stage >= 0 && stage < static_cast<int>(checkpoints.size()))
      s = Find("border" + std::to_string(checkpoints[static_cast<size_t>(stage)]));
    if (!s) return;
    const vec3 c = s->transform().position();
    // The plain attach leaves the surface record alone because it is set outright below; shifting
    // it instead would carry over a gap measured on the old surface.
    AttachPlainly(*s);
    SetPosition({c.x, c.y + 1.5f, p.z});
    isDiving = false;
    parentPreviousPosition = c;
    animationFrame = 0;
    if (flip == -1) FlipX();
    velocity = {};
    jumpCount = 0;
    playerState = "idle";
    PlayClip(game_fix::sound_playerLand);
    return;
  }
  // Outside the tutorial a fall never kills: back onto the topmost surface at this x.
  if (const auto top = FirstSolid({p.x, round_record::ceilingHeight}, {0, -1})) SetY(top->point.y);
  // If no surface was found he is still launched, from where he is.
  playerState = "falling";
  Launch({0, 12, 0});
}

void player::AdvanceTutorialStage() {
  scene_object* p = parentObject();
  if (!p) return;
  int& stage = round_record::tutorialStage;
  // The stages alternate between the two platforms: border1 takes 0 to 1, border0 1 to 2, border1
  // 2 to 3 and border0 3 to 4, where it stops. Standing on one platform for many frames counts
  // once, since the next stage needs the other.
  if ((stage == 0 || stage == 2) && p->name() == "border1") ++stage;
  else if ((stage == 1 || stage == 3) && p->name() == "border0") ++stage;
}

void player::ProbeSides() {
  for (int i = 0; i < 4; ++i) {
    // The passes go low right, low left, high right, high left, at 0.1 and 2.5 above the feet. The
    // position is read again in each, because a hit in an earlier pass may have moved him.
    const vec3 p = position();
    const float n = i < 2 ? 0.0f : 1.0f;
    const float c = i % 2 == 0 ? 1.0f : -1.0f;
    const bool dead = Is("dead");
    const auto hit = FirstHit({p.x - 0.5f * F(flip), p.y + 0.1f + 2.4f * n}, {c, 0}, 1.5f, [&](const raycast_hit& h) {
      return h.object && (IsSolidSurface(*h.object) || (h.object->HasTag("forklift") && !dead));
    });
    if (hit) {
      const raycast_hit& h = *hit;
      const scene_object& o = *h.object;
      // Facing right with a wall at x 10 on his right, he is set to x 9, which puts his centre at
      // 8.5. Forklifts are matched only while he is not dead, so they do not knock a body about.
      if (IsSolidSurface(o)) {
        // The centre line is held 1.5 units off the wall.
        SetX(h.point.x - 1.5f * c + 0.5f * F(flip));
      } else {
        Detach();
        hurtTime = 1.0f;
        playerState = "hurt";
        const float speed = forklift_record::forkliftSpeed;
        // A forklift with "reverse" in its name throws him left, any other right, at the
        // forklifts' own speed.
        velocity = {NameHas(o, "reverse") ? -speed : speed, 12, 0};
        jumpCount = 0;
        PlayerHurt(30, hurts::hit);
      }
    }
  }
}

void player::ProbeEdges() {
  for (const float w : {1.0f, -1.0f}) {
    // Support is sought 1.4 units out from the centre, just less than the 1.5 he is held inside
    // the end, so a hero already held there is not corrected again.
    const vec3 p = position();
    if (FirstSolid({p.x - 0.5f * F(flip) + 1.4f * w, p.y + 0.5f}, {0, -1}, 1)) continue;
    scene_object* parent = parentObject();
    if (!parent) continue;
    surface_bounds r;
    GetSurfaceBounds(*parent, r);
    // For a surface 6 wide at x 20 with r.x at 0, the right end is at 23. Facing right he is set
    // to x 22, his centre at 21.5. Under 1.5 wide there is no room to hold him, so he falls; a
    // conveyor throws him outward past the end that gave no support.
    if (r.width < 1.5f) {
      playerState = "falling";
    } else if (parent->HasTag("conveyor")) {
      // The belt throws the hero off its end.
      jumpingFrame = 0;
      playerState = "falling";
      Launch({4 * w, 4, 0});
    } else {
      // Held 1.5 units inside that end of what it stands on.
      SetX(w * (r.width / 2 - 1.5f) + (parent->transform().position().x - r.x) + 0.5f * F(flip));
    }
  }
}

void player::ProbeWallRun() {
  for (int i = 0; i < 2; ++i) {
    const vec3 p = position();
    const auto h = FirstHit({p.x + 0.2f * F(flip), p.y + 2}, {0, 2.0f * i - 1}, 1.5f, [](const raycast_hit& hit) {
      if (!hit.object) return false;
      const scene_object& o = *hit.object;
      return NameHas(o, "border") || o.HasTag("storage-container") || o.HasTag("door") || o.HasTag("hopper");
    });
    // The first pass looks down from 2 to 0.5 above the feet, the second up from 2 to 3.5. He is
    // moved until the contact lies at the far end of the ray: with the feet at 10, a hit at 11
    // below raises them to 10.5, and one at 13 above lowers them to 9.5.
    if (h) SetY(h->point.y - 0.5f - 3.0f * static_cast<float>(i));
  }
}

void player::KeepInLanes() {
  const float ceiling = round_record::ceilingHeight;
  auto letGo = [&](float x, float y, float up) {
    SetPosition({x, y, position().z});
    Detach();
    playerState = "falling";
    Launch({0, up, 0});
  };
  const lane_rig lanes = CurrentLevelKind().lanes;
  // The claw limits apply only within 3 units of the ceiling. With lane0 at 0 and 5 lanes they are
  // 3 and 15.
  if (lanes == lane_rig::claws && position().y > ceiling - 3) {
    const float right = claw_record::lane0 + 3.0f * static_cast<float>(claw_record::laneCount);
    if (CentreX() > right) letGo(right - 0.5f * F(flip), ceiling - 3, 0);
    const float left = claw_record::lane0 + 3;
    if (CentreX() < left) letGo(left - 0.5f * F(flip), ceiling - 3, 0);
  }
  if (lanes == lane_rig::forklifts) {
    // Adding half a unit toward the facing side puts his centre exactly on the limit, so the test
    // no longer holds. With lane0 at 0 and 4 lanes the limit is 12, and facing right he is put at
    // x 12.5, 3 units higher and moving up at 6.
    const float right = forklift_record::lane0 + 3.0f * static_cast<float>(forklift_record::laneCount);
    if (CentreX() > right) letGo(right + 0.5f * F(flip), position().y + 3, 6);
    const float left = forklift_record::lane0 - 21;
    if (CentreX() < left) letGo(left + 0.5f * F(flip), position().y + 3, 6);
  }
  if (round_record::isBonus) {
    // The same hold as for forklifts, with fixed limits at equal distances either side of x 0.
    if (CentreX() > 28.5f) letGo(28.5f + 0.5f * F(flip), position().y + 3, 6);
    if (CentreX() < -28.5f) letGo(-28.5f + 0.5f * F(flip), position().y + 3, 6);
  }
}
