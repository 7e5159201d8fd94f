#include "state/game_fix.hpp"

#include "platform/io/preferences.hpp"
#include "platform/io/wall_clock.hpp"
#include "platform/sound/voice.hpp"
#include "state/asset_catalogue.hpp"
#include "state/level_catalogue.hpp"
#include "state/save_record.hpp"

namespace {
// Every voice of the object and its descendants, depth first.
void CollectVoices(scene_object& o, std::vector<voice*>& out) {
  for (voice* v : o.GetComponents<voice>()) out.push_back(v);
  for (transform* c : o.transform().children()) CollectVoices(c->object(), out);
}
}  // namespace

void game_fix::Start() {
  LoadAssetCatalogue();
  mainTrackLoop = {134.99f, 0.16f};
  BuildLevelCatalogue();
  levelProgress.assign(seriesNames.size(), 0);
  levelProgressInbounds = 0;
  timeElements = {"year", "day", "hour", "minute", "second"};
  timeSpan = WallClock().UtcOffsetSeconds();
  MarkPersistent(object());
  minFrameSkip = 15;
  myDeltaTime = static_cast<float>(Time().delta);

  preferences& p = Preferences();
  ApplyStartupPenalty(p);
  rewards = {{{50, 0, 0}, {200, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 2, 1}}};
  if (p.GetString("saveCreated") != "true") {
    p.SetString("saveCreated", "true");
    ResetSaveGame();
  }
  LoadPrefs();
  levelProgressInbounds =
      ReduceProgress(levelProgress[static_cast<size_t>(currentSeries)],
                     static_cast<int>(levelNames[static_cast<size_t>(currentSeries)].size()));
  UpdateTime();
  FlushPendingRewards();
  LoadMenuMaterials();
  pageIndicatorColors[0] = {0.2f, 0.6f, 1, 1};
  pageIndicatorColors[1] = {pageIndicatorColors[0].r / 5, pageIndicatorColors[0].g / 5, pageIndicatorColors[0].b / 5, 1};
  ReadMusicVoices();
}

void game_fix::ReadMusicVoices() {
  std::vector<voice*> voices;
  CollectVoices(object(), voices);
  music = object().GetComponent<voice>();
  // The second voice of the hierarchy; the first is `music` itself.
  music_child = voices.size() > 1 ? voices[1] : nullptr;
  musicVolume = 0.6f;
  if (music) music->volume = 0.6f;
  if (music_child) music_child->volume = 0;
}

void game_fix::OnDestroy() {
  // The voices go with this object; nothing may reach them afterwards.
  if (music && &music->object() == &object()) music = nullptr;
  music_child = nullptr;
}

void game_fix::RestoreStartValues() {
  myDeltaTime = 0;
  targetGameSpeed = 1;
  gameSpeed = 1;
  lifeText.clear();
  adText.clear();
  rewardsText.clear();
  powerupText = {};
  canCollectReward = false;
  hasExpired = false;
  powerupNames = {"healing_increase", "loot_magnet", "health_increase", "damage_increase"};
  currentSeries = 0;
  seriesNames.clear();
  levelProgress.clear();
  levelProgressInbounds = 0;
  levelNames.clear();
  levelTypeAssignments.clear();
  levelTypes = {"tutorial", "type-a", "type-b", "type-c", "bonus"};
  levelThugs.clear();
  levelTrackLoops.clear();
  levelName.clear();
  levelType.clear();
  thugType = "indoor";
  levelTrackLoop = {0, 0};
  mainTrackLoop = {134.99f, 0.16f};
  characterName = "keffo-the-ninja";
  activePowerups.clear();
  cameraMode = false;
  levelNumber.clear();
  pageIndicatorColors = {};
  music = nullptr;
  music_child = nullptr;
  musicVolume = 0.6f;
  isBonus = false;
  rewardsSeen = false;
}
