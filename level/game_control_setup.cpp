// The level's set-up at scene start, in its fixed order, and the routines it starts.
#include <cmath>

#include "level/game_control.hpp"
#include "level/level_rules.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/io/preferences.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/lanes.hpp"
#include "rules/level_kinds.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/save_keys.hpp"

namespace {
// Builds a round when the scene starts: clears the last round's state, derives goals from saved
// progress, then applies settings by level kind and by scene name. Later steps use what earlier
// ones wrote, so the order in SetUp matters. Scene objects are collected by tag or name into lists
// and handles that the frame steps read, and a missing widget leaves an empty handle. Three
// routines start here as well: the camera's opening descent, the music and the chimney smoke.
sprite_view* SpriteOf(scene_object* o) { return o ? o->FindBehaviourInTree<sprite_view>() : nullptr; }

// Looks on the named object itself, not below it. The result is empty when the object or the
// widget is missing, which is why the frame steps test each handle.
template <class T>
component_ref<T> WidgetNamed(const char* name) {
  scene_object* o = Find(name);
  return component_ref<T>(o ? o->FindBehaviour<T>() : nullptr);
}

std::vector<object_ref> AllWithTag(const char* tag) {
  std::vector<object_ref> out;
  for (scene_object* o : AllTagged(tag)) out.emplace_back(o);
  return out;
}

// A strip's width for wrapping: its own horizontal scale times its picture's width.
float ClipWidth(scene_object& o) {
  // Without a picture the width is 0. A scale of 2 on a picture 10 wide gives 20.
  const sprite_view* v = o.FindBehaviour<sprite_view>();
  if (!v || !v->sprite) return 0;
  return o.transform().localScale().x * v->sprite->size.x;
}
}  // namespace

std::string game_control::LevelScene() { return SceneNameOf(game_fix::levelName); }

// Goals come before the kind, whose enemy chance and bonus time need the difficulty. The kind
// comes before the level, so a scene's own vehicle speed wins. Roads and backgrounds must both be
// collected before SetZoomAndParallax measures them.
void game_control::SetUp() {
  levelKind = game_fix::levelType;
  scene_ = LevelScene();
  Preferences().SetInt(save_keys::wasMidGame, 1);
  ResetRound();
  BuildTutorialTables();
  lootNames = LootNames();
  lootChances = LootChances();
  SetDifficultyAndGoals();
  // Cleared for every level, then set again by ConfigureByKind when this one is a bonus level.
  game_fix::isBonus = false;
  ConfigureByKind();
  ConfigureByLevel();
  backgrounds = AllWithTag("background");
  DressStorageContainers();
  DressDrivers();
  taskPanelActive = false;
  taskPanelAlpha = 0;
  // Untimed levels start at 0 and count up; a bonus level starts at its limit and counts down. The
  // limit must therefore be settled by now.
  roundTime = timeLimit;
  player = object_ref(Find("player"));
  myCamera = component_ref<camera>(object().FindBehaviour<camera>());
  // Taken before CameraAnimation lifts the camera, so the target is the resting place and not a
  // point 30 units above it.
  targetPosition = transform().position();
  SetZoomAndParallax();
  smokestacks = AllWithTag("smoke-stack");
  if (!smokestacks.empty()) StartResumable("AnimateSmokeStacks", AnimateSmokeStacks());
  if (material_ptr death = Resources().Material("materials/deathScreen")) death->tint = color::clear();
  if (sprite_view* cover = SpriteOf(Find("foreground"))) cover->color = color::clear();
  StartResumable("CameraAnimation", CameraAnimation());
  StartResumable("MusicOn", MusicOn());
  FindDisplay();
  if (game_fix::music) game_fix::music->SetTime(0);
  // Both tracks restart together, which keeps a silently playing second track in step for the boss
  // stage's crossfade.
  if (game_fix::music_child && game_fix::music_child->playing()) game_fix::music_child->SetTime(0);
}

