/*
 * Reads text scripts of pointer and key events into a list ordered by frame, replays them into an
 * input object, and writes live input out in the same text form. Parsing takes the text line by
 * line, first the header, then the facts in the leading comments, then the events, and replaces
 * the loaded script only once the last line has passed. Playback looks events up by frame number,
 * which relies on that ordering. Recording funnels its events through one writer that holds the
 * last pointer move back until the frame ends, so Open and then BeginFrame for each frame must
 * come before the events they cover.
 */
#include "platform/io/input_script.hpp"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "platform/io/input.hpp"
#include "platform/io/read_file.hpp"

namespace {

// The carriage return counts as blank so that lines ending in CR LF parse like the others; Parse
// has already cut the text at the line feed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The views point into the text of `line`, so they are valid only as long as that text is.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Trailing blanks leave i equal to start, and this test keeps them from adding an empty word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

bool ParseFrame(std::string_view word, int64_t& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // The whole word must be the number: "12a" stops short of the end and is refused, and "-1"
  // parses but fails the sign test.
  return ec == std::errc() && ptr == end && out >= 0;
}

// Any number a float pointer position can take.
bool ParseCoordinate(std::string_view word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  return ec == std::errc() && ptr == end && std::isfinite(out) && std::fabs(out) <= FLT_MAX;
}

// Parses one line without its comment; empty `what` and false `any` for a blank line.
bool ParseLine(std::string_view line, input_event& e, bool& any, std::string& what) {
  auto words = Words(line);
  any = !words.empty();
  if (!any) return true;
  if (!ParseFrame(words[0], e.frame)) {
    what = "bad frame number '" + std::string(words[0]) + "'";
    return false;
  }
  if (words.size() < 2) {
    what = "missing event after the frame number";
    return false;
  }
  const std::string_view verb = words[1];
  if (verb == "press" || verb == "release" || verb == "move") {
    e.type = verb == "press"     ? input_event::kind::press
             : verb == "release" ? input_event::kind::release
                                 : input_event::kind::move;
    // The count includes the frame and the verb, so "10 press 5 7" has four words.
    if (words.size() != 4) {
      what = std::string(verb) + " needs exactly two numbers, x and y";
      return false;
    }
    for (int i = 0; i < 2; ++i) {
      double& v = i == 0 ? e.position.x : e.position.y;
      if (!ParseCoordinate(words[2 + i], v)) {
        what = "bad coordinate '" + std::string(words[2 + i]) + "'";
        return false;
      }
    }
    return true;
  }
  if (verb == "key" || verb == "keyup") {
    e.type = verb == "key" ? input_event::kind::key : input_event::kind::keyup;
    if (words.size() < 3) {
      what = std::string(verb) + " needs a key name";
      return false;
    }
    std::string name(words[2]);
    // Runs of blanks inside a name shrink to one space, so "5 key Page   Up" gives "page up".
    for (size_t i = 3; i < words.size(); ++i) name += ' ' + std::string(words[i]);
    e.key = input::NormalizeKeyName(name);
    return true;
  }
  if (verb == "step") {
    e.type = input_event::kind::step;
    // The size test comes first because it guards words[2], and the range tests use the value
    // ParseCoordinate has just stored.
    if (words.size() != 3 || !ParseCoordinate(words[2], e.seconds) || e.seconds < 0 || e.seconds > 1) {
      what = "step needs one time in seconds, from 0 to 1";
      return false;
    }
    return true;
  }
  if (verb == "end") {
    e.type = input_event::kind::end;
    if (words.size() != 2) {
      what = "end takes nothing after it";
      return false;
    }
    return true;
  }
  what = "unknown event '" + std::string(verb) + "' (press, release, move, key, keyup, step or end)";
  return false;
}

// Shared by ParseHeader and the recorder's Open, so a recording starts with the mark the reader
// looks for.
constexpr std::string_view kHeaderMark = "# zantelo-input";

std::string Number(double v) {
  char buffer[32];
  // The longest shortest form of a double takes 24 characters, so the buffer has room to spare.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);  // shortest exact form
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

// "WxH" with each side from 64 to 16384 pixels.
bool ParseSize(std::string_view word, input_screen& out) {
  const char* end = word.data() + word.size();
  auto [x, ec1] = std::from_chars(word.data(), end, out.width);
  // For "1280x720" the first number stops at the 'x'. The end test must precede the dereference,
  // since a bare "1280" leaves nothing to read there.
  if (ec1 != std::errc() || x == end || *x != 'x') return false;
  auto [p, ec2] = std::from_chars(x + 1, end, out.height);
  return ec2 == std::errc() && p == end && out.width >= 64 && out.height >= 64 && out.width <= 16384 &&
         out.height <= 16384;
}

// The first line of a script: its screen, nothing for an older script without the line.
bool ParseHeader(std::string_view line, std::optional<input_screen>& screen, std::string& what) {
  // A line without the mark is no error and leaves `screen` empty, which is what later marks the
  // script as an older one. With the mark present, a malformed rest is an error.
  if (line.substr(0, kHeaderMark.size()) != kHeaderMark) return true;
  auto words = Words(line.substr(kHeaderMark.size()));
  input_screen s;
  if (words.size() != 2 || !ParseSize(words[0], s) || words[1] != "y-down") {
    what = "the first line must read '# zantelo-input WxH y-down' (e.g. 1280x720, each side 64 to 16384)";
    return false;
  }
  screen = s;
  return true;
}

// A fact of a record's leading comments: a key and one value ("# seed 1"); false with `what` for a
// fact that cannot be read. Other comments ("# save the orphans first") are left alone.
bool ParseRunFact(std::string_view line, input_run& run, std::string& what) {
  // The caller passes a line that starts with '#', which is dropped here. Only comments of exactly
  // two words can be facts, so "# seed now" is an error while "# seed now please" is ignored.
  auto words = Words(line.substr(1));
  if (words.size() != 2) return true;
  const std::string_view key = words[0];
  if (key != "seed" && key != "scene" && key != "clock" && key != "save" && key != "fps") return true;
  const std::string_view v = words[1];
  if (key == "seed") {
    uint64_t seed = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
    if (ec != std::errc() || p != v.data() + v.size()) return what = "bad seed '" + std::string(v) + "'", false;
    run.seed = seed;
  } else if (key == "fps") {
    double fps = 0;
    if (!ParseCoordinate(v, fps) || fps < 1 || fps > 1000) return what = "fps needs a number from 1 to 1000", false;
    // An acceptable save value fails this test and falls through to the last branch, which stores
    // it. The leading dot test also refuses "..".
    run.fps = fps;
  } else if (key == "save" && v != "fresh" && (v.find('/') != std::string_view::npos || v.substr(0, 1) == ".")) {
    // The save file sits beside the script; a path could reach anywhere.
    return what = "save takes 'fresh' or a file name beside the script", false;
  } else {
    (key == "scene" ? run.scene : key == "clock" ? run.clock : run.save) = std::string(v);
  }
  return true;
}

}  // namespace

bool input_script::Load(const std::filesystem::path& file, std::string* error) {
  const file_text f = ReadWholeFile(file);
  if (!f.ok()) {
    events_.clear();
    if (error) *error = file.string() + ": the input script " + f.reason;
    return false;
  }
  return Parse(f.text, file.string(), error);
}

bool input_script::Parse(const std::string& text, const std::string& source, std::string* error) {
  std::vector<input_event> events;
  std::optional<input_screen> screen;
  input_run run;
  // Facts count only before the first event line and only under a valid header; after that "# seed
  // 5" is an ordinary comment. Blank lines do not end the leading part.
  bool leadingComments = true;
  std::string_view rest(text);
  for (int lineNumber = 1; !rest.empty(); ++lineNumber) {
    size_t newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    rest = newline == std::string_view::npos ? std::string_view() : rest.substr(newline + 1);
    // The header has to be read before comments are cut off below, because it is itself a comment
    // line.
    if (lineNumber == 1) {
      std::string what;
      if (!ParseHeader(line, screen, what)) {
        events_.clear();
        if (error) *error = source + ":1: " + what;
        return false;
      }
    }
    if (leadingComments && lineNumber > 1 && screen) {
      std::string_view trimmed = line;
      while (!trimmed.empty() && IsBlank(trimmed.front())) trimmed.remove_prefix(1);
      std::string what;
      if (!trimmed.empty() && trimmed.front() != '#') leadingComments = false;
      else if (!trimmed.empty() && !ParseRunFact(trimmed, run, what)) {
        events_.clear();
        if (error) *error = source + ":" + std::to_string(lineNumber) + ": " + what;
        return false;
      }
    }
    // The cut applies anywhere in the line, so a key name can never contain '#'.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);

    input_event e;
    bool any = false;
    std::string what;
    if (!ParseLine(line, e, any, what)) {
      events_.clear();
      if (error) *error = source + ":" + std::to_string(lineNumber) + ": " + what;
      return false;
    }
    if (any) events.push_back(std::move(e));
  }
  // Lines need not be in frame order; within a frame the file order is kept.
  std::stable_sort(events.begin(), events.end(),
                   [](const input_event& a, const input_event& b) { return a.frame < b.frame; });
  events_ = std::move(events);
  screen_ = screen;
  run_ = run;
  warning_ = screen ? std::string()
                    : source +
                          ": no '# zantelo-input WxH y-down' first line: read as an older script, "
                          "y growing upwards from the bottom of the screen";
  return true;
}

void input_script::Apply(int64_t frame, input& in) const {
  // Finds the first event of the frame by binary search; a frame without events ends the loop at
  // once.
  auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                [](const input_event& e, int64_t f) { return e.frame < f; });
  // An older script's points are the engine's already.
  auto pointer = [this](script_point p) {
    // With a height of 720 a script y of 700 becomes 20. The subtraction is done in double and
    // narrowed to float only afterwards.
    return vec2{float(p.x), float(screen_ ? double(screen_->height) - p.y : p.y)};
  };
  for (auto it = first; it != events_.end() && it->frame == frame; ++it) {
    switch (it->type) {
      case input_event::kind::press: in.Press(pointer(it->position)); break;
      case input_event::kind::release: in.Release(pointer(it->position)); break;
      case input_event::kind::move: in.Move(pointer(it->position)); break;
      case input_event::kind::key: in.KeyPress(it->key); break;
      case input_event::kind::keyup: in.KeyRelease(it->key); break;
      // These two are not input; callers get them from StepAt and EndFrame.
      case input_event::kind::step:
      case input_event::kind::end: break;
    }
  }
}

