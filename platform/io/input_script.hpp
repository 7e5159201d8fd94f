#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

class input;

// One event of scripted input. Text form, one a line ("#" starts a comment):
//   <frame> press|release|move <x> <y>
//   <frame> key|keyup <name>          (a name may contain blanks: "page up")
struct input_event {
  enum class kind { press, release, move, key, keyup };
  int64_t frame = 0;
  kind type = kind::press;
  vec2 position{};
  std::string key;
  bool operator==(const input_event&) const = default;
};

// Headless input: the events of a script file, fed to `input` frame by frame.
class input_script {
 public:
  // Replaces the loaded events. On a bad line nothing is loaded and `error` (if given) reads
  // "<file>:<line>: <what is wrong>".
  bool Load(const std::filesystem::path& file, std::string* error);
  // The same from text; `source` names it in errors.
  bool Parse(const std::string& text, const std::string& source, std::string* error);

  // Feeds every event of `frame` to `in`, in file order.
  void Apply(int64_t frame, input& in) const;

  const std::vector<input_event>& events() const { return events_; }
  // The last frame with an event, or -1 for an empty script.
  int64_t LastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

 private:
  std::vector<input_event> events_;  // by frame, file order within a frame
};

// Writes live input in the script format, so a desktop session can be replayed headless.
// Attach it with input::SetRecorder and call BeginFrame with the engine's frame number each frame.
class input_recorder {
 public:
  ~input_recorder() { Close(); }

  bool Open(const std::filesystem::path& file, std::string* error);
  void Close();
  bool recording() const { return out_.is_open(); }

  void BeginFrame(int64_t frame);
  void Press(vec2 position);
  void Release(vec2 position);
  // Only the last move of a frame is written; a press or release supersedes it.
  void Move(vec2 position);
  void KeyPress(const std::string& name);
  void KeyRelease(const std::string& name);

  static std::string Format(const input_event& e);

 private:
  void Write(const input_event& e);
  void WritePendingMove();

  std::ofstream out_;
  int64_t frame_ = 0;
  std::optional<vec2> pendingMove_;
  bool wroteThisFrame_ = false;
};
