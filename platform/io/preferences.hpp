#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/io/folder_lock.hpp"
#include "platform/io/save_file.hpp"
#include "platform/io/save_writer.hpp"

// The save record: integers and strings by key. The game writes about a hundred keys every frame,
// so writes only touch memory; the file is rewritten shortly after a real change (Tick) and when
// the engine asks (SaveNow, Flush). Saving replaces save.json atomically and keeps the previous
// good copy as save.json.bak, which is loaded when save.json is damaged. The main thread only
// copies the record; the file is written by a background writer (save_writer), so a save never
// stalls a frame.
class preferences {
 public:
  preferences() = default;
  // Saves unsaved changes, so a forgotten Flush loses nothing; if that fails, says in one line
  // that the session's progress was not saved, and why.
  ~preferences();
  preferences(const preferences&) = delete;
  preferences& operator=(const preferences&) = delete;

  int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value);
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Loads the store kept in `folder`, creating the folder if needed. Replaces what is in memory.
  void Open(const std::filesystem::path& folder);
  // Real (unscaled) seconds since the last call; hands changes to the writer at most every
  // kHandOverDelay (at once after a quiet spell).
  void Tick(double realSeconds);
  // Hands what is unsaved to the writer now and returns at once (scene changes).
  void SaveNow();
  // Saves what is unsaved and waits for the file (pause, exit). Returns false if the write failed
  // (it is retried later), or if the session is held back from saving and something changed.
  bool Flush();
  // Waits for the writer to finish what it was given (tests, before looking at the files).
  void WaitForWriter();
  save_writer& writer() { return writer_; }

  // Something changed that is not on disk yet.
  bool dirty() const { return changes_ != saved_; }
  // Another process holds the data folder (its lock file): this store read the record but
  // never writes it.
  bool lockedOut() const { return lockedOut_; }
  // A save file could not be read (closed to this user, an I/O error, a folder in the way): it is
  // left as it is and this store writes nothing; failure() says which file and why.
  bool heldBack() const { return heldBack_; }
  static constexpr const char* kLockFile = "save.lock";
  // Why saving fails, while it does (reported once when it starts); empty when saves work.
  const std::string& failure() const { return failure_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Judges a record read from disk before it is trusted, and may clamp its values in place.
  // `mistyped` lists keys whose entries had a type the store cannot hold. A record it refuses is
  // treated as damaged: the backup is loaded and the file kept aside as save.json.damaged-<n>. A
  // record it takes with something to say (keys it filled in) leaves that in `why`, for one line.
  using record_check = bool (*)(preference_map& values, const std::vector<std::string>& mistyped, std::string& why);
  // The game's check, for every store opened afterwards (none: any well-formed file is trusted).
  static void SetRecordCheck(record_check check);

  // $XDG_DATA_HOME/zantelo, else ~/.local/share/zantelo; empty if no home can be found.
  static std::filesystem::path DefaultFolder();

  // A kill loses at most the changes of the last kSaveDelay seconds. The first change after a quiet
  // spell goes to the writer at once; later ones wait until kHandOverDelay has passed since the last
  // hand-over (a few writes a second however often the record changes), leaving kWriteAllowance
  // for a write and its two syncs on slow storage or a busy machine.
  static constexpr double kSaveDelay = 0.5;
  static constexpr double kWriteAllowance = 0.25;
  static constexpr double kHandOverDelay = kSaveDelay - kWriteAllowance;
  // After a failed write, wait this long before the next automatic attempt.
  static constexpr double kRetryDelay = 5.0;

 private:
  void MarkDirty();
  void HoldBack(const std::string& why);
  // Reads and checks one file; `why` follows the file name in a report.
  save_file::read_result Load(const std::filesystem::path& file, preference_map& out, std::string& why) const;
  void Submit();
  void Collect();  // takes in what the writer finished

  preference_map values_;
  std::filesystem::path folder_;
  bool opened_ = false;
  // Each change counts one; the writer is handed the count with the snapshot it belongs to.
  uint64_t changes_ = 0;
  uint64_t submitted_ = 0;                                // the newest count handed to the writer
  uint64_t saved_ = 0;                                    // the newest count known to be on disk
  double sinceHandOver_ = kHandOverDelay;                 // frame time since the last hand-over
  std::chrono::steady_clock::time_point lastHandOver_{};  // and its moment by the clock
  double retryWait_ = 0;                                  // real time left before retrying a failed write
  bool failing_ = false;                                  // the last write failed and was reported
  std::string failure_;                                   // and why
  folder_lock lock_;
  bool lockedOut_ = false;
  bool heldBack_ = false;
  bool backupWarned_ = false;  // the backup could not be refreshed, and that was said
  save_writer writer_;         // last: it finishes its writes before the rest goes away
  inline static record_check check_ = nullptr;
};
