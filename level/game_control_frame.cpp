// The level's frame step, in its fixed order: camera, scenery, clock, display, goals, requests.
#include <algorithm>

#include "level/game_control.hpp"
#include "level/level_rules.hpp"
#include "platform/draw/camera.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/claw_record.hpp"
#include "rules/level_kinds.hpp"
#include "state/game_fix.hpp"
#include "state/save_keys.hpp"
#include "state/signals.hpp"

namespace {
// The first request found depth first under `o` (not `o` itself).
scene_object* FirstRequest(scene_object& o) {
  // A child is tested before its own descendants. One already being removed is passed over as a
  // request, though the search still goes below it.
  for (transform* c : o.transform().children()) {
    scene_object& child = c->object();
    if (!child.removing() && (child.name() == signal_names::retryLevel || child.name() == signal_names::quitLevel))
      return &child;
    if (scene_object* deeper = FirstRequest(child)) return deeper;
  }
  return nullptr;
}

// Covers a fraction of the remaining distance per call: from 10 towards 12 at 0.04, the first step
// gives 10.08. Such an ease would creep on without landing, hence the snap within 0.02.
void EaseZoom(camera& cam, float target, float fraction) {
  cam.halfHeight += (target - cam.halfHeight) * fraction;
  if (std::abs(cam.halfHeight - target) < 0.02f) cam.halfHeight = target;
}
}  // namespace

// The order carries data between steps. StepTutorial sets the level centre that StepCamera aims
// with, StepBackgrounds reads the camera position just moved, and StepLevelName copies the colour
// StepTaskPanel has just faded.
void game_control::FrameStep() {
  ScaleCanvas();
  if (adsTimeText) adsTimeText->text = "More videos available in " + game_fix::adText;
  StepTutorial();
  // A timeLimit of 0 means an untimed level, whose clock counts up and must not end the round
  // here.
  if (timeLimit > 0 && roundTime <= 0 && !levelFinished) {
    levelFinished = true;
    FinishedLevel();
  }
  StepCamera();
  StepBackgrounds();
  if (CurrentLevelKind().vehicles) StepVehicles();
  if (scene_ == "whaves") StepShip();
  StepDisplay();
  StepIntroEnd();
  StepGoals();
  ServeRequests();
  StepTaskPanel();
  StepLevelName();
  StepHearts();
}

// The scale follows the screen height every frame, so a resized window is picked up: 768 pixels
// give 1.4, 1536 give 2.8.
void game_control::ScaleCanvas() {
  scene_object* canvasObject = Find("CanvasScreenspace");
  if (ui_canvas* c = canvasObject ? canvasObject->FindBehaviour<ui_canvas>() : nullptr)
    c->scaleFactor = static_cast<float>(Engine().screen().height) / 768.0f * 1.4f;
}

void game_control::StepTutorial() {
  if (!isTutorial || levelFinished) return;
  // The size is cast before subtracting, so an empty list gives -1 instead of wrapping round to a
  // huge unsigned number.
  if (tutorialStage > static_cast<int>(checkpoints.size()) - 1) {
    levelFinished = true;
    FinishedLevel();
    return;
  }
  const size_t stage = static_cast<size_t>(std::max(0, tutorialStage));
  if (stage < tutorialLevelCenters.size()) levelCenter = tutorialLevelCenters[stage];
  if (tutorialStageIsready && tutorialStage != tutorialPreviousStage)
    StartResumable("TutorialChangeStage", TutorialChangeStage(tutorialStage == 1 ? 0.0f : 1.0f));
}

