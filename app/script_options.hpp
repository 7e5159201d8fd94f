#pragma once
#include <filesystem>
#include <string>

#include "app/options.hpp"
#include "platform/io/input_script.hpp"

// The input script of a run and what it brings to the options, and the facts a record of the run
// begins with.
class run_script {
 public:
  ~run_script();

  // Loads --input and lets it set the run. Its first line sets the screen: the script's size when
  // none was given, an error naming both when another was (a swipe's length in pixels is what the
  // game reads, so a script does not scale). A record's facts set the seed, the first scene, the
  // clock, the fixed step and the number of frames the same way (given otherwise: an error), and
  // its save is laid in a fresh data folder: a temporary one, removed at the end, unless
  // --data-dir names one without a save. An older script without the first line is taken as it
  // is, with one warning in the log. False with `error` filled on a bad file or a conflict.
  bool Load(app_options& o, std::string& error);

  // For --record: fixes what a replay must repeat (a seed and a clock when none was given) and
  // returns the facts for the record's header; a save already in the data folder is copied beside
  // the record. `fixedStep`: the run steps by 1 / fps (headless) rather than by measured frames.
  bool PrepareRecord(app_options& o, bool fixedStep, input_run& facts, std::string& error);

  const input_script& script() const { return script_; }

 private:
  input_script script_;
  std::filesystem::path temporaryData_;
};
