#pragma once
// Puts the level controller's and the lane controllers' class-wide fields back to their start
// values for a fixture run (tests, the fixture yards and the benchmarks that build a yard).
#include "level/game_control.hpp"
#include "machinery/claw_control.hpp"
#include "machinery/forklift_control.hpp"
#include "platform/core/registry.hpp"

inline void ResetLevelFields() {
  for (const char* owner : {"game_control", "claw_control", "forklift_control"})
    component_registry::instance().RestoreClassFields(owner);
  // Fixtures have no level above them: no ceiling, the wide camera, the tutorial's checkpoints.
  game_control::targetSize = 9;
  game_control::ceilingHeight = 1000;
  game_control::checkpoints.assign(kTutorialCheckpoints.begin(), kTutorialCheckpoints.end());
}