std::optional<double> input_script::StepAt(int64_t frame) const {
  auto first = std::lower_bound(events_.begin(), events_.end(), frame,
                                [](const input_event& e, int64_t f) { return e.frame < f; });
  // If a frame has several step lines, the first in file order wins.
  for (auto it = first; it != events_.end() && it->frame == frame; ++it)
    if (it->type == input_event::kind::step) return it->seconds;
  return std::nullopt;
}

std::optional<int64_t> input_script::EndFrame() const {
  // Searching from the back gives the latest end: with ends at frames 10 and 20 the result is 20.
  for (auto it = events_.rbegin(); it != events_.rend(); ++it)
    if (it->type == input_event::kind::end) return it->frame;
  return std::nullopt;
}

bool input_recorder::Open(const std::filesystem::path& file, input_screen screen, const input_run& run,
                          std::string* error) {
  // Closing first writes a move still pending into the old file, turned over with the old screen
  // height, so it must come before screen_ is replaced.
  Close();
  out_.open(file, std::ios::binary | std::ios::trunc);
  if (!out_) {
    if (error) *error = file.string() + ": cannot create the input recording";
    return false;
  }
  screen_ = screen;
  warnedResize_ = false;
  out_ << kHeaderMark << ' ' << screen.width << 'x' << screen.height << " y-down\n"
       << "# <frame> press|release|move <x> <y> (pixels from the top left) / <frame> key|keyup <name>\n";
  // Tests whether a seed is present, not its value, so a seed of 0 is recorded too.
  if (run.seed) out_ << "# seed " << *run.seed << '\n';
  if (!run.scene.empty()) out_ << "# scene " << run.scene << '\n';
  if (!run.clock.empty()) out_ << "# clock " << run.clock << '\n';
  if (run.fps) out_ << "# fps " << Number(*run.fps) << '\n';
  if (!run.save.empty()) out_ << "# save " << run.save << '\n';
  frame_ = 0;
  pendingMove_.reset();
  wroteThisFrame_ = false;
  return true;
}

