#pragma once
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/core/math.hpp"

class input_recorder;

// What the game reads of the player's input this frame: the primary pointer (first mouse button or
// first finger; pixels, origin bottom-left, y up) and named keys ("c", "space", "left", "page up",
// single letters and digits; names are lower case, upper case is folded on the way in and out).
// The platform feeds it between BeginFrame calls: SDL events on the desktop, a script headless.
class input {
 public:
  bool pointerPressed() const { return pressed_; }
  bool pointerReleased() const { return released_; }
  bool pointerHeld() const { return held_; }
  // The current (or last) press began on a shown interface button: it belongs to the interface
  // and is neither a tap nor a swipe in the world. Set by the engine when the press comes down.
  bool pressOnInterface() const { return pressOnInterface_; }
  void SetPressOnInterface(bool on) { pressOnInterface_ = on; }
  vec2 pointerPosition() const { return position_; }

  // Went down this frame.
  bool KeyDown(const std::string& name) const;
  // Is held now.
  bool Key(const std::string& name) const;

  // Feeding side. BeginFrame clears the this-frame flags; a press and a release in one frame leave
  // both flags set, so a quick tap is never lost.
  void BeginFrame();
  void Press(vec2 position);
  void Release(vec2 position);
  void Move(vec2 position);
  void KeyPress(const std::string& name);
  void KeyRelease(const std::string& name);

  // Everything fed from now on is also written to `recorder` (null stops recording).
  void SetRecorder(input_recorder* recorder) { recorder_ = recorder; }

  static std::string NormalizeKeyName(std::string_view name);

 private:
  bool pressed_ = false, released_ = false, held_ = false;
  bool pressOnInterface_ = false;
  vec2 position_{};
  std::unordered_set<std::string> keysHeld_, keysDown_;
  input_recorder* recorder_ = nullptr;
};
