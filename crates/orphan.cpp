/*
 * Takes a freed orphan through a short sequence that ends in the goal count. orphanState chooses
 * one handler a step: the cheer hands over to the leap when its frames end, and the leap to the
 * star near its top. The star flies to a point that is worked out anew before each handler runs,
 * since the camera and screen may change. Both ways out, a star arriving or a leap ending off
 * screen, go through DestroySelf, which counts once.
 */
#include "crates/orphan.hpp"

#include <algorithm>
#include <cmath>

#include "rules/round_record.hpp"
#include "state/one_shot_sound.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"

void orphan::SetUp() {
  orphanState = "yipee";
  orphanVariation = Random().IntBelow(0, 3);
  const size_t v = static_cast<size_t>(orphanVariation);
  if (v < game_fix::animation_orphanYipee.size()) animation_yipee = game_fix::animation_orphanYipee[v];
  if (v < game_fix::animation_orphanYipeeAir.size()) animation_yipeeAir = game_fix::animation_orphanYipeeAir[v];
  animation_star = game_fix::animation_orphanStar;
  orphanRenderer = object().FindBehaviour<sprite_view>();
  mainCamera = FirstTagged("MainCamera");
  cameraComponent = mainCamera ? mainCamera->FindBehaviour<camera>() : nullptr;
  const vec3 p = transform().position();
  // The copy's name is what the indicator's own SetUp uses to choose the word and its movement.
  if (scene_object* saved = CopyTemplate(Resources().Template("prefabs/indicator"), {p.x, p.y + 2, -8}))
    saved->SetName("saved");
  Show(animation_yipee);
}

void orphan::Show(const frame_list& frames) {
  sprite_view* view = orphanRenderer.get();
  if (!view || frames.empty()) return;
  // Clamped at both ends, so a frame counter left over from a longer list still gives a valid
  // picture.
  const size_t i = static_cast<size_t>(std::max(0.0f, std::floor(animationFrame)));
  view->sprite = frames[std::min(i, frames.size() - 1)];
}

void orphan::FrameStep() {
  if (counted_) return;
  FindCounter();
  if (orphanState == "yipee") Cheer();
  else if (orphanState == "yipee-air") Leap();
  else if (orphanState == "star") FlyToCounter();
}

// The goal counter sits 222 reference pixels right of the screen centre and 78 below the top.
void orphan::FindCounter() {
  float scale = 1;
  if (scene_object* canvas = Find("CanvasScreenspace"))
    if (const ui_canvas* c = canvas->FindBehaviour<ui_canvas>()) scale = c->scaleFactor;
  const screen_info& screen = Engine().screen();
  const float height = static_cast<float>(screen.height);
  // Pixels from the screen centre. With scale 1, a height of 1080 and a camera halfHeight of 5,
  // the counter lies 222 / 1080 * 10 = 2.06 units right of the camera and (540 - 78) / 1080 * 10 =
  // 4.28 above it. The z part is scaled along but not used by the flight.
  uiOffset = vec3{222, -78, 0} * scale + vec3{0, height / 2, transform().position().z};
  const camera* cam = cameraComponent.get();
  if (!mainCamera || !cam || height <= 0) return;
  uiPosition = mainCamera->transform().position() + uiOffset / height * cam->halfHeight * 2;
}

void orphan::Cheer() {
  animationFrame += 15 * game_fix::myDeltaTime;
  // A parent means it still stands on something, and the whole cheer plays. Without one it leaps
  // as soon as the frame passes 1, about a fifteenth of a second in.
  const bool standing = object().parent() != nullptr;
  if (animationFrame >= static_cast<float>(animation_yipee.size()) || (!standing && animationFrame > 1)) {
    transform().SetParent(nullptr);
    animationFrame = 0;
    orphanState = "yipee-air";
    velocity = {0, kLeapSpeed, 0};
    PlayOneShot(game_fix::sound_orphanYipee, transform().position(), 1.2f, Random().FloatBetween(1.0f, 1.1f));
    return;
  }
  Show(animation_yipee);
}

void orphan::Leap() {
  const float dt = game_fix::myDeltaTime;
  // The leap's frames play once and hold on the last one; the inner max keeps an empty list from
  // giving -1.
  animationFrame =
      std::min(animationFrame + 15 * dt, std::max(0.0f, static_cast<float>(animation_yipeeAir.size()) - 1));
  Show(animation_yipeeAir);
  velocity += vec3{0, -kGravity * dt, 0};
  transform().MoveBy(velocity * dt);
  // From 8 up, with 16 lost each second, this is reached after about 0.44 seconds and 2 units of
  // height. The speed left over carries into the star's flight.
  if (velocity.y > 1) return;
  const sprite_view* view = orphanRenderer.get();
  if (!view || !IsOnScreen(*view) || !mainCamera) {
    DestroySelf();  // off screen at the top of its leap: counted at once
    return;
  }
  animationFrame = 0;
  orphanState = "star";
  // The position is read before the camera becomes the parent and written back afterwards, so the
  // star starts from the orphan's place whatever the new parent does to it. As the camera's child
  // it then moves along with the view.
  const vec3 p = transform().position();
  transform().SetParent(&mainCamera->transform());
  transform().SetPosition({p.x, p.y + 1.5f, -9.5f});
  transform().SetLocalScale({1, 1, 1});
  PlayOneShot(game_fix::sound_star, transform().position(), 0.3f);
}

void orphan::FlyToCounter() {
  const float dt = game_fix::myDeltaTime;
  animationFrame = 0;
  Show(animation_star);
  starTime += dt;
  if (sprite_view* view = orphanRenderer.get()) {
    // Flickers between 0.7 and 1, about three times a second.
    const float grey = 0.85f + 0.15f * std::cos(20 * starTime);
    view->color = {grey, grey, grey, 1};
  }
  const vec3 p = transform().position();
  const vec2 towards = uiPosition.xy() - p.xy();
  const float d = towards.magnitude();
  // A steady pull on top of the velocity it has: it may curve past and come back.
  if (d > 0) velocity += vec3{towards / d * kPull * dt, 0};
  transform().MoveBy(velocity * dt);
  // Measured after the move. The radius of 1.5 is wide enough to catch a star that curves past the
  // exact point.
  if (Distance(uiPosition.xy(), transform().position().xy()) <= kCountedAt) DestroySelf();
}

void orphan::DestroySelf() {
  // It can be called from outside as well, and one orphan must add only one to the count.
  if (counted_) return;
  counted_ = true;
  round_record::orphans += 1;
  if (scene_object* panel = Find("goalPanel"))
    if (ui_image* image = panel->FindBehaviour<ui_image>()) image->color = color::white();
  // Read before the removal, so the sound has a place to play.
  const vec3 last = transform().position();
  Remove(object());
  PlayOneShot(game_fix::sound_goal, last);
}
