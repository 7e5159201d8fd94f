#pragma once
#include <cstdint>

// The engine's clock. `delta` is the real frame time times `scale` (a fixed step when headless);
// the game sets the scale itself every frame.
struct game_time {
  double delta = 0;      // scaled seconds of this frame
  double realDelta = 0;  // real seconds of this frame
  double scale = 1;
  double elapsed = 0;  // scaled seconds since start
  double realElapsed = 0;
  int64_t frame = 0;  // frames stepped so far; the frame being stepped while it runs
};
