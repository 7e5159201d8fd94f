#pragma once
// The round's record: the level controller's class-wide fields, which every gameplay folder reads
// and writes. They are declared here, below the gameplay folders, so a folder reads them without
// reaching into level/; game_control inherits them, so they stay game_control's fields (and
// "game_control" in the state dump).
//
// They are run-wide on purpose: the success scene reads the counters, the clock and the level kind
// after the level scene is gone, and the difficulty and vehicle speed carry over into later levels.
// The level controller's set-up resets what a new round needs.
#include <array>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "rules/loot_table.hpp"

// The tutorial's checkpoints, one a stage: what the hero must do there (see the tutorial's tasks).
inline constexpr std::array<int, 7> kTutorialCheckpoints{0, 1, 0, 1, 0, 0, 3};

class round_record {
 public:
  ZANTELO_CLASS_WIDE_FIELDS
  ZANTELO_RUN_FIELD(targetPosition, vec3){};
  ZANTELO_RUN_FIELD(targetSize, float) = 6;
  ZANTELO_RUN_FIELD(activeCamera, bool) = false;
  ZANTELO_RUN_FIELD(canStart, bool) = false;
  ZANTELO_RUN_FIELD(gameStarted, bool) = false;
  ZANTELO_RUN_FIELD(levelFinished, bool) = false;
  ZANTELO_RUN_FIELD(roundOver, bool) = false;
  ZANTELO_RUN_FIELD(groundHeight, float) = -24;
  ZANTELO_RUN_FIELD(ceilingHeight, float) = 6;
  ZANTELO_RUN_FIELD(roundTime, float) = 0;
  ZANTELO_RUN_FIELD(timeLimit, float) = 0;
  ZANTELO_RUN_FIELD(cratesSmashed, int) = 0;
  ZANTELO_RUN_FIELD(enemiesDefeated, int) = 0;
  ZANTELO_RUN_FIELD(orphans, int) = 0;
  ZANTELO_RUN_FIELD(orphanGoal, int) = 10;
  ZANTELO_RUN_FIELD(enemyGoal, int) = 12;
  ZANTELO_RUN_FIELD(enemyCount, int) = 0;
  ZANTELO_RUN_FIELD(lootNames, std::vector<std::string>) = LootNames();
  ZANTELO_RUN_FIELD(lootChances, std::vector<float>) = LootChances();
  ZANTELO_RUN_FIELD(reachedGoal, bool) = false;
  ZANTELO_RUN_FIELD(intMinutes, int) = 0;
  ZANTELO_RUN_FIELD(intSeconds, int) = 0;
  ZANTELO_RUN_FIELD(roundDifficulty, float) = 100;
  ZANTELO_RUN_FIELD(calcDifficulty, float) = 0;
  ZANTELO_RUN_FIELD(taskPanelActive, bool) = false;
  ZANTELO_RUN_FIELD(taskPanelAlpha, float) = 0;
  ZANTELO_RUN_FIELD(isTutorial, bool) = false;
  ZANTELO_RUN_FIELD(tutorialStage, int) = 0;
  ZANTELO_RUN_FIELD(tutorialStageIsready, bool) = false;
  ZANTELO_RUN_FIELD(checkpoints, std::vector<int>);  // the tutorial set-up fills it from kTutorialCheckpoints
  ZANTELO_RUN_FIELD(tutorialTasks, std::vector<std::string>);
  ZANTELO_RUN_FIELD(isBonus, bool) = false;
  ZANTELO_RUN_FIELD(diamondsDropped, int) = 0;
  ZANTELO_RUN_FIELD(diamondsCollected, int) = 0;
  ZANTELO_RUN_FIELD(coinsCollected, int) = 0;
  ZANTELO_RUN_FIELD(isBossStage, bool) = false;
  ZANTELO_RUN_FIELD(startedBossStage, bool) = false;
  ZANTELO_RUN_FIELD(vehicleSpeed, float) = 0;
  ZANTELO_RUN_FIELD(fellFromVehicle, bool) = false;
  ZANTELO_RUN_FIELD(enemyChance, float) = 0;
  ZANTELO_RUN_FIELD(cameraTargetZoom, float) = 12;
  // The kind of the level being played, as its set-up found it: what every behaviour reads.
  // (game_fix::levelType follows the saved progress, and the bonus level counts itself done as it
  // is set up, so from its first frame that names the next level's kind.)
  ZANTELO_RUN_FIELD(levelKind, std::string);
};
