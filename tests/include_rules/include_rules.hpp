#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The direction between folders, read off the #include lines of the source tree under `root`:
// app -> gameplay folders (side by side) -> rules -> state -> platform, and inside platform the layering its map
// describes. Each broken rule is one line: "file:line: includes X: why not".
std::vector<std::string> IncludeRuleBreaks(const std::filesystem::path& root);

// Reads `#include "x"` or `#include <x>`, with any spaces a preprocessor allows.
bool ParseInclude(std::string_view line, std::string& target, bool& quoted);
