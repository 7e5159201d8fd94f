#include "machinery/crate_title.hpp"

#include "platform/draw/sprite_view.hpp"
#include "rules/title_record.hpp"
#include "state/game_fix.hpp"

namespace {
constexpr float kFallSpeed = 6;
constexpr float kFloor = -19.5f;  // below the menu's view
}  // namespace

void crate_title::SetUp() { dropLane = Random().IntBelow(0, 8); }

void crate_title::FrameStep() {
  const float dt = game_fix::myDeltaTime;
  scene_object* claw = object().parent();
  if (!claw) {
    transform().MoveBy({0, -kFallSpeed * dt, 0});
  } else if (title_record::menuActive) {
    // The window is one frame of the claw's travel wide, so the crate drops in the frame its
    // claw passes the lane (a claw faster than 6 units a second can skip it).
    const float lane = LaneX(dropLane), x = transform().position().x;
    if (x >= lane && x < lane + kFallSpeed * dt) {
      if (sprite_view* s = claw->FindBehaviour<sprite_view>())
        s->sprite = Resources().Sprite("levels/factory/claw/claw1");
      object().transform().SetParent(nullptr);
      vec3 p = transform().position();
      p.x = lane;
      transform().SetPosition(p);
    }
  }
  if (transform().position().y <= kFloor) Remove(object());
}
