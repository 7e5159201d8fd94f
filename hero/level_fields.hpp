#pragma once
// The class-wide fields of the level controller and the lane controllers that the hero reads and
// writes. The level controller's are its own (level/game_control.hpp); the lane controllers' are
// a narrow stand-in until machinery/claw_control.hpp and machinery/forklift_control.hpp land,
// and this header then only includes those.
#include <string>
#include <vector>

#include "level/game_control.hpp"
#include "platform/core/math.hpp"

class claw_control {
 public:
  inline static bool droppingCrates = false;
  inline static float clawSpeed = 5;
  inline static float lane0 = 31.5f;
  inline static int laneCount = 12;
};

class forklift_control {
 public:
  inline static bool droppingCrates = false;
  inline static float forkliftSpeed = 0;
  inline static float lane0 = 31.5f;
  inline static int laneCount = 12;
};

// Puts the fields back to their start values for a fixture run (tests and the fixture yards).
inline void ResetLevelFields() {
  if (const auto* level = component_registry::instance().Get("game_control"))
    for (const auto& restore : level->restoreClassFields) restore();
  // Fixtures have no level above them: no ceiling, the wide camera, the tutorial's checkpoints.
  game_control::targetSize = 9;
  game_control::ceilingHeight = 1000;
  game_control::checkpoints = {0, 1, 0, 1, 0, 0, 3};
  claw_control::droppingCrates = false;
  claw_control::clawSpeed = 5;
  claw_control::lane0 = 31.5f;
  claw_control::laneCount = 12;
  forklift_control::droppingCrates = false;
  forklift_control::forkliftSpeed = 0;
  forklift_control::lane0 = 31.5f;
  forklift_control::laneCount = 12;
}
