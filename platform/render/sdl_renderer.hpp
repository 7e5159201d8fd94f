#pragma once
#include <memory>
#include <string>

#include "platform/draw/renderer.hpp"

struct SDL_Window;
class engine;

// Draws into a window through SDL, presenting each frame. `vsync` asks for presentation paced by
// the display; whether it was granted is reported back (the loop paces itself otherwise).
// Returns null with `error` filled when no renderer can be made for the window.
std::unique_ptr<renderer> MakeWindowRenderer(engine& e, SDL_Window* window, bool vsync, bool* vsyncGranted,
                                             std::string* error);

// Draws offscreen with SDL's software renderer on a surface of the engine's screen size: needs no
// display and gives the same pixels on every machine (headless screenshots, tests). Screenshots
// are always drawn fresh; `everyFrame` false skips drawing the frames nobody looks at.
std::unique_ptr<renderer> MakeSoftwareRenderer(engine& e, bool everyFrame = true);
