#include "state/game_fix.hpp"

#include "platform/io/preferences.hpp"
#include "platform/io/wall_clock.hpp"
#include "platform/sound/voice.hpp"
#include "state/asset_catalogue.hpp"
#include "state/level_catalogue.hpp"
#include "state/save_keys.hpp"
#include "state/save_record.hpp"

namespace {
// Every voice of the object and its descendants, depth first.
void CollectVoices(scene_object& o, std::vector<voice*>& out) {
  for (voice* v : o.FindBehaviours<voice>()) out.push_back(v);
  for (transform* c : o.transform().children()) CollectVoices(c->object(), out);
}
}  // namespace

void game_fix::SetUp() {
  LoadAssetCatalogue();
  BuildLevelCatalogue();
  levelProgress.assign(seriesNames.size(), 0);
  levelProgressInbounds = 0;
  timeSpan = WallClock().UtcOffsetSeconds();
  MarkPersistent(object());
  myDeltaTime = static_cast<float>(Time().delta);

  preferences& p = Preferences();
  ApplyStartupPenalty(p);
  if (p.GetString(save_keys::saveCreated) != "true") {
    p.SetString(save_keys::saveCreated, "true");
    ResetSaveGame();
  }
  LoadPrefs();
  levelProgressInbounds = ReduceProgress(levelProgress[static_cast<size_t>(currentSeries)],
                                         static_cast<int>(levelNames[static_cast<size_t>(currentSeries)].size()));
  UpdateTime();
  FlushPendingRewards();
  LoadMenuMaterials();
  ReadMusicVoices();
}

void game_fix::ReadMusicVoices() {
  std::vector<voice*> voices;
  CollectVoices(object(), voices);
  music = object().FindBehaviour<voice>();
  // The second voice of the hierarchy; the first is `music` itself.
  music_child = voices.size() > 1 ? voices[1] : nullptr;
  musicVolume = kMusicVolume;
  if (music) music->volume = musicVolume;
  if (music_child) music_child->volume = 0;
}

void game_fix::OnRemove() {
  // The voices go with this object; nothing may reach them afterwards.
  if (music && &music->object() == &object()) music = nullptr;
  music_child = nullptr;
}

void game_fix::RestoreStartValues() {
  // Registering again keeps the first snapshot; this makes sure there is one.
  register_component<game_fix>("game_fix");
  component_registry::instance().RestoreClassFields("game_fix");
}
