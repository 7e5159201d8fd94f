#pragma once
#include <array>
#include <vector>

#include "platform/api.hpp"

// The crane claws of a claw level: an endless procession from left to right over the lanes, each
// claw bringing one crate. Added by the level controller to its own object. Where a carried crate
// lets go is the crate's own decision; this keeps the procession going and holds the lane
// geometry and speed that crates, the hero and the camera read.
class claw_control : public behaviour {
 public:
  ZANTELO_CLASS_WIDE_FIELDS
  // [0] the closed claw (carrying), [1] the open one.
  ZANTELO_SCENE_FIELD(clawSprites, std::array<sprite_ptr, 2>){};
  // Carried crates may drop: set by the hero when play begins, cleared at the orphan goal and at
  // the hero's death.
  ZANTELO_SCENE_FIELD(droppingCrates, bool) = false;
  ZANTELO_SCENE_FIELD(clawSpeed, float) = 5;
  // Lanes are 3 wide; crates drop at lane0 + 3, lane0 + 6, ... lane0 + 3 * laneCount.
  ZANTELO_SCENE_FIELD(lane0, float) = 31.5f;
  ZANTELO_SCENE_FIELD(laneCount, int) = 12;

  template_ptr clawTemplate;
  std::vector<object_ref> claws;
  object_ref clawClosest;  // the newest claw, furthest left

  // Past this x a claw has left the field and goes, with whatever it still carries.
  static constexpr float kLeaveX = 84;
  // A new claw follows the newest one 15 behind once it has moved past this x.
  static constexpr float kSpawnAfterX = -3;
  static constexpr float kSpacing = 15;

  void Start() override;
  void Update() override;

  ZANTELO_FIELDS(clawTemplate, claws, clawClosest)

 private:
  void Spawn(vec3 at);
};