void game_control::ResetRound() {
  activeCamera = canStart = gameStarted = levelFinished = roundOver = reachedGoal = fellFromVehicle = false;
  isTutorial = isBonus = isBossStage = false;
  tutorialStage = 0;
  // Equal to tutorialStage, so StepTutorial sees no stage change when the tutorial opens.
  tutorialPreviousStage = 0;
  tutorialStageIsready = false;
}

void game_control::BuildTutorialTables() {
  tutorialTasks = {"Swipe to jump",
                   "Swipe to jump",
                   "Swipe while in the air to double jump",
                   "Land on a wall to wall run",
                   "Tap an object to attack it",
                   "Attack the glass box",
                   "Swipe down while in the air to dive attack"};
  // One entry per stage, in step with tutorialTasks; StepTutorial reads the camera's centre from
  // here.
  tutorialLevelCenters = {7.5f, 7.5f, 9, 21, 17, 17, 30};
  checkpoints.assign(kTutorialCheckpoints.begin(), kTutorialCheckpoints.end());
  // Five borders a row, so stage 3, border 2 is entry 17: x 28.5, y 12, turned by 90. borderNames
  // uses the same index and must keep the same shape.
  borderPositions = {
      {-3, -1.5f, 0}, {15, -1.5f, 0}, {34.5f, 12, 90}, {34.5f, 24, 90}, {17, 49.5f, 0},  // 0
      {-3, -1.5f, 0}, {15, -1.5f, 0}, {34.5f, 12, 90}, {34.5f, 24, 90}, {17, 49.5f, 0},  // 1
      {-3, -1.5f, 0}, {18, 4.5f, 0},  {34.5f, 12, 90}, {34.5f, 24, 90}, {17, 49.5f, 0},  // 2
      {17, 28.5f, 0}, {18, 4.5f, 0},  {28.5f, 12, 90}, {28.5f, 24, 90}, {17, 49.5f, 0},  // 3
      {17, 28.5f, 0}, {18, -1.5f, 0}, {5, 28.5f, 0},   {29, 28.5f, 0},  {17, 43.5f, 0},  // 4
      {17, 28.5f, 0}, {18, -1.5f, 0}, {5, 28.5f, 0},   {29, 28.5f, 0},  {17, 49.5f, 0},  // 5
      {17, 28.5f, 0}, {18, -1.5f, 0}, {5, 28.5f, 0},   {29, 22.5f, 0},  {17, 49.5f, 0},  // 6
  };
  borderNames = {"",      "-blue", "",     "",     "",      // 0
                 "-blue", "",      "",     "",     "",      // 1
                 "",      "-blue", "",     "",     "",      // 2
                 "-blue", "",      "",     "",     "",      // 3
                 "",      "-blue", "-red", "-red", "-red",  // 4
                 "",      "-blue", "-red", "-red", "",      // 5
                 "",      "",      "",     "-red", ""};     // 6
}

void game_control::SetDifficultyAndGoals() {
  const size_t series = static_cast<size_t>(game_fix::currentSeries);
  // A negative series turns into a huge unsigned number and fails the bounds test. The two lists
  // are checked separately because either may be the shorter.
  if (series < game_fix::seriesNames.size() && SceneNameOf(game_fix::seriesNames[series]) == "story-mode" &&
      series < game_fix::levelProgress.size()) {
    roundDifficulty = RoundDifficultyFor(game_fix::levelProgress[series]);
    calcDifficulty = CalcDifficultyFor(roundDifficulty);
  }
  enemyChance = 0;
  // Zero stands for no limit; ConfigureByKind replaces it for bonus levels.
  timeLimit = 0;
  diamondsDropped = diamondsCollected = coinsCollected = 0;
  startedBossStage = false;
  cratesSmashed = enemiesDefeated = orphans = enemyCount = 0;
  // Both goals depend on roundDifficulty, so they follow the block that may have just changed it.
  // Outside story mode the difficulty keeps the value it had.
  orphanGoal = OrphanGoalFor(roundDifficulty);
  enemyGoal = EnemyGoalFor(roundDifficulty);
  // PlayBossMusicB raises this to 5, so each round starts again from 3.
  enemyLimit = 3;
}