void game_control::StepCamera() {
  camera* cam = myCamera.get();
  // Photo mode zooms out to a fixed size each time it is switched on.
  if (game_fix::cameraMode && !photoModeWasOn_) cameraTargetZoom = 12;
  photoModeWasOn_ = game_fix::cameraMode;
  // Leaving here also holds the round clock, which is stepped further down.
  if (game_fix::cameraMode) {
    StepPhotoCamera();
    return;
  }
  const level_kind& kind = CurrentLevelKind();
  // Kinds with gravityBeforePlay follow the hero, and run the clock, as soon as the camera is
  // active, before play has started.
  if (gameStarted || (activeCamera && kind.gravityBeforePlay)) {
    if (scene_object* hero = player.get()) {
      const vec3 h = hero->transform().position();
      const float z = transform().position().z;
      if (!roundOver) {
        const level_kind& aim = isTutorial ? LevelKindNamed("tutorial") : isBonus ? LevelKindNamed("bonus") : kind;
        targetPosition = {CameraTargetX(aim, levelCenter, h.x, LaneCount(aim.lanes)), h.y + 3, z};
      } else if (!fellFromVehicle) {
        // After the round the camera centres on the hero without the level's limits. If the hero
        // fell from a vehicle, the target stays where it was last set.
        targetPosition = {h.x, h.y + 3, z};
      }
    }
    if (!roundOver) {
      if (timeLimit <= 0) roundTime += game_fix::myDeltaTime;
      else if (roundTime > 0) roundTime = std::max(0.0f, roundTime - game_fix::myDeltaTime);
    }
  }
  if (canStart && activeCamera) {
    const vec3 p = transform().position();
    // A tenth of the remaining distance per frame. The target was given the camera's own z, so
    // following the hero does not change its depth.
    transform().SetPosition(p + (targetPosition - p) * 0.1f);
    if (cam) EaseZoom(*cam, targetSize, 0.02f);
  }
}

void game_control::StepPhotoCamera() {
  const input& in = Input();
  // Panning scales with the zoom, so it feels alike at every size: 0.24 units a frame at zoom 12.
  const float step = 0.02f * cameraTargetZoom;
  if (in.Key("left")) targetPosition.x -= step;
  if (in.Key("right")) targetPosition.x += step;
  if (in.Key("up")) targetPosition.y += step;
  if (in.Key("down")) targetPosition.y -= step;
  if (in.Key("page down") && cameraTargetZoom < 50) cameraTargetZoom += 0.15f;
  if (in.Key("page up") && cameraTargetZoom > 1) cameraTargetZoom -= 0.15f;
  const vec3 p = transform().position();
  transform().SetPosition(p + (targetPosition - p) * 0.1f);
  if (camera* cam = myCamera.get()) EaseZoom(*cam, cameraTargetZoom, 0.04f);
}

void game_control::StepDisplay() {
  // ClockText also fills intMinutes and intSeconds, so it is called even when there is no clock
  // widget.
  const std::string clock = ClockText(roundTime, &intMinutes, &intSeconds);
  if (timeUI) timeUI->text = clock;
  const preferences& p = Preferences();
  const int lives = p.GetInt(save_keys::lives), extra = p.GetInt(save_keys::extraLives);
  if (lifeUI) lifeUI->text = lives == 0 ? game_fix::lifeText : "";
  if (extraLifeUI) extraLifeUI->text = extra >= 1 ? std::to_string(extra) : "";
  if (lifeTextPlate_) lifeTextPlate_->color.a = lives == 0 ? 1.0f : 0.0f;
  if (extraLifeBadge_) extraLifeBadge_->color.a = extra >= 1 ? 1.0f : 0.0f;
  if (cashUI) cashUI->text = std::to_string(p.GetInt(save_keys::cash));
  if (diamondsUI) diamondsUI->text = std::to_string(p.GetInt(save_keys::diamonds));
}

void game_control::StepIntroEnd() {
  // CameraAnimation lowers offsetHeight towards the resting height. From 30 units up, losing a
  // fortieth of the rest each frame, it comes within half a unit after about 162 frames. canStart
  // makes this happen once a round.
  if (canStart || offsetHeight > initialPosition.y + 0.5f) return;
  if (isTutorial) {
    const size_t stage = static_cast<size_t>(std::max(0, tutorialStage));
    ShowTask(stage < tutorialTasks.size() ? tutorialTasks[stage] : "");
  } else if (!isBonus) {
    ShowTask("Touch to Start");
    controlsHintOn_ = Preferences().GetInt(save_keys::controlsLearned) == 0;
  }
  canStart = true;
  if (isTutorial) tutorialStageIsready = true;
  // These two kinds begin without waiting for a touch.
  if (isTutorial || isBonus) activeCamera = gameStarted = true;
}

