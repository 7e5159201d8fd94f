#pragma once
#include <filesystem>

class engine;

// Writes the current scene as a PNG through the engine's renderer, at `scale` times the screen
// (the software renderer headless: the same pixels on every machine). Logs one line on failure.
bool CaptureScreenshot(engine& e, const std::filesystem::path& file, int scale = 1);
