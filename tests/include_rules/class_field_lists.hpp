#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Class-wide fields the registry cannot reset: `inline static` members of the game's headers
// (state, rules and the gameplay folders) declared bare rather than through ZANTELO_RUN_FIELD or
// ZANTELO_SCENE_FIELD. Constants (const, constexpr) are not state and are left out. One line per
// member: "file: name".
std::vector<std::string> UnlistedClassFields(const std::filesystem::path& root);
