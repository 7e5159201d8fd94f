#pragma once
#include <filesystem>

class engine;

// Renders the current scene offscreen (software renderer, same pixels on every machine) to a PNG.
bool CaptureScreenshot(engine& e, const std::filesystem::path& file);
