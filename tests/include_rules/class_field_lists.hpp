#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Class-wide fields the registry cannot reset: `inline static` members of the game's headers
// (state and the gameplay folders) that no ZANTELO_CLASS_FIELDS or ZANTELO_SCENE_FIELDS list of
// the same header names, in headers of behaviours or with such a list. Constants (const,
// constexpr) are not state and are left out. One line per member: "file: name".
std::vector<std::string> UnlistedClassFields(const std::filesystem::path& root);