void game_control::ConfigureByKind() {
  const level_kind& kind = CurrentLevelKind();
  if (kind.tutorial) {
    isTutorial = true;
    // The borders stand at their first stage's places.
    for (int i = 0; i < 5; ++i)
      if (scene_object* b = Find("border" + std::to_string(i))) {
        const vec3 p = borderPositions[static_cast<size_t>(i)];
        // The table's third number is a rotation, not a depth, so the border keeps its own z.
        b->transform().SetPosition({p.x, p.y, b->transform().position().z});
        b->transform().SetRotation(p.z);
      }
  }
  if (kind.lanes != lane_rig::none) {
    AttachLaneController(kind.lanes, object());
    const float lane0 = Lane0(kind.lanes), extra = static_cast<float>(kind.extraLanes);
    // Lanes are 3 units apart. With lane0 at 31.5, a span of 12 and no extra lanes, the centre is
    // 31.5 + 6.5 * 3 = 51.
    levelCenter = lane0 + (static_cast<float>(LaneSpan(kind)) * 0.5f + 0.5f - extra) * 3;
    SetDroppingCrates(kind.lanes, false);
    SetRigSpeed(kind.lanes, 5);
  }
  // A kind that gives no value leaves the current one standing; the same goes for the two heights
  // below.
  if (kind.vehicleSpeed) vehicleSpeed = *kind.vehicleSpeed;
  if (kind.ceilingHeight) ceilingHeight = *kind.ceilingHeight;
  if (kind.groundHeight) groundHeight = *kind.groundHeight;
  lootChances.assign(kind.lootChances.begin(), kind.lootChances.end());
  if (kind.enemyChanceBase) enemyChance = calcDifficulty * 3 + *kind.enemyChanceBase;
  if (kind.vehicles) CollectVehicleParts();
  if (kind.bonus) {
    isBonus = true;
    levelCenter = 0;
    // Any limit above zero turns the clock into a countdown, and FrameStep finishes the level when
    // it runs out.
    timeLimit = BonusTimeLimitFor(roundDifficulty);
    const size_t series = static_cast<size_t>(game_fix::currentSeries);
    // Entering the bonus level counts it as done.
    if (series < game_fix::levelProgress.size())
      game_fix::levelProgress[series] = AddProgress(game_fix::levelProgress[series], 1);
    game_fix::isBonus = true;
  }
}

void game_control::CollectVehicleParts() {
  trailers = AllWithTag("trailer");
  wheels = AllWithTag("wheel");
  roads = AllWithTag("road");
  connections = AllWithTag("connection");
  connectionTargets.clear();
  // A missing target still takes its place as an empty entry, so both lists keep matching indexes;
  // StepVehicles skips that pair.
  for (object_ref& c : connections) connectionTargets.emplace_back(Find(c->name() + "-target"));
  trailerInitialPos.clear();
  for (object_ref& t : trailers) trailerInitialPos.push_back(t->transform().position());
  wheelInitialPos.clear();
  wheelInitialLocalPos.clear();
  for (object_ref& w : wheels) {
    // Both positions are needed: the bounce is worked out from the world one, while the local one
    // puts the wheel back on its parent each frame.
    wheelInitialPos.push_back(w->transform().position());
    wheelInitialLocalPos.push_back(w->transform().positionInParent());
  }
  if (!roads.empty()) roadInitialPositionX = roads[0]->transform().position().x;
}

