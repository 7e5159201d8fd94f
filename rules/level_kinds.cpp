/*
 * Builds the table of level kinds once at start-up and looks rows up by name. Each builder sets
 * only what departs from level_kind's defaults, so an optional left unset stays empty. The lookups
 * return references into constant tables, which callers can keep without copying.
 */
#include "rules/level_kinds.hpp"

#include <cctype>

#include "rules/round_record.hpp"

namespace {
level_kind Tutorial() {
  level_kind k{"tutorial"};
  k.tutorial = true;
  k.camera = camera_rule::share;
  // A share of 1/2: with the hero 10 from the centre, the camera aims 5 from it.
  k.cameraShare = {0.5f, 1};
  k.cameraSize = kWideCameraSize;
  k.ceilingHeight = 37.5f;
  k.groundHeight = -24;
  return k;
}

level_kind Claws() {
  level_kind k{"type-a"};
  k.lanes = lane_rig::claws;
  k.intro = level_intro::claw;
  k.camera = camera_rule::lanes;
  k.ceilingHeight = 6;
  k.groundHeight = -24;
  k.enemyChanceBase = 13;
  k.lootChances = {15, 8, 8, 40, 0};
  return k;
}

level_kind Forklifts() {
  level_kind k{"type-b"};
  k.lanes = lane_rig::forklifts;
  k.extraLanes = 8;
  k.intro = level_intro::forklift;
  k.camera = camera_rule::lanes;
  k.ceilingHeight = 6;
  k.groundHeight = -24;
  k.enemyChanceBase = 13;
  k.lootChances = {10, 5, 8, 40, 0};
  return k;
}

level_kind Vehicles() {
  level_kind k{"type-c"};
  k.intro = level_intro::wall;
  k.vehicles = true;
  k.gravityBeforePlay = true;
  k.camera = camera_rule::hero;
  k.cameraSize = kWideCameraSize;
  k.ceilingHeight = 1000;
  k.groundHeight = -6;
  k.vehicleSpeed = 10;
  k.enemyChanceBase = 19;
  k.scrollFactor = 24;
  k.lootChances = {16, 0, 8, 40, 0};
  k.shatterReach = 18;
  return k;
}

level_kind Bonus() {
  level_kind k{"bonus"};
  k.bonus = true;
  k.camera = camera_rule::share;
  // Here the aim overshoots the hero: 6 from the centre puts it at 7.
  k.cameraShare = {7, 6};
  k.cameraSize = kWideCameraSize;
  k.ceilingHeight = 36;
  k.groundHeight = -3;
  k.lootChances = {0, 0, 0, 0, 100};
  return k;
}

const std::array<level_kind, 5> kKinds{Tutorial(), Claws(), Forklifts(), Vehicles(), Bonus()};
const level_kind kNoKind{""};

bool SameName(std::string_view a, std::string_view b) {
  // Equal sizes are needed before the loop, which indexes b by a's length.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

const level_kind& LevelKindNamed(std::string_view name) {
  for (const level_kind& k : kKinds)
    if (SameName(k.name, name)) return k;
  // The fallback row has no lanes, no intro and empty set-up values, so callers need no null
  // check.
  return kNoKind;
}

const level_kind& CurrentLevelKind() { return LevelKindNamed(round_record::levelKind); }

// With the default 12 lanes, the forklifts span 20 and the claws 12.
int LaneSpan(const level_kind& kind) { return LaneCount(kind.lanes) + kind.extraLanes; }
