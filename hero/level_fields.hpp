#pragma once
// The class-wide fields of the level controller and the lane controllers that the hero reads and
// writes, in their owners' headers.
#include "level/game_control.hpp"
#include "machinery/claw_control.hpp"
#include "machinery/forklift_control.hpp"

// Puts the fields back to their start values for a fixture run (tests and the fixture yards).
inline void ResetLevelFields() {
  for (const char* owner : {"game_control", "claw_control", "forklift_control"})
    if (const auto* entry = component_registry::instance().Get(owner))
      for (const auto& restore : entry->restoreClassFields) restore();
  // Fixtures have no level above them: no ceiling, the wide camera, the tutorial's checkpoints.
  game_control::targetSize = 9;
  game_control::ceilingHeight = 1000;
  game_control::checkpoints = {0, 1, 0, 1, 0, 0, 3};
}
