// The background writer: the frame never waits for the disk, and a kill at any moment leaves a
// save that loads.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <random>
#include <thread>

#include "platform/io/preferences.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

struct temp_folder {
  explicit temp_folder(const std::string& tag) : folder(TestTempFolder(tag)) { fs::remove_all(folder); }
  ~temp_folder() { fs::remove_all(folder); }
  const fs::path& path() const { return folder; }
  fs::path folder;
};

TEST(SaveWriter, TheFrameGoesOnWhileAWriteIsHeldAndOnlyTheNewestRecordWaits) {
  temp_folder dir("save-writer-held");
  preferences p;
  p.Open(dir.path());
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<void> entered;
  std::atomic<int> writes = 0;
  p.writer().SetBeforeWrite([&] {
    if (++writes == 1) entered.set_value();
    released.wait();
  });

  p.SetInt("n", 1);
  p.Tick(0.5);  // handed over; the writer now blocks inside its write
  entered.get_future().wait();
  for (int frame = 2; frame <= 100; ++frame) {  // frames keep running and changing the record
    p.SetInt("n", frame);
    p.Tick(0.5);
  }
  EXPECT_TRUE(p.dirty());
  EXPECT_FALSE(fs::exists(dir.path() / "save.json"));
  release.set_value();
  p.WaitForWriter();
  EXPECT_FALSE(p.dirty());
  // The first write and then only the newest snapshot, not one per frame.
  EXPECT_EQ(writes.load(), 2);
  preferences q;
  q.Open(dir.path());
  EXPECT_EQ(q.GetInt("n"), 100);
}

TEST(SaveWriter, FlushWaitsForTheFileAndTheDestructorWritesTheLastChange) {
  temp_folder dir("save-writer-flush");
  {
    preferences p;
    p.Open(dir.path());
    p.SetInt("n", 1);
    EXPECT_TRUE(p.Flush());
    EXPECT_TRUE(fs::exists(dir.path() / "save.json"));
    p.SetInt("n", 2);
    p.SaveNow();  // a scene change: handed over, not waited for
    p.SetInt("n", 3);
  }
  preferences q;
  q.Open(dir.path());
  EXPECT_EQ(q.GetInt("n"), 3);
}

// A child process saves a changing record as the game does (a change every frame); it is killed
// at random moments. Every kill must leave a save that loads: the file it had or the new one.
TEST(SaveWriter, KillsAtRandomMomentsAlwaysLeaveALoadableSave) {
  temp_folder dir("save-writer-kills");
  std::mt19937 random(17);
  int loaded = 0;
  for (int round = 0; round < 40; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      preferences p;
      p.Open(dir.path());
      for (int frame = p.GetInt("n");; ++frame) {
        p.SetInt("n", frame);
        p.SetString("pad", std::string(static_cast<size_t>(frame % 5000), 'x'));
        p.Tick(0.1);  // a save every five frames keeps the writer always busy
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + random() % 40));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    preference_map values;
    const auto result = save_file::Read(dir.path() / "save.json", values);
    if (result == save_file::read_result::missing) {
      EXPECT_FALSE(fs::exists(dir.path() / "save.json.bak")) << "round " << round;  // not one save yet
      continue;
    }
    ASSERT_EQ(result, save_file::read_result::ok) << "round " << round;
    ++loaded;
  }
  EXPECT_GT(loaded, 30);
}

}  // namespace
