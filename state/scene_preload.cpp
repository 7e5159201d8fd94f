#include "state/scene_preload.hpp"

#include "state/asset_catalogue.hpp"
#include "state/game_fix.hpp"
#include "state/level_catalogue.hpp"

std::string LevelSplashPicture(const std::string& levelName, int maxTextureSize, bool& hiRes) {
  hiRes = maxTextureSize >= 2048;
  return (hiRes ? "splash/levelsHD/" : "splash/levels/") + SceneNameOf(levelName);
}

scene_preload ScenePreloads(const std::string& sceneName) {
  scene_preload p;
  // The menu screens show their own pictures only; a level shows the shared ones (the hero, the
  // thugs, loot, effects) as well.
  p.sharedPictures = false;
  if (sceneName == "title-screen") {
    for (int i = 0; i <= 18; ++i) p.sprites.push_back("crates/crate" + std::to_string(i));
    p.sprites.push_back("levels/factory/claw/claw1");
    return p;
  }
  if (sceneName == "level-splash") {
    // The splash shows the coming level's picture, sharp or plain by what the device can hold.
    bool hiRes = false;
    p.sprites.push_back(LevelSplashPicture(game_fix::levelName, MaxTextureSize(), hiRes));
    // The level behind it is made ready during the splash's seconds, not only its last fade.
    p.leadsTo = SceneNameOf(game_fix::levelName);
    p.leadsToPreload = std::make_shared<const scene_preload>(ScenePreloads(p.leadsTo));
    return p;
  }
  if (sceneName == "success-scene") return p;
  p.sharedPictures = true;
  // The level's kind of thug, whose lists the load itself fills (the slots still hold the last
  // level's while the fade runs), the drivers and the idle figures.
  for (int k = 1; k <= 2; ++k) {
    const std::string thug = "characters/thug/thug-" + game_fix::thugType + std::to_string(k);
    p.sprites.push_back(thug + "/driving/driving");
    p.sprites.push_back(thug + "/driving/driving-arm");
    for (const auto& [path, oneEntry] : ThugListPaths(game_fix::thugType, k))
      (oneEntry ? p.sprites : p.frameLists).push_back(path);
  }
  // Looks the set-up swaps among a level's storage containers (only where the level has them).
  for (int i = 0; i < 4; ++i)
    p.sprites.push_back("levels/" + sceneName + "/borders/storage-container" + std::to_string(i));
  // Floating indicators pick their picture by name when they appear: the whole folder is ready.
  p.frameLists.push_back("objects/indicators");
  p.templates = {"prefabs/audio-source"};
  // The templates each behaviour copies during play, and the art it gives them for this level;
  // what those copies hold is followed in turn (a crate's thug, a bomb's explosion).
  const std::string art = sceneName == "freight-yard" || sceneName == "whaves" ? sceneName : "factory";
  p.byComponent = {
      {"player",
       {.templates = {"prefabs/smoke", "prefabs/slash-effect", "prefabs/projectile", "prefabs/indicator",
                      "prefabs/jump-ring"}}},
      {"thug", {.templates = {"prefabs/slash-effect", "prefabs/smoke", "prefabs/indicator"}}},
      {"crate",
       {.templates = {"prefabs/flame", "prefabs/smoke", "prefabs/thug", "prefabs/indicator", "prefabs/coin",
                      "prefabs/breaking-crate", "prefabs/bomb", "prefabs/spitter", "prefabs/health", "prefabs/orphan",
                      "prefabs/diamond"}}},
      {"orphan", {.templates = {"prefabs/indicator"}}},
      {"game_control", {.templates = {"prefabs/health", "prefabs/thug", "prefabs/bomb", "prefabs/smoke"}}},
      {"bomb", {.templates = {"prefabs/explosion"}}},
      {"spitter", {.templates = {"prefabs/fireball"}}},
      {"claw_control",
       {.sprites = {"levels/" + art + "/claw/claw0", "levels/" + art + "/claw/claw1"}, .templates = {"prefabs/claw"}}},
      {"forklift_control",
       {.sprites = {"levels/" + sceneName + "/forklift/forklift-body"}, .templates = {"prefabs/forklift"}}},
      {"hopper", {.templates = {"prefabs/crate"}}},
      {"trailer_regen", {.templates = {"prefabs/crate"}}},
      {"forklift", {.templates = {"prefabs/crate"}}},
  };
  return p;
}

void PrepareNextScene(const std::string& sceneName) { PrepareScene(sceneName, ScenePreloads(sceneName)); }
