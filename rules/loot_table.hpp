#pragma once
// What the crates hold, slot by slot, and their chances out of 100 (the rest is nothing): the
// round starts from these; a level kind's row may change them (rules/level_kinds.hpp).
#include <array>
#include <string>
#include <vector>

inline constexpr std::array<const char*, 5> kLootNames{"bomb", "spitter", "health", "orphan", "diamond"};
inline constexpr std::array<float, 5> kLootChances{15, 8, 8, 40, 0};

inline std::vector<std::string> LootNames() { return {kLootNames.begin(), kLootNames.end()}; }
inline std::vector<float> LootChances() { return {kLootChances.begin(), kLootChances.end()}; }
