#pragma once
#include <filesystem>

class engine;

// Writes the current scene as a PNG through the engine's renderer, at `scale` times the screen:
// into a temporary file beside `file`, checked whole and synced, then renamed over it, so a full
// disk or a failing renderer leaves no broken picture. Logs one line on failure.
bool WriteScreenshot(engine& e, const std::filesystem::path& file, int scale = 1);
