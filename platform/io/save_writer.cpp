#include "platform/io/save_writer.hpp"

#include <utility>

#include "platform/core/threads.hpp"

save_writer::~save_writer() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void save_writer::Reset(const std::filesystem::path& folder, bool mainIsGood) {
  WaitIdle();
  std::lock_guard lock(mutex_);
  folder_ = folder;
  mainIsGood_ = mainIsGood;
  result_.reset();
}

void save_writer::Submit(preference_map snapshot, uint64_t generation) {
  if (!kCanStartThreads) {
    // No writer thread to hand it to: write it now, with the same outcome reported.
    std::unique_lock lock(mutex_);
    pending_ = std::move(snapshot);
    pendingGeneration_ = generation;
    WriteWaiting(lock);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    pending_ = std::move(snapshot);
    pendingGeneration_ = generation;
    // Started on first use: stores that never save (tests, no data folder) cost no thread.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void save_writer::SetBeforeWrite(std::function<void()> hook) {
  std::lock_guard lock(mutex_);
  beforeWrite_ = std::move(hook);
}

void save_writer::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !pending_ && !busy_; });
}

std::optional<save_writer::result> save_writer::TakeResult() {
  std::lock_guard lock(mutex_);
  return std::exchange(result_, std::nullopt);
}

void save_writer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || pending_; });
    // A stop still writes what is waiting: it is the final save of the session.
    if (!pending_) return;
    WriteWaiting(lock);
  }
}

void save_writer::WriteWaiting(std::unique_lock<std::mutex>& lock) {
  preference_map values = std::move(*pending_);
  pending_.reset();
  const uint64_t generation = pendingGeneration_;
  const std::filesystem::path folder = folder_;
  const bool keepBackup = mainIsGood_;
  const auto hook = beforeWrite_;
  busy_ = true;
  lock.unlock();

  if (hook) hook();
  result r{generation, false, {}};
  r.ok = save_file::Replace(folder, save_file::Serialize(values), keepBackup, &r.error, &r.warning);

  lock.lock();
  if (r.ok) mainIsGood_ = true;
  busy_ = false;
  result_ = std::move(r);
  idle_.notify_all();
}
