#include "platform/io/preferences.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>

#include "platform/core/log.hpp"

namespace {

void Warn(const std::string& text) { LogLine(text); }

}  // namespace

preferences::~preferences() {
  if (!Flush()) Warn("progress of this session was not saved: " + failure_);
}

int preferences::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* i = std::get_if<int>(&it->second);
  return i ? *i : fallback;
}

void preferences::SetInt(const std::string& key, int value) {
  auto [it, added] = values_.try_emplace(key, value);
  if (added) {
    MarkDirty();
    return;
  }
  if (const int* i = std::get_if<int>(&it->second); i && *i == value) return;
  it->second = value;
  MarkDirty();
}

std::string preferences::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* s = std::get_if<std::string>(&it->second);
  return s ? *s : fallback;
}

void preferences::SetString(const std::string& key, const std::string& value) {
  auto [it, added] = values_.try_emplace(key, value);
  if (added) {
    MarkDirty();
    return;
  }
  if (const std::string* s = std::get_if<std::string>(&it->second); s && *s == value) return;
  it->second = value;
  MarkDirty();
}

bool preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) MarkDirty();
}

void preferences::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  MarkDirty();
}

void preferences::MarkDirty() { ++changes_; }

void preferences::Open(const std::filesystem::path& folder) {
  writer_.WaitIdle();
  lock_.Release();
  lockedOut_ = false;
  folder_ = folder;
  opened_ = true;
  values_.clear();
  changes_ = submitted_ = saved_ = 0;
  sinceHandOver_ = kHandOverDelay;
  lastHandOver_ = {};
  retryWait_ = 0;
  failing_ = false;
  heldBack_ = false;
  backupWarned_ = false;
  failure_.clear();
  writer_.Reset(folder, false);

  if (folder.empty()) {
    Warn("no data folder found; progress will not be saved");
    opened_ = false;
    return;
  }
  std::string error;
  if (!save_file::EnsureFolder(folder, &error)) {
    Warn(error + "; progress will not be saved until it can be created");
    failing_ = true;  // already reported
    failure_ = error;
    return;  // nothing to read where no folder can be
  }
  // One game per data folder: two writers would each replace the other's progress.
  if (!lock_.Acquire(folder / kLockFile, &error)) {
    if (error.empty()) {
      lockedOut_ = true;
      opened_ = false;  // reads the record, never writes it
    } else {
      Warn("cannot lock " + (folder / kLockFile).string() + ": " + error + "; saving anyway");
    }
  }
  if (!lockedOut_) save_file::RemoveStaleTemporaries(folder);

  const auto main = folder / save_file::kMain;
  const auto backup = folder / save_file::kBackup;
  using save_file::read_result;
  std::string mainWhy, backupWhy;
  const auto mainResult = Load(main, values_, mainWhy);
  if (mainResult == read_result::ok) {
    writer_.Reset(folder, true);
    return;
  }
  const auto backupResult = Load(backup, values_, backupWhy);
  if (mainResult == read_result::missing && backupResult == read_result::missing) return;  // first run

  // A file this run cannot read may still hold the player's progress: nothing is moved, and the
  // session saves nothing, since its first save would make a fresh record the one that loads.
  if (mainResult == read_result::unreadable ||
      (backupResult == read_result::unreadable && mainResult != read_result::ok)) {
    const bool mainUnreadable = mainResult == read_result::unreadable;
    const std::string closed = mainUnreadable ? main.string() + " " + mainWhy : backup.string() + " " + backupWhy;
    std::string line = closed + "; the save files are left as they are";
    if (backupResult == read_result::ok) line += ", the previous copy " + backup.filename().string() + " is played";
    else values_.clear();
    HoldBack(closed);
    Warn(line + " and this session saves nothing");
    return;
  }

  // Files that cannot be trusted are moved aside, never overwritten: the player may rescue them,
  // and a later save cannot turn one into the backup.
  auto keep = [this](const std::filesystem::path& file) -> std::string {
    if (lockedOut_) return "";  // the other copy's to deal with
    std::string error;
    const auto kept = save_file::KeepDamaged(file, &error);
    if (kept.empty()) return " (it could not be kept aside: " + error + ")";
    return " (kept as " + kept.filename().string() + ")";
  };
  std::string line;
  if (mainResult == read_result::missing) line = main.string() + " is missing";
  else line = main.string() + " " + mainWhy + keep(main);

  if (backupResult == read_result::ok) {
    Warn(line + "; loaded the previous copy " + backup.string());
    // Write save.json again soon, without letting the damaged file replace the good backup.
    if (!lockedOut_) MarkDirty();
    return;
  }
  values_.clear();
  if (backupResult == read_result::damaged)
    line += "; the previous copy " + backup.filename().string() + " " + backupWhy + keep(backup);
  else line += " and no previous copy exists";
  Warn(line + "; starting with an empty save");
}

