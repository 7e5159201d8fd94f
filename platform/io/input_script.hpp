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
//   # zantelo-input <W>x<H> y-down    (the first line: the screen the script was written for)
//   <frame> press|release|move <x> <y>
//   <frame> key|keyup <name>          (a name may contain blanks: "page up")
//   <frame> step <seconds>            (a recorded window run: the frame's time step)
//   <frame> end                       (a record: the run stopped after this frame)
// A record's leading comments also say how its run began, one fact a line: "# seed S",
// "# scene NAME", "# clock T", "# fps F" (a fixed step) and "# save fresh" or "# save FILE" (a
// save file beside the script), so that it replays exactly.
// Points are screen pixels as a screenshot has them: origin at the top left, y growing downwards.
// A script without the first line is an older one, read with y growing upwards from the bottom.
// A point as a script has it. Doubles, so that turning y over (H - y) is exact both ways and a
// recorded pointer replays to the same float.
struct script_point {
  double x = 0, y = 0;
  bool operator==(const script_point&) const = default;
};

struct input_event {
  enum class kind { press, release, move, key, keyup, step, end };
  int64_t frame = 0;
  kind type = kind::press;
  script_point position{};
  std::string key;
  double seconds = 0;  // step
  bool operator==(const input_event&) const = default;
};

// The screen a script was written for.
struct input_screen {
  int width = 0, height = 0;
  bool operator==(const input_screen&) const = default;
};

// How a recorded run began; what a script does not say is empty.
struct input_run {
  std::optional<uint64_t> seed;
  std::string scene, clock;
  std::string save;  // "fresh", or a file name relative to the script's folder
  std::optional<double> fps;
  bool operator==(const input_run&) const = default;
};

// Headless input: the events of a script file, fed to `input` frame by frame.
class input_script {
 public:
  // Replaces the loaded events. On a bad line nothing is loaded and `error` (if given) reads
  // "<file>:<line>: <what is wrong>".
  bool Load(const std::filesystem::path& file, std::string* error);
  // The same from text; `source` names it in errors.
  bool Parse(const std::string& text, const std::string& source, std::string* error);

  // Feeds every event of `frame` to `in`, in file order. A script point (x, y) reaches the engine's
  // pointer as (x, H - y), the mapping the window's mouse has.
  void Apply(int64_t frame, input& in) const;

  // Points as the file has them.
  const std::vector<input_event>& events() const { return events_; }
  // The screen of the first line; none for an older script.
  const std::optional<input_screen>& screen() const { return screen_; }
  // For an older script: one line saying how it is read.
  const std::string& warning() const { return warning_; }
  const input_run& run() const { return run_; }
  // The recorded time step of `frame`, if the script has one.
  std::optional<double> StepAt(int64_t frame) const;
  // The frame of the "end" line, if any.
  std::optional<int64_t> EndFrame() const;
  // The last frame with an event, or -1 for an empty script.
  int64_t LastFrame() const { return events_.empty() ? -1 : events_.back().frame; }

 private:
  std::vector<input_event> events_;  // by frame, file order within a frame
  std::optional<input_screen> screen_;
  std::string warning_;
  input_run run_;
};

// Writes live input in the script format, so a desktop session can be replayed headless.
// Attach it with input::SetRecorder and call BeginFrame with the engine's frame number each frame.
// It is fed the engine's pointer (y up) and writes screen pixels (y down) of `screen`.
class input_recorder {
 public:
  ~input_recorder() { Close(); }

  // `run`: the facts that head the record (see input_script), so that it replays by itself.
  bool Open(const std::filesystem::path& file, input_screen screen, const input_run& run, std::string* error);
  bool Open(const std::filesystem::path& file, input_screen screen, std::string* error) {
    return Open(file, screen, input_run{}, error);
  }
  // The screen now (a window may be resized): later points are written against its height.
  void SetScreen(input_screen screen);
  void Close();
  bool recording() const { return out_.is_open(); }

  void BeginFrame(int64_t frame);
  void Press(vec2 position);
  void Release(vec2 position);
  // Only the last move of a frame is written; a press or release supersedes it.
  void Move(vec2 position);
  void KeyPress(const std::string& name);
  void KeyRelease(const std::string& name);
  // The current frame's time step, for a run whose steps are not fixed.
  void Step(double seconds);
  // The run stopped after `frame`; closes the record.
  void End(int64_t frame);

  static std::string Format(const input_event& e);

 private:
  void Write(const input_event& e);
  void WritePendingMove();

  script_point ToScript(vec2 enginePoint) const { return {enginePoint.x, double(screen_.height) - enginePoint.y}; }

  std::ofstream out_;
  input_screen screen_;
  bool warnedResize_ = false;
  int64_t frame_ = 0;
  std::optional<vec2> pendingMove_;
  bool wroteThisFrame_ = false;
};
