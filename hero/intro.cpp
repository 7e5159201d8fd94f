// The three scripted entries that start an ordinary level after the player's first touch: onto a
// claw's crate, onto a forklift's crate, or up the first wall. The hero declares the level
// started itself.
#include <algorithm>
#include <string>

#include "hero/player.hpp"
#include "rules/rays.hpp"
#include "platform/draw/camera.hpp"
#include "platform/io/input.hpp"
#include "platform/sound/voice.hpp"
#include "rules/claw_record.hpp"
#include "rules/forklift_record.hpp"
#include "rules/level_kinds.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
// The claw ride is long and the camera drifts at only 0.7 of the claw's speed, so on its own it
// loses the hero off the right edge. It may fall behind only until the hero is 0.4 of the half
// width right of the middle, about a third of the screen from that edge.
void KeepInClawView(const scene_object* cam, float heroX) {
  const camera* c = cam ? cam->FindBehaviour<camera>() : nullptr;
  const screen_info& screen = Engine().screen();
  if (!c || screen.height <= 0) return;
  // With a half height of 9 on a 1920 by 1080 screen this is 16, so the hero gets at most 6.4
  // units right of the target.
  const float halfWidth = c->halfHeight * static_cast<float>(screen.width) / static_cast<float>(screen.height);
  float& x = round_record::targetPosition.x;
  // Taking the larger value can push the target forward but not pull it back.
  x = std::max(x, heroX - 0.4f * halfWidth);
}
}  // namespace

// The chosen entry runs whether or not there was a press, because its later stages advance on
// position and state.
void player::RunIntro() {
  // A press on a button (the pause button) is the interface's, not the start of the entry.
  const bool pressed = Input().pointerPressed() && !Input().pressOnInterface();
  switch (CurrentLevelKind().intro) {
    case level_intro::claw: IntroClaw(pressed); break;
    case level_intro::forklift: IntroForklift(pressed); break;
    case level_intro::wall: IntroWall(pressed); break;
    case level_intro::none: break;
  }
}

void player::ShowObjective() {
  ShowTask("Objective: Save " + std::to_string(round_record::orphanGoal) + " orphans.");
  StartResumable("HideTaskAfter3", HideTaskAfter3());
}

// The stages are leap, catch, ride and release. Progress is kept in playerState, a_crate and
// activeCamera, so the order of the blocks matters.
void player::IntroClaw(bool pressed) {
  if (round_record::canStart && Is("idle") && pressed) {
    for (const raycast_hit& h : RayHits({-6, 7.5f}, {1, 0})) {
      // If no crate is on the ray, nothing changes and the next press tries again.
      if (!h.object || !h.object->HasTag("crate")) continue;
      round_record::activeCamera = true;
      a_crate = h.object;
      HideTask();
      playerState = "falling";
      animationFrame = 0;
      const vec3 c = h.object->transform().position();
      const vec3 d{c.x - position().x - 1.5f, 4, 0};
      // The leap is 12 units a second relative to the moving crate, hence the added claw speed.
      // With the crate 4.5 units ahead, d is (3, 4), its length 5, and the leap (7.2, 9.6). The
      // fixed 4 keeps the length above zero.
      Launch(d * (12 / d.magnitude()) + vec3{claw_record::clawSpeed, 0, 0});
      jumpingFrame = 0;
      PlayClip(game_fix::sound_playerJump);
      break;
    }
  }
  if (position().y >= 3 && a_crate) {
    // Caught below the crate; the hang must sit below y = 3 or this repeats every frame.
    playerState = "a-climb";
    velocity = {};
    AttachPlainly(*a_crate);
    // Under an unscaled crate centred at y = 7.5 this puts the hero at 1.8, below the catch
    // height.
    transform().SetPositionInParent({-1, -5.7f, transform().positionInParent().z});
    animationFrame = 0;
    // Raised only at the catch, so the leap was aimed with the earlier speed. A difficulty of 1
    // gives 12.5.
    claw_record::clawSpeed = round_record::calcDifficulty * 3.5f + 9;
    PlayClip(game_fix::sound_playerLand);
  }
  if (round_record::activeCamera) {
    // Once caught, the hero's own velocity is zero and the crate carries him, so the claw's speed
    // must stand in or the camera would stop.
    const float s = Is("falling") ? velocity.x : claw_record::clawSpeed;
    round_record::targetPosition += vec3{0.7f * dt() * s, 0, 0};
    KeepInClawView(mainCamera.get(), position().x);
  }
  if (position().x > claw_record::lane0 + 3) {
    round_record::gameStarted = true;
    claw_record::droppingCrates = true;
    Detach();
    playerState = "falling";
    velocity = {9, 0, 0};
    // Lean works from these two values: a sideways 9 with an air time of 1 tilts the sprite by
    // about 14 degrees at release.
    jumpInitialForce = {9, 0, 0};
    jumpAirTime = 1;
    round_record::targetSize = 9;
    StartResumable("CloseDoor", CloseDoor("entrance"));
    StartResumable("CloseDoor", CloseDoor("goal"));
    ShowObjective();
    for (scene_object* o : AllTagged("border-overlay")) o->transform().MoveBy({0, 0, 2.5f});
  }
}

