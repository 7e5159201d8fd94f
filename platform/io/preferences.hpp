#pragma once
#include <filesystem>
#include <string>

#include "platform/io/save_file.hpp"

// The save record: integers and strings by key. The game writes about a hundred keys every frame,
// so writes only touch memory; the file is rewritten shortly after a real change (Tick) and when
// the engine asks (Flush). Saving replaces save.json atomically and keeps the previous good copy
// as save.json.bak, which is loaded when save.json is damaged.
class preferences {
 public:
  preferences() = default;
  ~preferences();  // saves unsaved changes, so a forgotten Flush loses nothing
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
  // Real (unscaled) seconds since the last call; saves once changes are 0.5 s old.
  void Tick(double realSeconds);
  // Saves now if anything is unsaved. Returns false if the write failed (it is retried later).
  bool Flush();

  bool dirty() const { return dirty_; }
  const std::filesystem::path& folder() const { return folder_; }

  // $XDG_DATA_HOME/zantelo, else ~/.local/share/zantelo; empty if no home can be found.
  static std::filesystem::path DefaultFolder();

  static constexpr double kSaveDelay = 0.5;
  // After a failed write, wait this long before the next automatic attempt.
  static constexpr double kRetryDelay = 5.0;

 private:
  void MarkDirty();
  bool Save();

  preference_map values_;
  std::filesystem::path folder_;
  bool opened_ = false;
  bool dirty_ = false;
  double unsavedSeconds_ = 0;  // real time since the first unsaved change
  double retryWait_ = 0;       // real time left before retrying a failed write
  bool failing_ = false;       // the last write failed and was reported
  bool mainIsGood_ = false;    // save.json holds a good copy worth keeping as the backup
};
