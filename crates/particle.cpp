/*
 * Plays brief effects whose look, movement and end depend on the object's name. SetUp turns the
 * name into a frame list, a velocity and a fade rate, and FrameStep applies them. An effect ends
 * in one of three ways: its frames have run once, its opacity has reached zero, or, for the crate
 * lid, its timer has run out. FrameStep returns right after each removal so that the rest of the
 * step is skipped.
 */
#include "crates/particle.hpp"

#include <cmath>

#include "platform/draw/sprite_view.hpp"
#include "rules/numbers.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
bool DamagePowerup() { return game_fix::activePowerups.find("<damage_increase>") != std::string::npos; }
}  // namespace

void particle::SetUp() {
  spriteRenderer = object().FindBehaviour<sprite_view>();
  // The index also picks from particleAnimationList, which must keep the order of validNames.
  const size_t kind = KindInName(object().name(), validNames);
  if (kind == validNames.size()) {
    Remove(object());
    return;
  }
  particleName = validNames[kind];
  // The lid keeps the picture its object already has, and its empty frame list makes FrameStep
  // pass over the animation.
  if (particleName != "crate-cover") {
    if (particleName == "slash-effect" && DamagePowerup()) animation_particle = game_fix::animation_slashEffectSuper;
    else if (particleName == "jump-ring" && DamagePowerup()) animation_particle = game_fix::animation_jumpRingSuper;
    else if (kind < game_fix::particleAnimationList.size()) animation_particle = game_fix::particleAnimationList[kind];
    ShowFrame();
  }

  const scene_object* parent = object().parent();
  ::transform& t = transform();
  // Smoke on a stack runs at 3 frames a second instead of 10, so it lasts longer; a random turn,
  // mirroring and rise keep the puffs from looking alike.
  if (particleName == "smoke" && parent && parent->HasTag("smoke-stack")) {
    framerate = 3;
    isSmokestack = true;
    particleVelocity = {0, Random().FloatBetween(0.8f, 1.2f), 0};
    t.SetLocalRotation(static_cast<float>(Random().IntBelow(0, 360)));
    if (sprite_view* view = spriteRenderer.get()) {
      view->mirrorX = Random().IntBelow(0, 2) == 1;
      view->color = {0.7f, 0.7f, 0.8f, 1};
    }
  } else if (particleName == "smoke") {
    particleVelocity = {0, 2, 0};
  } else if (particleName == "flame") {
    fadeRate = 0.5f;
  } else if (particleName == "jump-ring") {
    t.SetLocalScale({0.5f, 0.5f, 0.5f});
  } else if (particleName == "slash-effect") {
    fadeRate = 3;
    const sprite_view* view = spriteRenderer.get();
    // The angle is in degrees: at 90 the streak flies straight up at 8 units a second, or straight
    // down if mirrored.
    float theta = t.rotation() * kDegToRad;
    const vec2 along{std::cos(theta), std::sin(theta)};
    // The streak flies along its own direction, which a mirrored picture reverses.
    particleVelocity = vec3{view && view->mirrorX ? -along : along, 0} * 8;
  } else if (particleName == "crate-cover") {
    particleVelocity = {0, -1, 0};
  }
}

void particle::ShowFrame() {
  sprite_view* view = spriteRenderer.get();
  if (!view || animation_particle.empty()) return;
  // The index is clamped because FrameStep subtracts only one round from a looping flame, which
  // may not be enough after a long step.
  const size_t i = static_cast<size_t>(std::floor(animationFrame));
  view->sprite = animation_particle[std::min(i, animation_particle.size() - 1)];
}

void particle::FrameStep() {
  const float dt = game_fix::myDeltaTime;
  ::transform& t = transform();
  if (isSmokestack) {
    smokeTime += dt;
    // Chimney smoke bends away towards -x, faster and faster, and swells.
    t.MoveBy((particleVelocity + vec3{-0.5f * smokeTime * smokeTime * smokeTime, 0, 0}) * dt);
    const vec3 s = t.localScale();
    t.SetLocalScale({s.x + 0.2f * dt, s.y + 0.2f * dt, s.z + 0.2f * dt});
  } else {
    t.MoveBy(particleVelocity * dt);
  }

  if (!animation_particle.empty()) {
    const float count = static_cast<float>(animation_particle.size());
    if (animation_particle.size() > 1) {
      animationFrame += dt * framerate;
      if (animationFrame >= count) {
        // A flame repeats its frames and ends by its opacity instead: from 0.8 at 0.5 a second,
        // that takes 1.6 seconds.
        if (particleName != "flame") {
          Remove(object());  // one pass of its list
          return;
        }
        animationFrame -= count;
      }
    }
    ShowFrame();
  }

  sprite_view* view = spriteRenderer.get();
  if (particleName == "flame" || particleName == "jump-ring" || particleName == "slash-effect") {
    particleOpacity -= dt * fadeRate;
    if (view) view->color.a = particleOpacity;
    if (particleName == "jump-ring") {
      // The scale runs from about 0.6 at opacity 0.8 to 1 at opacity 0.
      const float s = 1 - 0.5f * particleOpacity;  // it widens as it fades
      t.SetLocalScale({s, s, s});
    }
    if (particleOpacity <= 0) {
      Remove(object());
      return;
    }
  }

  if (particleName == "crate-cover") {
    // Without frames, animationFrame serves as a timer: at 10 a second it passes 10 after one
    // second.
    animationFrame += dt * framerate;
    if (animationFrame > 10) {
      Remove(object());
      return;
    }
    // A quarter of a cosine wave: opacity 1 at frame 0, about 0.71 at 5 and 0 at 10, just as the
    // lid is removed.
    if (view) view->color = {1, 1, 1, std::cos(animationFrame * kPi / 20)};
    t.SetLocalRotation(t.localRotation() + 12 * dt);
    // Added to the fall of 1 set in SetUp, so the lid drops 2.5 units a second.
    t.MoveBy({0, -1.5f * dt, 0});
  }
}
