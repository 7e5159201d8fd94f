#include "state/scene_flow.hpp"

#include <functional>

#include "platform/draw/sprite_view.hpp"
#include "platform/io/preferences.hpp"
#include "platform/sound/voice.hpp"
#include "state/asset_catalogue.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"
#include "state/one_shot_sound.hpp"
#include "state/save_keys.hpp"
#include "state/save_record.hpp"
#include "state/scene_preload.hpp"

namespace {
constexpr const char* kSignals[] = {signal_names::loadLevel,     signal_names::loadSplash,
                                    signal_names::quitLevel,     signal_names::successScene,
                                    signal_names::resetSaveGame, signal_names::collectReward};

// The persistent object first, then its descendants depth first in child order.
scene_object* FirstSignal(scene_object& o, bool isRoot) {
  if (!isRoot && !o.removing() && (IsSceneSignal(o.name()) || o.HasTag(signal_names::equipTag))) return &o;
  for (transform* c : o.transform().children())
    if (scene_object* s = FirstSignal(c->object(), false)) return s;
  return nullptr;
}

void PlayTitleMusic() {
  auto& music = game_fix::music;
  if (music) music->Stop();
  if (game_fix::music_child) game_fix::music_child->Stop();
  if (music) {
    music->clip = Resources().Sound("soundtrack/main-track");
    music->SetTime(0);
    music->volume = game_fix::musicVolume;
    music->Play();
  }
}

// The level whose scene failed to load last, so that a second failure leaves for the title.
std::string g_failedLevel;
}  // namespace

bool IsSceneSignal(const std::string& name) {
  for (const char* s : kSignals)
    if (name == s) return true;
  return false;
}

void SpendLife() { SpendLife(Preferences()); }

scene_object* game_fix::PersistentObject() { return music ? &music->object() : nullptr; }

bool game_fix::ServeSignal() {
  scene_object* signal = FirstSignal(object(), true);
  if (!signal) return false;
  const std::string name = signal->name();
  const bool equip = !IsSceneSignal(name);
  Remove(signal);
  if (equip) EquipPowerup(name);
  else if (name == signal_names::resetSaveGame) ResetSaveGame();
  else if (name == signal_names::collectReward) CollectReward();
  // One scene change at a time: a second request (two paths that finish the same level) would
  // otherwise count the finished level twice and skip the next one.
  else if (ResumableRunning("LoadLevel")) return true;
  else if (name == signal_names::loadLevel) StartResumable("LoadLevel", LoadLevel(""));
  else if (name == signal_names::loadSplash) StartResumable("LoadLevel", LoadLevel("level-splash"));
  else if (name == signal_names::quitLevel) StartResumable("LoadLevel", LoadLevel("title-screen"));
  else if (name == signal_names::successScene) StartResumable("LoadLevel", LoadLevel("success-scene"));
  return true;
}

void game_fix::EquipPowerup(const std::string& powerupName) {
  preferences& p = Preferences();
  for (int slot = 0; slot < 4; ++slot) {
    const std::string key = PowerupSlotKey(slot);
    if (!p.GetString(key).empty()) continue;
    p.SetString(key, powerupName);
    time_array& expiry = powerupExpireTime[static_cast<size_t>(slot)];
    expiry = currentTime;
    AddTime(expiry, kOneHour);
    p.SetInt(save_keys::PowerupCount(powerupName), AddClamped(p.GetInt(save_keys::PowerupCount(powerupName)), -1));
    return;
  }
}

void game_fix::PlayLifeSound(const sound_ptr& clip) {
  // Only one life sound at a time: a new one replaces the last.
  for (auto& o : Engine().scene().objects())
    if (o->name() == signal_names::lifeSound && !o->removing()) Remove(*o);
  scene_object* self = PersistentObject();
  if (scene_object* s = PlayOneShot(clip, self ? self->transform().position() : transform().position()))
    s->SetName(signal_names::lifeSound);
}

routine game_fix::LoadLevel(std::string sceneName) {
  UpdateLevels();
  // The next scene is made ready while the fade runs.
  const bool named = sceneName == "title-screen" || sceneName == "success-scene" || sceneName == "level-splash";
  PrepareNextScene(named ? sceneName : SceneNameOf(levelName));

  if (object_ref foreground = Find(signal_names::titleForeground)) {
    const float musicStart = music ? music->volume : 0;
    const float childStart = music_child ? music_child->volume : 0;
    if (sprite_view* cover = foreground->FindBehaviour<sprite_view>()) cover->color = {0, 0, 0, 0};
    // The cover belongs to the scene: a scene load by someone else ends the fade early.
    while (sprite_view* cover = foreground ? foreground->FindBehaviour<sprite_view>() : nullptr) {
      if (cover->color.a >= 1) {
        cover->color = color::black();
        break;
      }
      cover->color.a += myDeltaTime;
      if (sceneName != "success-scene") {
        if (music) music->volume = musicStart * (1 - cover->color.a);
        if (music_child) music_child->volume = childStart * (1 - cover->color.a);
      }
      co_await next_frame();
    }
  }

  const size_t series = static_cast<size_t>(currentSeries);
  if (series < levelTrackLoops.size() && static_cast<size_t>(levelProgressInbounds) < levelTrackLoops[series].size())
    levelTrackLoop = levelTrackLoops[series][static_cast<size_t>(levelProgressInbounds)];
  FlushPendingRewards();

  std::string target = sceneName;
  if (sceneName == "title-screen") {
    PlayTitleMusic();
  } else if (sceneName == "success-scene") {
    // The tutorial leads into the story and counts no progress; the bonus level counts its own.
    if (currentSeries == 0) currentSeries = 1;
    else if (!isBonus && series < levelProgress.size()) levelProgress[series] = AddProgress(levelProgress[series], 1);
    Preferences().SetInt(save_keys::wasMidGame, 0);
  } else if (sceneName != "level-splash") {
    LoadThugLists(thugType);
    target = SceneNameOf(levelName);
  }
  // Saved before the scene change, so a run killed during the load keeps the finished level.
  SavePrefs();
  LoadScene(target);
  // Still running in the first frame of the new scene, so a request left over from the old one
  // (signals live under the persistent object) is dropped rather than served.
  co_await next_frame();
  if (Engine().sceneLoaded() || Engine().sceneName() != target || target == "title-screen") co_return;
  // The load said why in its one line; the player goes back to where the scene was asked from
  // rather than stay on a screen with nothing on it. A level goes back to its splash once; a level
  // that fails again (its splash asks for it again), and every other scene, go to the title.
  const bool level = target != "level-splash" && target != "success-scene";
  const bool again = level && g_failedLevel == target;
  g_failedLevel = level ? target : "";
  const std::string back = level && !again ? "level-splash" : "title-screen";
  if (back == "title-screen") PlayTitleMusic();
  LoadScene(back);
  co_await next_frame();
}