void player::IntroForklift(bool pressed) {
  if (round_record::canStart && Is("hang") && pressed) {
    scene_object* forklift = nullptr;
    // Takes the first forklift listed at or left of x = 0; without one the press has no effect.
    for (scene_object* f : AllTagged("forklift"))
      if (f->transform().position().x <= 0) {
        forklift = f;
        break;
      }
    if (forklift) {
      for (const raycast_hit& h : RayHits({forklift->transform().position().x + 5.45f, 0}, {0, -1})) {
        if (!h.object || !h.object->HasTag("crate")) continue;
        // Set before the leap, because Launch below adds it to keep pace with the crate.
        forklift_record::forkliftSpeed = round_record::calcDifficulty * 3.5f + 9;
        round_record::activeCamera = true;
        a_crate = h.object;
        HideTask();
        playerState = "falling";
        animationFrame = 0;
        const vec3 p = position();
        const vec3 d{h.object->transform().position().x - p.x, h.point.y - p.y, 0};
        const float len = d.magnitude();
        // The hero may already be exactly at the target, and the length test then avoids dividing
        // by zero.
        Launch((len > 0 ? d * (12 / len) : vec3{}) + vec3{forklift_record::forkliftSpeed, 0, 0});
        jumpingFrame = 0;
        round_record::targetSize = 8;
        PlayClip(game_fix::sound_playerJump);
        break;
      }
    }
  }
  // The catch is judged by height alone, 1.5 above the crate's centre, without a collision test.
  if (Is("falling") && a_crate && position().y <= a_crate->transform().position().y + 1.5f) {
    playerState = "idle";
    velocity = {};
    AttachPlainly(*a_crate);
    transform().SetPositionInParent({-0.5f, 1.5f, transform().positionInParent().z});
    animationFrame = 0;
    PlayClip(game_fix::sound_playerLand);
  }
  if (round_record::activeCamera) {
    // While riding, the camera runs at 1.2 times the forklift's speed and so draws ahead of the
    // hero: at 12.5 it moves 15 units a second.
    const float s = Is("falling") ? velocity.x * dt() : forklift_record::forkliftSpeed * dt() * 1.2f;
    const vec3 t = round_record::targetPosition;
    round_record::targetPosition = {t.x + s, position().y, t.z};
  }
  if (position().x > forklift_record::lane0 - 15) {
    // With play begun, TouchSurface treats the falling hero's first contact as a landing and, for
    // this entry, switches on the box of the border barrier.
    round_record::gameStarted = true;
    forklift_record::droppingCrates = true;
    Detach();
    playerState = "falling";
    velocity = {1.2f * forklift_record::forkliftSpeed, 12, 0};
    jumpingFrame = 0;
    // Without this the falling hero would meet the catch test above again and be snapped back onto
    // the crate.
    a_crate = object_ref{};
    jumpInitialForce = velocity;
    jumpAirTime = 1;
    round_record::targetSize = 9;
    ShowObjective();
  }
}

// The press puts the hero straight onto the wall with no leap; the entry ends later, at his first
// landing.
void player::IntroWall(bool pressed) {
  if (round_record::canStart && Is("c-hang") && pressed) {
    const vec3 p = position();
    for (const raycast_hit& h : RayHits({p.x + 2.7f, p.y}, {1, 0})) {
      if (!h.object || !(h.object->HasTag("crate") || NameHas(*h.object, "border"))) continue;
      scene_object& w = *h.object;
      AttachPlainly(w);
      round_record::activeCamera = true;
      a_crate = w;
      HideTask();
      surface_bounds r;
      GetSurfaceBounds(w, r);
      const vec3 wp = w.transform().position();
      // Half a unit outside the wall's left face, matching TouchWall for a hero facing right. A
      // wall at x = 10, 2 wide and with no offset, gives 8.5.
      SetPosition({wp.x - r.x - (r.width / 2 + 0.5f), p.y - 1.5f, p.z});
      playerState = "wall-run";
      // Gives MeasureSurfaceVelocity a starting point on the new parent.
      parentPreviousPosition = wp;
      velocity = {};
      PlayClip(game_fix::sound_playerLand);
      break;
    }
  }
  if (round_record::activeCamera) {
    const float s = Is("falling") ? velocity.x * dt() : forklift_record::forkliftSpeed * dt() * 1.2f;
    const vec3 t = round_record::targetPosition;
    round_record::targetPosition = {t.x + s, position().y, t.z};
  }
  // In TouchSurface the landing flag can be set before play begins only if the level kind has
  // gravityBeforePlay. Clearing a_crate below makes this block run once.
  if (a_crate && landedFromStartA) {
    round_record::gameStarted = true;
    a_crate = object_ref{};
    round_record::targetSize = 9;
    ShowObjective();
  }
}

// The name is taken by value because a routine can outlive the caller's temporary string.
routine player::CloseDoor(std::string doorName) {
  scene_object* door = Find("door-" + doorName);
  if (!door) co_return;
  // The last object named "sprite" among the door and its descendants.
  object_ref slab;
  // An explicit stack walks the tree depth first. There is no early exit, so a later match
  // replaces an earlier one.
  std::vector<::transform*> pending{&door->transform()};
  while (!pending.empty()) {
    ::transform* t = pending.back();
    pending.pop_back();
    if (t->object().name() == "sprite") slab = &t->object();
    // Pushed in reverse so that the first child is popped, and its whole branch visited, before
    // the second.
    pending.insert(pending.end(), t->children().rbegin(), t->children().rend());
  }
  if (!slab) co_return;
  // The slab is tested again after each frame because it may vanish while the routine waits. From
  // a height of 6 it takes 0.4 seconds to come down.
  while (slab && slab->transform().positionInParent().y > 0) {
    slab->transform().MoveLocal({0, -15 * dt(), 0});
    co_await next_frame();
  }
  if (!slab) co_return;
  // The last step usually ends a little below zero, so the slab is put exactly in place.
  slab->transform().SetLocalY(0);
  if (scene_object* hinge = slab->parent())
    if (voice* v = hinge->FindBehaviour<voice>()) v->Play();
}
