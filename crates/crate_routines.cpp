// The crate's routines: burning down, shaking after a blow, letting a thug out, tipping over the
// edge of a crate in the bonus level, and lowering a crate adopted on a belt.
#include <algorithm>
#include <cmath>

#include "crates/crate.hpp"
#include "crates/particle.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_world.hpp"
#include "rules/fighter.hpp"
#include "rules/level_kinds.hpp"
#include "rules/numbers.hpp"
#include "rules/round_record.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"
#include "state/surfaces.hpp"

namespace {
vec2 Turned(vec2 v, float degrees) {
  const float a = degrees * kDegToRad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
sprite_view* PictureOf(const object_ref& o) { return o ? o->FindBehaviour<sprite_view>() : nullptr; }
}  // namespace

routine crate::Burning() {
  crateType = "burning";
  object().SetName("crate-burning");
  hitpoints = 10;
  PlayOneShot(game_fix::sound_fireball, transform().position());
  object_ref overlay;
  if (child) {
    child->transform().MoveLocal({0, 0, 0.1f});
    if (sprite_view* base = PictureOf(child)) base->sprite = game_fix::sprite_burningCrateBase;
    // The flames over the crate; its height is what is left of the crate.
    scene_object& flames = CreateObject("sprite2", child.get());
    flames.transform().SetPositionInParent({0, -1.5f, 0.2f});
    flames.AddBehaviour<sprite_view>().sprite = game_fix::sprite_burningCrate;
    overlay = flames;
  }
  const template_ptr flame = Resources().Template("prefabs/flame");
  const template_ptr smoke = Resources().Template("prefabs/smoke");
  float burnCooldown = 0;
  float sy = 1;
  for (;;) {
    if (overlay) sy = overlay->transform().localScale().y;
    if (sy <= 0) {
      disintegrate = true;
      Break(false, false);
      co_return;
    }
    const float dt = game_fix::myDeltaTime;
    sy = sy - dt / kBurnSeconds > 0 ? sy - dt / kBurnSeconds : 0;
    if (overlay) overlay->transform().SetLocalScale({1, sy, 1});
    // The box sinks with the flames; its bottom stays put.
    if (box_shape* box = boxCollider.get()) {
      box->SetSize({3, 2.3f * sy});
      box->SetOffset({0, -1.5f * (1 - 2.3f * sy / 3)});
    }
    burnCooldown -= dt * (0.6f * sy + 0.4f);
    while (burnCooldown < 0) {
      burnCooldown += 0.5f;
      const vec3 p = transform().position();
      const float r1 = Random().FloatBetween(-1.0f, 1.0f), r2 = Random().FloatBetween(-1.0f, 2 * sy - 1);
      CopyTemplate(flame, p + vec3{r1, r2, -1}, &object());
      CopyTemplate(smoke, p + vec3{Random().FloatBetween(-1.0f, 1.0f), -1, -2});
    }
    scaleY = sy;
    co_await next_frame();
  }
}

routine crate::Shake() {
  isShaking = true;
  for (int i = 0; i < 10; ++i) {
    if (child) {
      const float z = child->transform().positionInParent().z;
      child->transform().SetPositionInParent({0.1f * std::sin(35.0f * kDegToRad * i), 0, z});
    }
    co_await next_frame();
  }
  if (child) child->transform().SetPositionInParent({0, 0, child->transform().positionInParent().z});
  isShaking = false;
}

routine crate::SpawnEnemy() {
  object_ref hero = FirstTagged("Player");
  for (;;) {
    if (crateOpened) co_return;
    co_await wait_seconds(Random().FloatBetween(1.0f, 4.0f));
    if (broken_) co_return;
    if (!round_record::gameStarted || (crateType != "wood" && crateType != "steel")) continue;
    const scene_object* parent = object().parent();
    if (parent && (parent->HasTag("claw") || parent->HasTag("crate") || parent->name() == "lift-front")) continue;
    const vec3 p = transform().position();
    if (CurrentLevelKind().lanes == lane_rig::none &&
        (!hero || Distance(hero->transform().position().xy(), p.xy()) > kThugReach))
      continue;

    physics_world& world = Engine().physicsWorld();
    // Standing on something? The ray counts the crate's own box once.
    int support = 0;
    for (const raycast_hit& h : world.RayCastAll(p.xy(), {0, -1}, kFallSpeed * game_fix::myDeltaTime + 1.5f))
      if (h.object->HasTag("crate") || NameHas(*h.object, "border")) ++support;
    if (support <= 1) continue;

    const float side = hero && hero->transform().position().x < p.x ? -1.0f : 1.0f;
    // Room above the crate and beside it at heights 3 and 6; the upward probe counts the crate.
    int blockers = 0;
    for (int c = 0; c < 3 && blockers < 2; ++c) {
      const vec2 direction = c == 0 ? vec2{0, 1} : vec2{side, 0};
      for (const raycast_hit& h : world.RayCastAll(p.xy() + vec2{0, 3.0f * c}, direction, 3))
        if (h.object->HasTag("crate") || h.object->HasTag("Player") || NameHas(*h.object, "border")) ++blockers;
    }
    if (blockers >= 2) continue;

    bool release = false;
    for (const raycast_hit& h : world.RayCastAll(p.xy() + vec2{3 * side, 1}, {0, -1})) {
      const scene_object& o = *h.object;
      const bool crateBelow = o.HasTag("crate") && !NameHas(o, "burning");
      const bool borderBelow = NameHas(o, "border") && !NameHas(o, "road");
      if (!crateBelow && !borderBelow) continue;
      int living = 0;
      for (scene_object* t : EveryFighter())
        if (!NameHas(*t, "dead")) ++living;
      if (living <= 2) {
        release = true;
        break;
      }
    }
    if (!release) continue;
    // Until there are thugs to climb out, a crate stays shut.
    const template_ptr thugTemplate = Resources().Template("prefabs/thug");
    if (!thugTemplate || !thugTemplate->data) continue;

    crateOpened = true;
    hitpoints = std::min(hitpoints, 20.0f);
    if (scene_object* thug = CopyTemplate(thugTemplate, p + vec3{0, -1.5f, -2})) thug->SetName("thug-crate");
    if (child) {
      scene_object& lid = CreateObject("crate-cover");
      lid.transform().SetPosition(child->transform().position() + vec3{0, 0, -5});
      sprite_view& look = lid.AddBehaviour<sprite_view>();
      if (const sprite_view* picture = PictureOf(child)) look.sprite = picture->sprite;
      lid.AddBehaviour<particle>();
      if (sprite_view* picture = PictureOf(child))
        picture->sprite = crateType == "steel" ? game_fix::sprite_openSteelCrate : game_fix::sprite_openWoodCrate;
    }
    PlayOneShot(game_fix::sound_openCrate, p);
    StartResumable("Shake", Shake());
  }
}

routine crate::ChildCrateFall(object_ref childCrate) {
  while (childCrate && childCrate->transform().position().y > transform().position().y) {
    childCrate->transform().MoveBy({0, -kFallSpeed * game_fix::myDeltaTime, 0});
    co_await next_frame();
  }
  if (!childCrate) co_return;
  const vec3 q = childCrate->transform().position();
  childCrate->transform().SetPosition({q.x, transform().position().y, q.z});
}

// The crate turns over the corner of the crate it landed on (the pivot), its box following the
// picture's centre, for half a second; then, rolling outwards, it slides down beside that crate
// and rides with it, or, rolling inwards, it comes loose and falls on its own.
routine crate::RollTo(float targetPosition) {
  isRolling = true;
  object_ref support = object().parent();
  if (!support) {
    isRolling = false;
    co_return;
  }
  const float turn = SideOf(targetPosition);
  const float outwards = turn == SideOf(support->transform().position().x) ? 1.0f : -3.0f;
  const vec3 start = transform().positionInParent();
  const vec2 pivot{targetPosition / 2, 1.5f};  // the support's corner on the rolling side, in its space
  const vec2 arm = start.xy() - pivot;
  const float startRotation = child ? child->transform().localRotation() : 0;
  auto turnPicture = [&](float f) {
    if (child) child->transform().SetLocalRotation(startRotation - 90 * f * turn);
  };
  auto pose = [&](float f) {
    const vec2 at = pivot + Turned(arm, -90 * f * turn);
    transform().SetPositionInParent({at.x, at.y, start.z});
    turnPicture(f);
  };

  float t = 0;
  bool held = true;
  while (t < 0.5f) {
    if (!support || object().parent() != support.get()) {
      held = false;
      break;
    }
    t += game_fix::myDeltaTime;
    pose(1 - std::cos(kPi * std::min(t, 0.5f)));
    co_await next_frame();
  }
  if (!held) {
    // Lost its support mid-turn: the picture finishes the turn while the crate falls freely.
    while (t < 0.5f) {
      t += game_fix::myDeltaTime;
      turnPicture(1 - std::cos(kPi * std::min(t, 0.5f)));
      co_await next_frame();
    }
    turnPicture(1);
    isRolling = false;
    co_return;
  }
  pose(1);
  if (outwards < 0) {
    transform().SetParent(nullptr);
    isRolling = false;
    co_return;
  }
  while (support && object().parent() == support.get() &&
         transform().position().y > support->transform().position().y) {
    transform().MoveBy({0, -kFallSpeed * game_fix::myDeltaTime, 0});
    co_await next_frame();
  }
  if (support && object().parent() == support.get()) {
    const vec3 p = transform().position();
    transform().SetPosition({p.x, support->transform().position().y, p.z});
  }
  isRolling = false;
}