void game_control::StepGoals() {
  if (goalUI) {
    if (isTutorial) goalUI->text = std::to_string(tutorialStage) + " / " + std::to_string(checkpoints.size());
    else if (isBonus) goalUI->text = std::to_string(diamondsCollected);
    else if (startedBossStage) goalUI->text = std::to_string(enemyCount) + " / " + std::to_string(enemyGoal);
    else goalUI->text = std::to_string(orphans) + " / " + std::to_string(orphanGoal);
  }
  if (!startedBossStage && orphans >= orphanGoal && !reachedGoal) {
    claw_record::droppingCrates = false;
    if (isBossStage) {
      StartBossStage();
    } else {
      reachedGoal = true;
      FinishedLevel();
    }
  }
  // reachedGoal is shared with the orphan goal above, so these checks report success once a round.
  if (startedBossStage && enemyCount >= enemyGoal && !reachedGoal) {
    reachedGoal = true;
    FinishedLevel();
  }
  // The second boss track waits for half the horde and for the first fade to have silenced the
  // main music. With a goal of 7, the fourth enemy meets the half.
  if (startedBossStage && static_cast<float>(enemyGoal) * 0.5f <= static_cast<float>(enemyCount) && game_fix::music &&
      game_fix::music->volume == 0 && !ResumableRunning("PlayBossMusicB"))
    StartResumable("PlayBossMusicB", PlayBossMusicB());
  // Each diamond dropped makes the next one rarer: the entry is 100 with none dropped, about 11.1
  // after one and 5.9 after two.
  if (isBonus && lootChances.size() > 4) lootChances[4] = 100.0f / (static_cast<float>(diamondsDropped) * 8 + 1);
}

void game_control::ServeRequests() {
  // The death panel's buttons leave their request under this object; one is served a frame.
  scene_object* request = FirstRequest(object());
  if (!request) return;
  const bool exitLevel = request->name() == signal_names::quitLevel;
  // Taken away before the reset starts, so the same press is not found again next frame.
  Remove(request);
  // One scene change at a time: a second press during the fade is dropped.
  if (!ResumableRunning("ResetLevel")) StartResumable("ResetLevel", ResetLevel(exitLevel));
}

void game_control::StepTaskPanel() {
  const float dt = game_fix::myDeltaTime;
  // A full fade takes half a second. A step may pass 0 or 1 slightly, and the next frame sets the
  // exact end value.
  if (taskPanelActive) taskPanelAlpha = taskPanelAlpha < 1 ? taskPanelAlpha + 2 * dt : 1;
  else taskPanelAlpha = taskPanelAlpha > 0 ? taskPanelAlpha - 2 * dt : 0;
  if (taskPanel) taskPanel->color.a = taskPanelAlpha;
  if (taskText) taskText->color.a = taskPanelAlpha;
  // The hint leaves with the task it came with: once the task is hidden it fades on its own, and
  // no later task brings it back.
  if (!taskPanelActive) controlsHintOn_ = false;
  controlsHintAlpha_ = controlsHintOn_ ? taskPanelAlpha : std::max(0.0f, controlsHintAlpha_ - 2 * dt);
  if (controlsHint_) controlsHint_->color.a = controlsHintAlpha_;
  if (controlsHintPlate_) controlsHintPlate_->color.a = controlsHintAlpha_;
}

void game_control::StepLevelName() {
  if (!levelName) return;
  // Until play starts the name borrows the task text's whole colour, alpha included, so the two
  // fade together.
  if (gameStarted) levelName->color = color::clear();
  else if (taskText) levelName->color = taskText->color;
  if (levelNamePlate_) levelNamePlate_->color.a = levelName->text.empty() ? 0 : levelName->color.a;
}

void game_control::StepHearts() {
  const preferences& p = Preferences();
  // Hearts fill from the left: with 2 lives the first two are red and the other three empty. More
  // than five lives just shows all five red.
  const int lives = p.GetInt(save_keys::lives);
  for (size_t j = 0; j < hearts.size(); ++j)
    if (hearts[j])
      hearts[j]->sprite = static_cast<int>(j) < lives ? game_fix::sprite_heartRed : game_fix::sprite_heartEmpty;
  if (blueHeart)
    blueHeart->sprite = p.GetInt(save_keys::extraLives) >= 1 ? game_fix::sprite_heartBlue : game_fix::sprite_heartEmpty;
}

void game_control::ShowTask(const std::string& text) {
  taskPanelActive = true;
  // Starting from 0 makes a new task fade in even when it replaces one still on screen.
  taskPanelAlpha = 0;
  scene_object* o = Find("taskText");
  if (ui_text* t = o ? o->FindBehaviour<ui_text>() : nullptr) t->text = text;
}

// Lowers the flag and leaves the text alone, so StepTaskPanel can fade it out still readable.
void game_control::HideTask() { taskPanelActive = false; }
