#pragma once
#include <cstdint>
#include <string>

class input;
class sdl_window;

// What the window asked for this frame, besides the input it fed.
struct window_requests {
  bool quit = false;
  bool toggleFullscreen = false;  // F11
  bool toggleMute = false;        // M
  bool redraw = false;            // the window was uncovered (matters while paused)
};

// Turns SDL's queued events into the game's input: the primary pointer from the left mouse
// button or the first finger (pixels of the drawable, y up from the bottom) and named keys. Also
// follows focus and minimising, which pause the game.
class event_pump {
 public:
  window_requests Pump(const sdl_window& window, input& in);
  // The game should not run: the window lost focus or is minimised.
  bool wantsPause() const { return !focused_ || minimized_; }

  // The input name of an SDL key code ("c", "space", "left", "page up").
  static std::string KeyName(int32_t sdlKeycode);

 private:
  bool fingerDown_ = false;
  int64_t finger_ = 0;  // the finger that is the pointer, while it is down
  bool focused_ = true;
  bool minimized_ = false;
};
