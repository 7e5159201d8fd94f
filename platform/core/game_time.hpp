#pragma once
#include <cstdint>

// The engine's clock. deltaTime is the real frame time times timeScale (a fixed step when
// headless); the game sets timeScale itself every frame.
struct game_time {
  double deltaTime = 0;
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  double time = 0;           // scaled seconds since start
  double unscaledTime = 0;
  int64_t frameCount = 0;    // frames stepped so far; the frame being stepped while it runs
};
