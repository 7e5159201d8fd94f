#pragma once
// The forklift level's class-wide fields (forklift_control's, which inherits them): the lane
// geometry, the forklifts' speed and the rows of delivered crates that crates, the hero, the thugs
// and the forklifts read.
#include <array>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "rules/lanes.hpp"

class forklift_record {
 public:
  ZANTELO_CLASS_WIDE_FIELDS
  ZANTELO_SCENE_FIELD(droppingCrates, bool) = false;
  // 0 until the hero sets it when play begins: the forklifts stand still until then.
  ZANTELO_SCENE_FIELD(forkliftSpeed, float) = 0;
  ZANTELO_SCENE_FIELD(lane0, float) = kDefaultLane0;
  ZANTELO_SCENE_FIELD(laneCount, int) = kDefaultLaneCount;
  // Alternates between 1 (newline) and -1 (stacker) for each forklift named.
  ZANTELO_SCENE_FIELD(forkliftType, int) = 1;
  ZANTELO_SCENE_FIELD(forkliftNames, std::array<std::string, 2>){"newline", "stacker"};
  // The row newly delivered crates join, and every row, oldest first.
  ZANTELO_SCENE_FIELD(newline, object_ref);
  ZANTELO_SCENE_FIELD(lineList, std::vector<object_ref>);
  // The newest line has gone.
  ZANTELO_SCENE_FIELD(lineRemoved, bool) = false;
};
