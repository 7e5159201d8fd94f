#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "rules/round_record.hpp"

class camera;
class ui_text;
class ui_image;

// The level controller, on "Main Camera" of every level scene: builds the round from the saved
// progress and the level's kind, moves the camera and the scenery, keeps the clock and the
// heads-up display, checks the goals and serves the death panel's retry and quit.
//
// Its class-wide fields are the round's record (rules/round_record.hpp), which the other folders
// read without this header. The set-up resets what a new round needs, and "Main Camera" comes
// first in every level scene so that it runs before the others.
class game_control : public behaviour, public round_record {
 public:
  // ---- Fields of the controller ----
  vec3 initialPosition{};
  float offsetHeight = 0;
  object_ref player;
  component_ref<camera> myCamera;
  float levelCenter = 0;
  std::vector<object_ref> backgrounds, backgroundChildren;
  float backgroundScrollFactor = 12;
  std::vector<object_ref> smokestacks;
  component_ref<ui_text> timeUI, lifeUI, extraLifeUI, cashUI, diamondsUI, goalUI, taskText, levelName, adsTimeText;
  component_ref<ui_image> taskPanel, blueHeart;
  std::array<component_ref<ui_image>, 5> hearts;
  int tutorialPreviousStage = 0;
  std::vector<float> tutorialLevelCenters;
  std::vector<vec3> borderPositions;     // stage * 5 + border: (x, y, rotation)
  std::vector<std::string> borderNames;  // stage * 5 + border: sprite suffix
  int enemyLimit = 3;
  float vehicleDistance = 0;
  float maxWheelSpeed = 0, wheelSpeed = 0;
  std::vector<object_ref> trailers, wheels, connections, connectionTargets, roads;
  std::vector<vec3> trailerInitialPos, wheelInitialPos, wheelInitialLocalPos;
  float roadInitialPositionX = 0;
  float vehicleIntensity = 0.05f;
  std::array<int, 2> vehicleAxisMotion{1, 1};
  std::vector<float> backgroundClipWidth, roadClipWidth;
  object_ref ship;
  float shipAnimationTime = 0;

  // ---- Operations ----
  void SetUp() override;
  void FrameStep() override;

  // The task panel; also used by the hero.
  static void ShowTask(const std::string& text);
  static void HideTask();
  // Hands the finished level to the persistent object (success scene).
  static void FinishedLevel();

  routine CameraAnimation();
  routine MusicOn();
  routine AnimateSmokeStacks();
  routine ResetLevel(bool exitLevel);
  // Hooks filled by the tutorial and the boss stage.
  routine TutorialChangeStage(float duration);
  void StartBossStage();
  routine PlayBossMusicB();

  // The level's scene name as the set-up read it.
  static std::string LevelScene();

  ZANTELO_FIELDS(initialPosition, offsetHeight, player, levelCenter, backgrounds, backgroundChildren,
                 backgroundScrollFactor, smokestacks, tutorialPreviousStage, tutorialLevelCenters, enemyLimit,
                 borderPositions, borderNames, vehicleDistance, maxWheelSpeed, wheelSpeed, trailers, wheels,
                 connections, connectionTargets, roads, trailerInitialPos, wheelInitialPos, wheelInitialLocalPos,
                 roadInitialPositionX, vehicleIntensity, vehicleAxisMotion, backgroundClipWidth, roadClipWidth, ship,
                 shipAnimationTime)
  // Handles into the camera and the display, found again at every start.
  ZANTELO_NOT_FIELDS(myCamera, timeUI, lifeUI, extraLifeUI, cashUI, diamondsUI, goalUI, taskText, levelName,
                     adsTimeText, taskPanel, blueHeart, hearts, scene_, photoModeWasOn_, lifeTextPlate_,
                     extraLifeBadge_, levelNamePlate_, controlsHintPlate_, controlsHint_, controlsHintOn_,
                     controlsHintAlpha_)

 private:
  // Set-up steps.
  void ResetRound();
  void BuildTutorialTables();
  void SetDifficultyAndGoals();
  void ConfigureByKind();
  void ConfigureByLevel();
  void CollectVehicleParts();
  void DressStorageContainers();
  void DressDrivers();
  void SetZoomAndParallax();
  void FindDisplay();
  // Frame steps.
  void ScaleCanvas();
  void StepTutorial();
  void StepCamera();
  void StepPhotoCamera();
  void StepDisplay();
  void StepIntroEnd();
  void StepGoals();
  void ServeRequests();
  void StepTaskPanel();
  void StepLevelName();
  void StepHearts();
  // Scenery and vehicles.
  void StepBackgrounds();
  void StepVehicles();
  void StepShip();

  std::string scene_;
  bool photoModeWasOn_ = false;
  // Drawn only when they have something to show: the patch that carries the wait for the next
  // life over the empty hearts, and the badge with the count of extra lives. (Cleared, not
  // hidden: the texts on them stay found by name.)
  component_ref<ui_image> lifeTextPlate_, extraLifeBadge_;
  // The level name's plate, clear with the name; the controls hint on its plate, shown with
  // "Touch to Start" until the controls are learned and gone with it at the press.
  component_ref<ui_image> levelNamePlate_, controlsHintPlate_;
  component_ref<ui_text> controlsHint_;
  bool controlsHintOn_ = false;
  float controlsHintAlpha_ = 0;
};
