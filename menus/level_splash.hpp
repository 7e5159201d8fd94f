#pragma once
#include <string>

#include "platform/api.hpp"

// On the level splash scene's cover "foreground": shows the coming level's picture, number,
// title and series behind a fading black cover, then asks the persistent object for the level.
class level_splash : public behaviour {
 public:
  object_ref splashObject;  // "levelSplashImage"

  void SetUp() override;
  void FrameStep() override;

  // The level's picture: the large one when the device takes 2048-pixel textures, else the small
  // one (drawn at double scale). `hiRes` says which was chosen.
  static std::string PicturePath(const std::string& levelName, int maxTextureSize, bool& hiRes);
  // How much to enlarge a picture of `size` (world units, at its current scale) so that it covers
  // a view of `view` with `margin` to spare on every side (never less than 1).
  static float CoverScale(vec2 size, vec2 view, vec2 margin);
  // "Level - 03", or "" for the levels that have no number.
  static std::string NumberText(const std::string& levelName, const std::string& number);

  ZANTELO_FIELDS(splashObject)

 private:
  routine SplashAnimation();
};
