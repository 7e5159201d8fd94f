/*
 * Routes lane reads and writes to the class-wide record of the rig in use, and keeps one attach
 * function per rig. SetLaneController must run before AttachLaneController for a rig to get its
 * controller.
 */
#include "rules/lanes.hpp"

#include <array>
#include <cstddef>

#include "rules/claw_record.hpp"
#include "rules/forklift_record.hpp"

namespace {
// Filled once as the program registers its behaviours, never during play.
std::array<void (*)(scene_object&), 3> controllers{};
std::size_t Slot(lane_rig rig) { return static_cast<std::size_t>(rig); }
}  // namespace

float Lane0(lane_rig rig) { return rig == lane_rig::claws ? claw_record::lane0 : forklift_record::lane0; }

int LaneCount(lane_rig rig) { return rig == lane_rig::claws ? claw_record::laneCount : forklift_record::laneCount; }

// Unlike the reads above, writes have no fallback: lane_rig::none leaves both records alone.
void SetDroppingCrates(lane_rig rig, bool dropping) {
  if (rig == lane_rig::claws) claw_record::droppingCrates = dropping;
  if (rig == lane_rig::forklifts) forklift_record::droppingCrates = dropping;
}

void SetRigSpeed(lane_rig rig, float speed) {
  if (rig == lane_rig::claws) claw_record::clawSpeed = speed;
  if (rig == lane_rig::forklifts) forklift_record::forkliftSpeed = speed;
}

void AttachLaneController(lane_rig rig, scene_object& to) {
  // A slot still null means no controller was registered, so the object is left unchanged.
  if (void (*attach)(scene_object&) = controllers[Slot(rig)]) attach(to);
}

void SetLaneController(lane_rig rig, void (*attach)(scene_object&)) { controllers[Slot(rig)] = attach; }
