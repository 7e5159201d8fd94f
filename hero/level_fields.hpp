#pragma once
// The class-wide fields of the level controller and the lane controllers that the hero reads and
// writes. The lane controllers are machinery's own; the level controller's fields are a narrow
// stand-in that moves to its owner when it lands (level/game_control.hpp), and this header then
// only includes those.
#include <string>
#include <vector>

#include "machinery/claw_control.hpp"
#include "machinery/forklift_control.hpp"
#include "platform/core/math.hpp"

class game_control {
 public:
  inline static vec3 targetPosition{};
  inline static float targetSize = 9;
  inline static bool activeCamera = false;
  inline static bool canStart = false;
  inline static bool gameStarted = false;
  inline static bool roundOver = false;
  inline static float groundHeight = -24;
  inline static float ceilingHeight = 1000;
  inline static int cratesSmashed = 0, enemiesDefeated = 0, orphans = 0;
  inline static int orphanGoal = 10;
  inline static int intMinutes = 0, intSeconds = 0;
  inline static float calcDifficulty = 0;
  inline static bool taskPanelActive = false;
  inline static float taskPanelAlpha = 0;
  inline static bool isTutorial = false;
  inline static int tutorialStage = 0;
  inline static std::vector<int> checkpoints{0, 1, 0, 1, 0, 0, 3};
  inline static bool isBonus = false;
  inline static int diamondsCollected = 0, coinsCollected = 0;
  inline static bool startedBossStage = false;
  inline static float vehicleSpeed = 0;
  inline static bool fellFromVehicle = false;
};

// Puts the stand-in fields back to their start values (the real owners are reset by the engine
// at every scene load; until they land, tests and the hero's fixture runner call this).
inline void ResetLevelFields() {
  game_control::targetPosition = {};
  game_control::targetSize = 9;
  game_control::activeCamera = game_control::canStart = game_control::gameStarted = false;
  game_control::roundOver = false;
  game_control::groundHeight = -24;
  game_control::ceilingHeight = 1000;
  game_control::cratesSmashed = game_control::enemiesDefeated = game_control::orphans = 0;
  game_control::orphanGoal = 10;
  game_control::intMinutes = game_control::intSeconds = 0;
  game_control::calcDifficulty = 0;
  game_control::taskPanelActive = false;
  game_control::taskPanelAlpha = 0;
  game_control::isTutorial = false;
  game_control::tutorialStage = 0;
  game_control::checkpoints = {0, 1, 0, 1, 0, 0, 3};
  game_control::isBonus = false;
  game_control::diamondsCollected = game_control::coinsCollected = 0;
  game_control::startedBossStage = false;
  game_control::vehicleSpeed = 0;
  game_control::fellFromVehicle = false;
  claw_control::droppingCrates = false;
  claw_control::clawSpeed = 5;
  claw_control::lane0 = 31.5f;
  claw_control::laneCount = 12;
  forklift_control::droppingCrates = false;
  forklift_control::forkliftSpeed = 0;
  forklift_control::lane0 = 31.5f;
  forklift_control::laneCount = 12;
}