void game_control::ConfigureByLevel() {
  // Scenes not named here keep what their kind gave them.
  if (scene_ == "road-train") {
    vehicleSpeed = 105;
    maxWheelSpeed = 25;
  } else if (scene_ == "freight-train") {
    vehicleSpeed = 210;
    vehicleIntensity = 0.03f;
    maxWheelSpeed = 50;
    // Turns off the first of the two motion axes passed to TrailerSway, leaving the other as it
    // is.
    vehicleAxisMotion[0] = 0;
  } else if (scene_ == "whaves") {
    ship = object_ref(Find("ship"));
  } else if (scene_ == "cargo-ship") {
    vehicleSpeed = 35;
    vehicleIntensity = 0.3f;
  } else if (scene_ == "semi-trucks") {
    vehicleSpeed = 80;
    maxWheelSpeed = 25;
  } else if (scene_ == "warehouse") {
    // Makes StepGoals start the horde when the orphan goal is met, instead of finishing the level.
    isBossStage = true;
    if (game_fix::music_child) {
      // The second track plays silently from the start, so the boss stage can bring it in by
      // raising its volume.
      game_fix::music_child->volume = 0;
      game_fix::music_child->Play();
    }
  }
}

void game_control::DressStorageContainers() {
  const std::vector<scene_object*> containers = AllTagged("storage-container");
  // Returns before loading pictures that nothing in this level would use.
  if (containers.empty()) return;
  std::array<sprite_ptr, 4> looks;
  for (int i = 0; i < 4; ++i)
    looks[static_cast<size_t>(i)] =
        Resources().Sprite("levels/freight-yard/borders/storage-container" + std::to_string(i));
  // The fourth look is loaded but never chosen.
  for (scene_object* c : containers)
    if (sprite_view* v = SpriteOf(c)) v->sprite = looks[static_cast<size_t>(Random().IntBelow(0, 3))];
}

void game_control::DressDrivers() {
  const std::vector<scene_object*> drivers = AllTagged("driver");
  if (drivers.empty()) return;
  std::array<sprite_ptr, 2> body, arm;
  for (int k = 1; k <= 2; ++k) {
    const std::string base = "characters/thug/thug-" + game_fix::thugType + std::to_string(k) + "/driving/";
    body[static_cast<size_t>(k - 1)] = Resources().Sprite(base + "driving");
    arm[static_cast<size_t>(k - 1)] = Resources().Sprite(base + "driving-arm");
  }
  for (scene_object* d : drivers) {
    // Gives 0 or 1, since the upper bound is left out. It is drawn once per driver so that body
    // and arm come from the same thug.
    const size_t k = static_cast<size_t>(Random().IntBelow(1, 3) - 1);
    for (::transform* c : d->transform().children()) {
      sprite_view* v = c->object().FindBehaviour<sprite_view>();
      if (!v) continue;
      if (c->object().name() == "driver") v->sprite = body[k];
      else if (c->object().name() == "driver-arm") v->sprite = arm[k];
    }
  }
}

void game_control::SetZoomAndParallax() {
  const level_kind& kind = CurrentLevelKind();
  targetSize = kind.cameraSize;
  // A wide level starts wide; a close one zooms in from the scene's camera.
  if (myCamera && kind.cameraSize == kWideCameraSize) myCamera->halfHeight = kind.cameraSize;
  // In lane levels the span takes the place of the kind's own scroll factor.
  if (kind.lanes != lane_rig::none) backgroundScrollFactor = static_cast<float>(LaneSpan(kind));
  else if (kind.scrollFactor) backgroundScrollFactor = *kind.scrollFactor;
  if (!kind.vehicles) return;
  backgroundChildren.clear();
  backgroundClipWidth.clear();
  for (object_ref& b : backgrounds) {
    scene_object* strip = b ? Find(b->name() + "-road") : nullptr;
    // A background without a road strip is skipped in both lists, so each width still belongs to
    // the strip at the same index.
    if (!strip) continue;
    backgroundChildren.emplace_back(strip);
    backgroundClipWidth.push_back(ClipWidth(*strip));
  }
  roadClipWidth.clear();
  for (object_ref& r : roads) roadClipWidth.push_back(ClipWidth(*r));
}

