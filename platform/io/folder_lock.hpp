#pragma once
#include <filesystem>
#include <string>

// An exclusive lock on a data folder, held through a lock file for as long as this object keeps
// it (flock: released by the system when the process ends, however it ends).
class folder_lock {
 public:
  folder_lock() = default;
  ~folder_lock() { Release(); }
  folder_lock(const folder_lock&) = delete;
  folder_lock& operator=(const folder_lock&) = delete;

  // True when the lock is ours. False with an empty `error` when another process holds it;
  // false with `error` set when the lock file cannot be used at all.
  bool Acquire(const std::filesystem::path& lockFile, std::string* error);
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};
