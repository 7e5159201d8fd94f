/*
 * Drains SDL's event queue and turns it into pointer and key calls on the game's input, plus a set
 * of requests handed back to the caller. Focus, the minimised state and the tracked finger outlive
 * the call, so a press from one frame can be matched with a release in a later one. Mouse and
 * touch feed the same pointer, and both are converted to drawable pixels before they reach the
 * input.
 */
#include "app/event_pump.hpp"

#include <SDL.h>

#include "app/sdl_window.hpp"
#include "platform/io/input.hpp"

namespace {
// Asks SDL for the fingers now on the device instead of relying on events seen so far, which is
// what lets Pump notice a release that never arrived.
bool FingerStillDown(SDL_TouchID device, SDL_FingerID finger) {
  const int n = SDL_GetNumTouchFingers(device);
  for (int i = 0; i < n; ++i)
    if (const SDL_Finger* f = SDL_GetTouchFinger(device, i); f && f->id == finger) return true;
  return false;
}
}  // namespace

// SDL calls these two keys "PageUp" and "PageDown", without the space the game's names have, so
// they are mapped by hand.
std::string event_pump::KeyName(int32_t code) {
  switch (code) {
    case SDLK_PAGEUP: return "page up";
    case SDLK_PAGEDOWN: return "page down";
    default: break;
  }
  return input::NormalizeKeyName(SDL_GetKeyName(static_cast<SDL_Keycode>(code)));
}

window_requests event_pump::Pump(const sdl_window& window, input& in) {
  window_requests r;
  const screen_info px = window.DrawableSize();
  const float sx = window.PixelsPerPointX(), sy = window.PixelsPerPointY();
  // SDL gives mouse positions in window points with y down. With a 1280x720 window on a 2560x1440
  // drawable, (100, 20) becomes (200, 1400).
  auto mouseAt = [&](int x, int y) { return vec2{float(x) * sx, float(px.height) - float(y) * sy}; };
  // Finger positions are fractions of the window.
  auto fingerAt = [&](float x, float y) { return vec2{x * float(px.width), (1 - y) * float(px.height)}; };

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: r.quit = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
          case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimized_ = false;
            r.redraw = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SIZE_CHANGED: r.redraw = true; break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
        // Holding a key sends repeated key-downs; without the repeat test the toggles would flip
        // back and forth. The input below still gets the repeats.
        if (!e.key.repeat && e.key.keysym.sym == SDLK_F11) r.toggleFullscreen = true;
        if (!e.key.repeat && e.key.keysym.sym == SDLK_m) r.toggleMute = true;
        in.KeyPress(KeyName(e.key.keysym.sym));
        break;
      case SDL_KEYUP: in.KeyRelease(KeyName(e.key.keysym.sym)); break;
      case SDL_MOUSEBUTTONDOWN:
        // Mouse events that SDL makes out of touches carry this id. They are skipped because the
        // finger cases already handle the touch.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          in.Press(mouseAt(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
          in.Release(mouseAt(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) in.Move(mouseAt(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
        // A pointer finger that no longer touches the screen lost its release (focus changes can
        // swallow it): let it go, or no touch would ever be read again.
        if (fingerDown_ && !FingerStillDown(e.tfinger.touchId, finger_)) {
          fingerDown_ = false;
          in.Release(in.pointerPosition());
        }
        // While one finger is the pointer, further fingers are ignored until it lifts.
        if (!fingerDown_) {
          fingerDown_ = true;
          finger_ = e.tfinger.fingerId;
          in.Press(fingerAt(e.tfinger.x, e.tfinger.y));
        }
        break;
      case SDL_FINGERMOTION:
        if (fingerDown_ && e.tfinger.fingerId == finger_) in.Move(fingerAt(e.tfinger.x, e.tfinger.y));
        break;
      case SDL_FINGERUP:
        if (fingerDown_ && e.tfinger.fingerId == finger_) {
          fingerDown_ = false;
          in.Release(fingerAt(e.tfinger.x, e.tfinger.y));
        }
        break;
      default: break;
    }
  }
  return r;
}