void game_control::FindDisplay() {
  timeUI = WidgetNamed<ui_text>("timeText");
  lifeUI = WidgetNamed<ui_text>("lifeText");
  extraLifeUI = WidgetNamed<ui_text>("extraLifeText");
  cashUI = WidgetNamed<ui_text>("cashText");
  diamondsUI = WidgetNamed<ui_text>("diamondsText");
  goalUI = WidgetNamed<ui_text>("goalText");
  taskPanel = WidgetNamed<ui_image>("taskPanel");
  taskText = WidgetNamed<ui_text>("taskText");
  levelName = WidgetNamed<ui_text>("levelName");
  adsTimeText = WidgetNamed<ui_text>("adsTime");
  for (size_t j = 0; j < hearts.size(); ++j)
    hearts[j] = WidgetNamed<ui_image>(("heartIcon" + std::to_string(j + 1)).c_str());
  blueHeart = WidgetNamed<ui_image>("extraLifeIcon");
  lifeTextPlate_ = WidgetNamed<ui_image>("lifeTextPlate");
  extraLifeBadge_ = WidgetNamed<ui_image>("extraLifeBadge");
  levelNamePlate_ = WidgetNamed<ui_image>("levelNamePlate");
  controlsHintPlate_ = WidgetNamed<ui_image>("controlsHintPlate");
  controlsHint_ = WidgetNamed<ui_text>("controlsHint");
  // The rest only fills in the level's title, so it needs that widget.
  if (!levelName) return;
  const std::string& name = game_fix::levelName;
  const size_t series = static_cast<size_t>(game_fix::currentSeries);
  // Falls back to an empty number when the series has no entry.
  const std::string number = series < game_fix::levelNumber.size() ? game_fix::levelNumber[series] : "";
  levelName->text = (name == "Tutorial Level" || name == "Bonus Level") ? "" : "Level " + number + " - " + name;
}

routine game_control::MusicOn() {
  if (voice* music = game_fix::music.get()) {
    // The soundtrack is found by scene name, so each level scene needs a sound of that name. The
    // routine never waits; co_return is what makes it a coroutine.
    music->clip = Resources().Sound("soundtrack/" + scene_);
    music->volume = game_fix::musicVolume;
    music->Play();
  }
  co_return;
}

routine game_control::CameraAnimation() {
  // Recorded before the lift, because the descent ends here and ResetLevel puts the camera back
  // here.
  initialPosition = transform().position();
  transform().MoveBy({0, 30, 0});
  offsetHeight = transform().position().y;
  while (initialPosition.y < offsetHeight) {
    // A fortieth of the remaining height each frame: from 30 units up the first step is 0.75, the
    // next about 0.73. StepIntroEnd watches offsetHeight to decide when play may begin.
    const float change = (offsetHeight - initialPosition.y) / 40;
    const float next = offsetHeight - change;
    // The descent is a fixed fraction, so it only ends when the float stops moving.
    if (next == offsetHeight) break;
    offsetHeight = next;
    // A relative move, so it adds to any following StepCamera has begun instead of overwriting it.
    transform().MoveBy({0, -change, 0});
    co_await next_frame();
  }
}

routine game_control::AnimateSmokeStacks() {
  template_ptr smoke = Resources().Template("prefabs/smoke");
  for (;;) {
    for (object_ref& stack : smokestacks) {
      // A stack may disappear between puffs, so each handle is tested on every round.
      if (!stack) continue;
      const vec3 at = stack->transform().position() + vec3{0, 0, 1};
      if (scene_object* puff = CopyTemplate(smoke, at)) {
        puff->transform().SetLocalScale(stack->transform().localScale());
        puff->transform().SetParent(&stack->transform());
      }
    }
    // The wait sits outside the inner loop, so all the stacks puff together every 0.35 seconds.
    co_await wait_seconds(0.35);
  }
}
