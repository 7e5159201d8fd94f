#pragma once
#include <string>

#include "platform/api.hpp"

// What the behaviours of a scene load by path when they start (the level's storage containers
// and drivers, the idle thug figures, the claw and forklift lanes, the title's crates), so that a
// scene change can make it ready with the scene's own pictures.
scene_preload ScenePreloads(const std::string& sceneName);
// The picture the level splash shows for a level: the sharp one where the device takes textures
// of 2048 or more.
std::string LevelSplashPicture(const std::string& levelName, int maxTextureSize, bool& hiRes);
// Asks the engine to make the scene ready (a fade or wait is about to lead into it).
void PrepareNextScene(const std::string& sceneName);
