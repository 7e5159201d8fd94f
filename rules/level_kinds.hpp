#pragma once
// The level kinds as one table: a row per kind holding what differs between them, so every folder
// asks the row rather than testing the kind's name. The names are game_fix::levelTypes'.
#include <array>
#include <optional>
#include <string_view>

#include "rules/lanes.hpp"
#include "rules/loot_table.hpp"

// How the hero enters a level before play: dropped by a claw, carried in on a forklift, or up
// the wall onto the moving vehicles.
enum class level_intro { none, claw, forklift, wall };

// Where the camera aims on x while following the hero: partway between the level's centre and
// the hero (a fixed share, or the lanes' span over 24), or at the hero.
enum class camera_rule { share, lanes, hero };

// The camera's half height: close over the lanes, wide where the hero roams further.
inline constexpr float kCloseCameraSize = 6;
inline constexpr float kWideCameraSize = 9;

struct level_kind {
  const char* name;
  bool tutorial = false, bonus = false;
  lane_rig lanes = lane_rig::none;
  // The forklifts' lanes reach this many lanes further left than they are counted: the level's
  // centre, the camera's share and the parallax all take the span laneCount + extraLanes.
  int extraLanes = 0;
  level_intro intro = level_intro::none;
  // The vehicles drive and the road and the scenery scroll under them.
  bool vehicles = false;
  // Bodies fall, and the camera follows the hero, before play begins (the hero is already on the
  // vehicles when the wall intro starts).
  bool gravityBeforePlay = false;
  camera_rule camera = camera_rule::hero;
  // For camera_rule::share: the fraction as numerator and denominator, (hero - centre) * n / d.
  std::array<float, 2> cameraShare{0, 1};
  float cameraSize = kCloseCameraSize;
  // Set-up values; an empty one leaves the field as the round's reset left it.
  std::optional<float> ceilingHeight, groundHeight;
  std::optional<float> vehicleSpeed;
  std::optional<float> enemyChanceBase;  // enemyChance = calcDifficulty * 3 + this
  std::optional<float> scrollFactor;     // the parallax's; a lane level takes its lanes' span
  std::array<float, 5> lootChances = kLootChances;
  // How far a glass crate's shattering reaches along its row (empty: the whole row).
  std::optional<float> shatterReach;
};

// The row named `name` (ASCII case aside), or a row that changes nothing for a name no row has.
const level_kind& LevelKindNamed(std::string_view name);
// The row of the level being played, as its set-up found it (game_control::levelKind).
const level_kind& CurrentLevelKind();
// The lanes' span the camera, the level's centre and the parallax take: laneCount + extraLanes.
int LaneSpan(const level_kind& kind);