void input_recorder::Close() {
  if (!out_.is_open()) return;
  // Must run before the stream closes, since Write drops events once it is closed.
  WritePendingMove();
  out_.close();
}

void input_recorder::SetScreen(input_screen screen) {
  if (screen == screen_) return;
  screen_ = screen;
  // The note is written once per recording; later resizes still change the height used for points.
  if (out_.is_open() && !warnedResize_)
    out_ << "# from frame " << frame_ << " the screen is " << screen.width << 'x' << screen.height
         << ": this record replays exactly only at the size of its first line\n";
  warnedResize_ = true;
}

void input_recorder::BeginFrame(int64_t frame) {
  // The held move belongs to the frame that is ending, so it is written before frame_ changes, and
  // before the flush so that it is included.
  WritePendingMove();
  // Flush once per frame with events, so a crash loses at most the frame in progress.
  if (wroteThisFrame_ && out_.is_open()) out_.flush();
  wroteThisFrame_ = false;
  frame_ = frame;
}

void input_recorder::Press(vec2 position) {
  // A press carries its own position, so an earlier move in the frame is dropped. A move after the
  // press is held again and lands behind it in the file.
  pendingMove_.reset();
  Write({frame_, input_event::kind::press, ToScript(position), {}});
}

void input_recorder::Release(vec2 position) {
  pendingMove_.reset();
  Write({frame_, input_event::kind::release, ToScript(position), {}});
}

