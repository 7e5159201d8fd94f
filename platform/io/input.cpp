#include "platform/io/input.hpp"

#include "platform/io/input_script.hpp"

std::string input::NormalizeKeyName(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

namespace {

bool HasUpper(const std::string& s) {
  for (char c : s)
    if (c >= 'A' && c <= 'Z') return true;
  return false;
}

}  // namespace

// The game asks with lower-case literals, so the copy is only made for odd callers.
bool input::KeyDown(const std::string& name) const {
  return HasUpper(name) ? keysDown_.contains(NormalizeKeyName(name)) : keysDown_.contains(name);
}

bool input::Key(const std::string& name) const {
  return HasUpper(name) ? keysHeld_.contains(NormalizeKeyName(name)) : keysHeld_.contains(name);
}

void input::BeginFrame() {
  pressed_ = released_ = false;
  keysDown_.clear();
}

void input::Press(vec2 position) {
  if (recorder_) recorder_->Press(position);
  position_ = position;
  if (held_) return;  // a second press without a release is the same touch
  held_ = true;
  pressed_ = true;
}

void input::Release(vec2 position) {
  if (recorder_) recorder_->Release(position);
  position_ = position;
  // A release without a press (the button went down outside the window) is no gesture.
  if (!held_) return;
  held_ = false;
  released_ = true;
}

void input::Move(vec2 position) {
  if (recorder_) recorder_->Move(position);
  position_ = position;
}

void input::KeyPress(const std::string& name) {
  std::string key = NormalizeKeyName(name);
  if (recorder_) recorder_->KeyPress(key);
  // Auto-repeat sends presses while a key is held; only the first one is "went down".
  if (keysHeld_.insert(key).second) keysDown_.insert(std::move(key));
}

void input::KeyRelease(const std::string& name) {
  std::string key = NormalizeKeyName(name);
  if (recorder_) recorder_->KeyRelease(key);
  keysHeld_.erase(key);
}
