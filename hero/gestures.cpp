// One finger, two gestures: a swipe jumps along it, a tap attacks where it lands.
#include <cmath>

#include "hero/player.hpp"
#include "platform/draw/camera.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "rules/numbers.hpp"
#include "state/game_fix.hpp"
#include "state/save_keys.hpp"

namespace {
// Longer drags than this (screen pixels, whatever the screen) are swipes.
constexpr float kSwipePixels = 60;
constexpr float kJumpSpeed = 16;
}  // namespace

void player::ReadTouch() {
  const input& in = Input();
  if (in.pointerPressed()) inputStart = in.pointerPosition();
  if (!in.pointerReleased() || Is("hurt") || isDead || game_fix::cameraMode) return;
  // A press that began on a button (pause, store, the death panel) was the interface's.
  if (in.pressOnInterface()) return;

  const vec2 release = in.pointerPosition();
  const vec2 delta = release - inputStart;
  // The tap point through the camera: both screen axes are measured in screen heights.
  vec2 tap{};
  if (scene_object* cam = mainCamera.get()) {
    const screen_info& screen = Engine().screen();
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    const camera* c = cam->FindBehaviour<camera>();
    const float s = c ? c->halfHeight : 0;
    const vec3 at = cam->transform().position();
    if (h > 0) tap = at.xy() + vec2{(release.x - w / 2) / h, (release.y - h / 2) / h} * 2 * s;
  }
  if (delta.magnitude() > kSwipePixels) Jump(delta);
  else TapAttack(tap);
}

void player::Jump(vec2 delta) {
  if (jumpCount >= maxJumps) return;
  if (Is("idle") && delta.y <= 0) return;  // standing, only a swipe with an upward part jumps
  NoteGesture(hasJumped_);
  isDiving = false;

  if (Is("wall-run")) {
    // flip points into the wall: step away from it first.
    SetX(position().x - static_cast<float>(flip));
    if (delta.x * static_cast<float>(flip) > 0) delta.x = 0;  // towards the wall: straight up
    if (delta.y > 0 && delta.x != 0) flippingFrames.push_back(SignOrZero(delta.x));
  }
  if (delta.y > 0 && Is("falling")) {
    if (scene_object* ring = CopyTemplate(Resources().Template("prefabs/jump-ring"), position()))
      ring->SetName("jump-ring");
    flippingFrames.push_back(delta.x != 0 ? SignOrZero(delta.x) : static_cast<float>(flip));
  }

  ++jumpCount;
  Detach();
  playerState = "falling";
  animationFrame = 0;
  // A swipe straight into a wall with no upward part has no direction left; the hero then only
  // keeps the surface's velocity.
  const vec2 v = delta.normalized() * kJumpSpeed + parentVelocity;
  Launch({v.x, v.y, 0});
  if (v.y < 0) {
    isDiving = true;
    if ((v.x > 0 && flip == -1) || (v.x < 0 && flip == 1)) FlipX();
    jumpCount = maxJumps;  // a dive spends the jumps left
  } else {
    jumpingFrame = 0;
  }
  PlayClip(game_fix::sound_playerJump);
}

void player::NoteGesture(bool& done) {
  done = true;
  if (!hasJumped_ || !hasAttacked_) return;
  preferences& p = Preferences();
  if (p.GetInt(save_keys::controlsLearned) != 1) p.SetInt(save_keys::controlsLearned, 1);
}