void input_recorder::Move(vec2 position) { pendingMove_ = position; }

void input_recorder::KeyPress(const std::string& name) {
  Write({frame_, input_event::kind::key, {}, input::NormalizeKeyName(name)});
}

void input_recorder::KeyRelease(const std::string& name) {
  Write({frame_, input_event::kind::keyup, {}, input::NormalizeKeyName(name)});
}

void input_recorder::Step(double seconds) {
  input_event e{frame_, input_event::kind::step, {}, {}};
  // The field is set by name because the initializer above stops at the key.
  e.seconds = seconds;
  Write(e);
}

void input_recorder::End(int64_t frame) {
  if (!out_.is_open()) return;
  WritePendingMove();
  // The end line carries the frame passed in, while the held move before it keeps the recorder's
  // current frame.
  Write({frame, input_event::kind::end, {}, {}});
  out_.close();
}

void input_recorder::WritePendingMove() {
  if (!pendingMove_) return;
  Write({frame_, input_event::kind::move, ToScript(*pendingMove_), {}});
  pendingMove_.reset();
}

void input_recorder::Write(const input_event& e) {
  if (!out_.is_open()) return;
  // An empty name would read back as a missing key name, a '#' would cut the name short, and a
  // line break would split the event in two.
  if (e.type == input_event::kind::key || e.type == input_event::kind::keyup) {
    // A name the format cannot carry would spoil the whole file on replay.
    if (e.key.empty() || e.key.find_first_of("#\n\r") != std::string::npos) return;
  }
  out_ << Format(e) << '\n';
  wroteThisFrame_ = true;
}

std::string input_recorder::Format(const input_event& e) {
  // The shortest exact form reads back as the same double, which lets a recorded point replay
  // unchanged.
  auto number = Number;
  std::string line = std::to_string(e.frame) + ' ';
  switch (e.type) {
    case input_event::kind::press: return line + "press " + number(e.position.x) + ' ' + number(e.position.y);
    case input_event::kind::release: return line + "release " + number(e.position.x) + ' ' + number(e.position.y);
    case input_event::kind::move: return line + "move " + number(e.position.x) + ' ' + number(e.position.y);
    case input_event::kind::key: return line + "key " + e.key;
    case input_event::kind::keyup: return line + "keyup " + e.key;
    case input_event::kind::step: return line + "step " + number(e.seconds);
    case input_event::kind::end: return line + "end";
  }
  return line;
}
