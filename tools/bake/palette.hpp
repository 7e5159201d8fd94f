#pragma once
// One palette per level, so every picture of a level agrees with its backdrop.
#include <string>
#include <vector>

#include "kit.hpp"

namespace bake {

enum class theme { dojo, factory, dock, road, rail, sea, warehouse, bonus };

struct palette {
  std::string scene;  // the level's scene name ("factory", "road-train", ...)
  std::string title;  // the level name as the game shows it
  theme look = theme::factory;
  rgba skyTop, skyBottom, horizon;  // sky gradient and the colour far layers fade into
  rgba far, mid, near;              // silhouette layers before fading
  rgba ground, groundAccent;        // floors, platforms, decks
  rgba accent, accent2;             // the level's signature colours
  rgba metal;                       // machinery
  rgba glow;                        // lit windows and lamps
  bool indoor = false;
  bool vehicles = false;  // a "type-c" level: the world scrolls past
  // Time of day and weather: a night sky has stars and a moon in place of the sun; rain falls
  // across the far layer.
  bool night = false;
  bool rain = false;
};

const std::vector<palette>& Levels();
const palette& Palette(const std::string& scene);

}  // namespace bake
