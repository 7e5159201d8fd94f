#include "app/sdl_window.hpp"

#include <SDL.h>

sdl_window::~sdl_window() {
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool sdl_window::Open(int width, int height, bool fullscreen, std::string* error) {
  // Touch screens report fingers; SDL must not also turn them into mouse clicks (or the reverse),
  // or every touch would count twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#ifdef __linux__
  // Without a display server SDL would probe (and complain) before falling back to nothing.
  if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
    if (error) *error = "no display to open a window on (DISPLAY is not set); use --headless";
    return false;
  }
#endif
  // Which display was asked for, to name it when it cannot be reached.
  std::string asked_for;
  if (const char* d = SDL_getenv("WAYLAND_DISPLAY"); d && *d) asked_for = std::string("WAYLAND_DISPLAY=") + d;
  if (const char* d = SDL_getenv("DISPLAY"); d && *d)
    asked_for += (asked_for.empty() ? "" : ", ") + std::string("DISPLAY=") + d;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) {
      *error = asked_for.empty() ? std::string("no display to open a window on (") + SDL_GetError() + ")"
                                 : "cannot reach the display " + asked_for + " (" + SDL_GetError() + ")";
      *error += "; use --headless";
    }
    return false;
  }
  videoStarted_ = true;
  // SDL falls back to drivers that show nothing when no display is found; those count only when
  // asked for by name (SDL_VIDEODRIVER=dummy in tests).
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) &&
      !(asked && SDL_strcasecmp(asked, driver) == 0)) {
    if (error)
      *error = asked_for.empty()
                   ? "no display to open a window on (is DISPLAY set?); use --headless"
                   : "cannot reach the display " + asked_for + " (is its server running?); use --headless";
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Zantelo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 320, 180);
  fullscreen_ = fullscreen;
  return true;
}

screen_info sdl_window::DrawableSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {w > 0 ? w : 1, h > 0 ? h : 1};
}

float sdl_window::PixelsPerPointX() const {
  int pw = 0, ph = 0, w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? float(pw) / float(w) : 1.0f;
}

float sdl_window::PixelsPerPointY() const {
  int pw = 0, ph = 0, w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &pw, &ph);
  SDL_GetWindowSize(window_, &w, &h);
  return h > 0 ? float(ph) / float(h) : 1.0f;
}

void sdl_window::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int sdl_window::RefreshRate() const {
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 60;
}
