#pragma once
// The lanes of a lane level, whichever machinery serves them: the claws of a claw level or the
// forklifts of a forklift level. Read through the rig's own record, so a reader needs no more
// than the rig the level's kind names.
#include "platform/api.hpp"

enum class lane_rig { none, claws, forklifts };

// Where the lanes start and how many there are, as both lane controllers declare them. Lanes are
// 3 wide: crates drop at lane0 + 3, lane0 + 6, ... lane0 + 3 * laneCount.
inline constexpr float kDefaultLane0 = 31.5f;
inline constexpr int kDefaultLaneCount = 12;

// The rig's lane geometry (the forklifts' for a level without lanes, as the boss stage reads it).
float Lane0(lane_rig rig);
int LaneCount(lane_rig rig);
// Whether carried crates may drop, and the speed the machinery moves at.
void SetDroppingCrates(lane_rig rig, bool dropping);
void SetRigSpeed(lane_rig rig, float speed);

// Adds the rig's controller to the level controller's object. The machinery says how as it
// registers its behaviours; a rig nobody registered adds nothing.
void AttachLaneController(lane_rig rig, scene_object& to);
void SetLaneController(lane_rig rig, void (*attach)(scene_object&));
