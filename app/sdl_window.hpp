#pragma once
#include <string>

#include "platform/draw/screen.hpp"

struct SDL_Window;

// The game's window: landscape, resizable, high-DPI. Owns SDL's video for its lifetime.
class sdl_window {
 public:
  sdl_window() = default;
  ~sdl_window();
  sdl_window(const sdl_window&) = delete;
  sdl_window& operator=(const sdl_window&) = delete;

  // Opens the window with a client area of width × height points (or the full screen). On failure
  // (no display, most often) returns false with one line in `error`.
  bool Open(int width, int height, bool fullscreen, std::string* error);

  SDL_Window* handle() const { return window_; }
  // The drawable size in pixels (larger than the window's points on high-DPI screens).
  screen_info DrawableSize() const;
  // Pixels per window point, across and up (mouse positions come in points).
  float PixelsPerPointX() const;
  float PixelsPerPointY() const;

  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // The display's refresh rate in Hz, 60 when it cannot be told.
  int RefreshRate() const;

 private:
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool fullscreen_ = false;
};