void preferences::HoldBack(const std::string& why) {
  opened_ = false;
  heldBack_ = true;
  failing_ = true;  // already reported
  failure_ = why;
}

save_file::read_result preferences::Load(const std::filesystem::path& file, preference_map& out,
                                         std::string& why) const {
  std::vector<std::string> mistyped;
  const auto result = save_file::Read(file, out, &why, &mistyped);
  if (result != save_file::read_result::ok || !check_) return result;
  std::string problem;
  if (check_(out, mistyped, problem)) {
    if (!problem.empty()) Warn(file.string() + " " + problem);  // a note, not damage
    return result;
  }
  out.clear();
  why = "is damaged (" + problem + ")";
  return save_file::read_result::damaged;
}

void preferences::SetRecordCheck(record_check check) { check_ = check; }

void preferences::Tick(double realSeconds) {
  if (!opened_) return;
  Collect();
  if (!(realSeconds > 0)) return;  // also skips NaN
  sinceHandOver_ += realSeconds;
  if (changes_ == submitted_) return;
  if (retryWait_ > 0) {
    retryWait_ -= realSeconds;
    if (retryWait_ > 0) return;
  }
  // A tiny tolerance so that frame times summing to the gap count as the gap. The clock counts
  // too: frame times can fall behind it (a starved headless run steps a fixed time).
  const std::chrono::duration<double> real = std::chrono::steady_clock::now() - lastHandOver_;
  if (sinceHandOver_ + 1e-9 >= kHandOverDelay || real.count() >= kHandOverDelay) Submit();
}

void preferences::SaveNow() {
  if (!opened_) return;
  Collect();
  if (changes_ != submitted_) Submit();
}

bool preferences::Flush() {
  if (!opened_) return !(heldBack_ && dirty());
  Collect();
  if (changes_ != submitted_) Submit();
  if (submitted_ != saved_) {
    writer_.WaitIdle();
    Collect();
  }
  return !dirty();
}

void preferences::WaitForWriter() {
  writer_.WaitIdle();
  Collect();
}

void preferences::Submit() {
  // The copy is the only work on the main thread; a record is a few hundred small entries.
  writer_.Submit(values_, changes_);
  submitted_ = changes_;
  sinceHandOver_ = 0;
  lastHandOver_ = std::chrono::steady_clock::now();
}

void preferences::Collect() {
  auto r = writer_.TakeResult();
  if (!r) return;
  if (r->ok) {
    if (r->generation > saved_) saved_ = r->generation;
    // Said once a session: every save after it meets the same thing in the way.
    if (!r->warning.empty() && !backupWarned_) Warn(r->warning);
    backupWarned_ = backupWarned_ || !r->warning.empty();
    if (failing_) Warn("preferences saved again to " + folder_.string());
    failing_ = false;
    failure_.clear();
    retryWait_ = 0;
    return;
  }
  // Report once per run of failures; the frame loop would otherwise log every few seconds.
  if (!failing_) Warn("could not save preferences: " + r->error + "; will retry");
  failing_ = true;
  failure_ = r->error;
  retryWait_ = kRetryDelay;
  // What was handed over is not on disk: hand it over again after the wait.
  submitted_ = saved_;
}

std::filesystem::path preferences::DefaultFolder() {
  // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
    return std::filesystem::path(xdg) / "zantelo";
  std::filesystem::path home;
  if (const char* h = std::getenv("HOME"); h && h[0] != '\0') {
    home = h;
  } else {
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] != '\0')
      home = found->pw_dir;
  }
  if (home.empty()) return {};
  return home / ".local" / "share" / "zantelo";
}
