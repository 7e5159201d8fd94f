#pragma once
#include <filesystem>

// The player's sound settings, kept in settings.json beside the save.
struct sound_settings {
  float musicVolume = 1;
  float effectsVolume = 1;

  // Missing or damaged files leave the defaults (a damaged one is reported).
  static sound_settings Load(const std::filesystem::path& folder);
  // Replaces the file atomically. False if it could not be written.
  bool Save(const std::filesystem::path& folder) const;
};
