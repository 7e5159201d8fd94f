#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/io/save_file.hpp"

// Writes save records off the main thread. The main thread hands over a snapshot of the record;
// the writer serialises it, writes a temporary file, syncs it, renames it over save.json and syncs
// the folder. Only the newest snapshot waiting is written (an older one would be replaced at once
// anyway), one write at a time and in order, so every file on disk is a whole record.
class save_writer {
 public:
  struct result {
    uint64_t generation = 0;  // of the snapshot that was written (or failed)
    bool ok = false;
    std::string error;
    std::string warning;  // saved, but the backup was not refreshed (and why)
  };

  save_writer() = default;
  ~save_writer();  // finishes the write in progress and the one waiting
  save_writer(const save_writer&) = delete;
  save_writer& operator=(const save_writer&) = delete;

  // Where records go, and whether the current save.json is a good copy worth keeping as the
  // backup. Waits for writes to the old folder first.
  void Reset(const std::filesystem::path& folder, bool mainIsGood);
  // Queues a snapshot (replacing one still waiting) and returns at once.
  void Submit(preference_map snapshot, uint64_t generation);
  // Blocks until nothing is waiting or being written.
  void WaitIdle();
  // The outcome of the newest write finished since the last call, if any.
  std::optional<result> TakeResult();
  // Tests: runs on the writer thread before each write (to hold a write in progress).
  void SetBeforeWrite(std::function<void()> hook);

 private:
  void Run();
  // Writes the waiting snapshot; `lock` holds mutex_ and is held again on return.
  void WriteWaiting(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_;  // work or stop for the writer
  std::condition_variable idle_;  // the writer finished something
  std::thread thread_;
  std::filesystem::path folder_;
  bool mainIsGood_ = false;  // touched by the writer only while it holds a job
  std::optional<preference_map> pending_;
  uint64_t pendingGeneration_ = 0;
  bool busy_ = false;
  bool stop_ = false;
  std::optional<result> result_;
  std::function<void()> beforeWrite_;
};
