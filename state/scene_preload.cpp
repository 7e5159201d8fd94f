#include "state/scene_preload.hpp"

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
    return p;
  }
  if (sceneName == "success-scene") return p;
  p.sharedPictures = true;
  for (int i = 0; i < 4; ++i) p.sprites.push_back("levels/freight-yard/borders/storage-container" + std::to_string(i));
  for (int k = 1; k <= 2; ++k) {
    const std::string thug = "characters/thug/thug-" + game_fix::thugType + std::to_string(k);
    p.sprites.push_back(thug + "/driving/driving");
    p.sprites.push_back(thug + "/driving/driving-arm");
    p.frameLists.push_back(thug + "/idle");
  }
  const std::string art = sceneName == "freight-yard" || sceneName == "whaves" ? sceneName : "factory";
  p.sprites.push_back("levels/" + art + "/claw/claw0");
  p.sprites.push_back("levels/" + art + "/claw/claw1");
  p.sprites.push_back("levels/" + sceneName + "/forklift/forklift-body");
  // Floating indicators pick their picture by name when they appear: the whole folder is ready.
  p.frameLists.push_back("objects/indicators");
  // Pick-ups, bombs, effects and indicators are copied from the game's templates during play.
  p.templateFolders = {"prefabs"};
  return p;
}

void PrepareNextScene(const std::string& sceneName) {
  PrepareScene(sceneName, ScenePreloads(sceneName));
}
