/*
 * Keeps a row of claws moving right: each frame shifts the listed claws, drops the ones that are
 * gone or past the edge, then adds a follower behind the newest. Set-up has to find at least one
 * claw in the scene, because without a newest claw nothing further is spawned.
 */
#include "machinery/claw_control.hpp"

#include "platform/draw/sprite_view.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"

namespace {
void ShowClaw(scene_object& claw, const sprite_ptr& look) {
  if (sprite_view* view = claw.FindBehaviour<sprite_view>()) view->sprite = look;
}
}  // namespace

void claw_control::SetUp() {
  droppingCrates = false;
  clawSpeed = 5;
  const std::string level = SceneNameOf(game_fix::levelName);
  const std::string art = level == "freight-yard" || level == "whaves" ? level : "factory";
  clawSprites[0] = Resources().Sprite("levels/" + art + "/claw/claw0");
  clawSprites[1] = Resources().Sprite("levels/" + art + "/claw/claw1");
  clawTemplate = Resources().Template("prefabs/claw");

  claws.clear();
  clawClosest = nullptr;
  for (scene_object* claw : AllTagged("claw")) {
    claws.push_back(claw);
    ShowClaw(*claw, clawSprites[0]);
    // The leftmost claw is the tail of the row, whatever order the tagged objects come in.
    if (!clawClosest || claw->transform().position().x < clawClosest->transform().position().x) clawClosest = claw;
  }
}

void claw_control::FrameStep() {
  const float step = game_fix::myDeltaTime * clawSpeed;
  for (object_ref& claw : claws)
    if (claw) claw->transform().MoveBy({step, 0, 0});
  // Gone past the lanes: removed with whatever it still carries.
  std::erase_if(claws, [](const object_ref& claw) {
    // Empty references go first, since the position test below dereferences the claw.
    if (!claw) return true;
    if (claw->transform().position().x <= kLeaveX) return false;
    Remove(*claw);
    return true;
  });
  // Placing the follower relative to the tail keeps the gap at 15 however far a frame overshoots:
  // a tail at -2.9 gets one at -17.9.
  if (clawClosest && clawClosest->transform().position().x > kSpawnAfterX)
    Spawn(clawClosest->transform().position() + vec3{-kSpacing, 0, 0});
}

void claw_control::Spawn(vec3 at) {
  scene_object* claw = CopyTemplate(clawTemplate, at);
  // A failed copy leaves the tail unchanged, so the next frame tries again.
  if (!claw) return;
  claws.push_back(claw);
  clawClosest = claw;
  ShowClaw(*claw, clawSprites[0]);
}
