#pragma once
// The claw level's class-wide fields (claw_control's, which inherits them): the lane geometry
// and speed that crates, the hero and the camera read, and whether carried crates may drop.
#include <array>

#include "platform/api.hpp"
#include "rules/lanes.hpp"

class claw_record {
 public:
  ZANTELO_CLASS_WIDE_FIELDS
  // [0] the closed claw (carrying), [1] the open one.
  ZANTELO_SCENE_FIELD(clawSprites, std::array<sprite_ptr, 2>){};
  // Carried crates may drop: set by the hero when play begins, cleared at the orphan goal and at
  // the hero's death.
  ZANTELO_SCENE_FIELD(droppingCrates, bool) = false;
  ZANTELO_SCENE_FIELD(clawSpeed, float) = 5;
  // Lanes are 3 wide; crates drop at lane0 + 3, lane0 + 6, ... lane0 + 3 * laneCount.
  ZANTELO_SCENE_FIELD(lane0, float) = kDefaultLane0;
  ZANTELO_SCENE_FIELD(laneCount, int) = kDefaultLaneCount;
};
