#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The autoplay plays as a person does: it sees the scene through the engine's read-only view and
// acts only through the input layer. Read off the source text under `root`: its includes (its own
// folder, the view, the input layer and plain value types, the standard library) and its code
// (no engine object, component, service or handle named, no const_cast), and that the view's
// public side hands out nothing writable. Each break is one line: "file:line: what: why not".
std::vector<std::string> AutoplayReachBreaks(const std::filesystem::path& root);
