/*
 * Shows a small picture that floats up from an event, fades and goes. SetUp reads everything from
 * the object's name: frames, speed, size and lifetime. FrameStep then advances the frames, the
 * fade and the movement by the same time step until the lifetime is over, so the name has to be in
 * place before SetUp runs.
 */
#include "crates/indicator.hpp"

#include <cmath>

#include "platform/draw/sprite_view.hpp"
#include "state/game_fix.hpp"

bool indicator::IsWordBadge(const std::string& name) {
  return name == "critical" || name == "saved" || name == "tender" || name == "roadkill" || name == "shipwrecked";
}

void indicator::SetUp() {
  indicatorRenderer = object().FindBehaviour<sprite_view>();
  velocity = {0, 2.5f, 0};
  const std::string& name = object().name();
  ::transform& t = transform();
  if (name == "health") {
    indicatorAnimation = game_fix::animation_health;
  } else if (name == "coin") {
    indicatorAnimation = game_fix::animation_coin;
  } else if (name == "diamond") {
    indicatorAnimation = game_fix::animation_diamond;
    t.SetLocalScale({0.8f, 0.8f, 0.8f});
  } else if (name == "burn") {
    indicatorAnimation = game_fix::animation_fireball;
    t.SetLocalRotation(-90);
  } else if (name == "death") {
    indicatorAnimation = game_fix::animation_death;
    velocity = {0, 2, 0};
    t.SetLocalScale({0.8f, 0.8f, 0.8f});
  } else if (IsWordBadge(name)) {
    // A badge has a single frame, so the animation in FrameStep stays on it.
    indicatorAnimation = {Resources().Sprite("objects/indicators/" + name)};
    velocity = {0, 6, 0};
    t.SetLocalScale({1, 1, 1});
    fadeTime = 2;
    isWord_ = true;
  } else {
    // An unknown name has no picture to show, so the object goes at once.
    Remove(object());
    return;
  }
  if (sprite_view* view = indicatorRenderer.get(); view && !indicatorAnimation.empty())
    view->sprite = indicatorAnimation[0];
}

void indicator::FrameStep() {
  const float dt = game_fix::myDeltaTime;
  time += dt;
  sprite_view* view = indicatorRenderer.get();
  if (!indicatorAnimation.empty()) {
    const float count = static_cast<float>(indicatorAnimation.size());
    // A loop, because one long step can pass the end of a short list more than once.
    animationFrame += 10 * dt;
    while (animationFrame >= count) animationFrame -= count;
    if (view) view->sprite = indicatorAnimation[static_cast<size_t>(std::floor(animationFrame))];
  }
  // Nearly solid, then gone at the end.
  const float age = time / fadeTime;
  // The fourth power keeps it visible for long: at half its life the opacity is still about 0.94.
  if (view) view->color = {1, 1, 1, 1 - age * age * age * age};
  // A word starts at 6 up and loses 6 a second, so it peaks after one second, about 3 units up,
  // and is back near its start when its 2 seconds end.
  if (isWord_) velocity += vec3{0, -6 * dt, 0};
  transform().MoveBy(velocity * dt);
  if (time >= fadeTime) Remove(object());
}
