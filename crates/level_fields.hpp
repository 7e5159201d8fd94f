#pragma once
// The level controller's class-wide fields that crates, pick-ups, orphans and the machinery read
// and write. A stand-in until the level controller lands: this header then includes its header
// instead, and nothing else changes. Declared with the controller's start values; the controller
// sets them at every level's set-up.
#include <array>
#include <string>

class game_control {
 public:
  inline static bool gameStarted = false;
  inline static bool roundOver = false;
  inline static bool isTutorial = false;
  inline static int tutorialStage = 0;
  inline static bool isBonus = false;
  inline static bool startedBossStage = false;
  inline static int cratesSmashed = 0;
  inline static int orphans = 0;
  inline static int orphanGoal = 10;
  inline static int diamondsDropped = 0;
  inline static std::array<std::string, 5> lootNames{"bomb", "spitter", "health", "orphan", "diamond"};
  inline static std::array<float, 5> lootChances{15, 8, 8, 40, 0};
  inline static float enemyChance = 0;
  inline static float vehicleSpeed = 0;
};
