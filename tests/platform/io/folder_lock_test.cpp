// One game per data folder: a second process on the folder reads the save but never writes it,
// and the folder is free again the moment the first one ends, however it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/io/preferences.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

class FolderLock : public testing::Test {
 protected:
  void SetUp() override {
    folder = TestTempFolder("lock");
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A child process that opens the store and saves a changing record until it is killed.
  pid_t StartSavingChild(int start) {
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ready[0]);
      preferences p;
      p.Open(folder);
      if (p.lockedOut()) ::_exit(3);
      p.SetInt("n", start);
      p.Flush();
      (void)!::write(ready[1], "r", 1);
      for (int n = start;; ++n) {
        p.SetInt("n", n);
        p.Tick(0.5);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
      }
    }
    ::close(ready[1]);
    char c = 0;
    EXPECT_EQ(::read(ready[0], &c, 1), 1);  // the child holds the folder and has saved
    ::close(ready[0]);
    return child;
  }
  void Kill(pid_t child) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }

  fs::path folder;
};

TEST_F(FolderLock, ASecondProcessReadsButNeverWritesAndTheFolderIsFreeOnceTheFirstEnds) {
  const pid_t child = StartSavingChild(1000);
  {
    preferences second;
    second.Open(folder);
    EXPECT_TRUE(second.lockedOut());
    EXPECT_GE(second.GetInt("n"), 1000);  // it reads the record
    second.SetInt("n", -5);
    EXPECT_TRUE(second.Flush());  // nothing of its own to write
    second.Tick(1);
  }
  Kill(child);
  preferences after;
  after.Open(folder);
  EXPECT_FALSE(after.lockedOut());  // killed, not closed: the lock went with the process
  EXPECT_GE(after.GetInt("n"), 1000);
  after.SetInt("n", 7);
  ASSERT_TRUE(after.Flush());
  preference_map values;
  ASSERT_EQ(save_file::Read(folder / "save.json", values), save_file::read_result::ok);
  EXPECT_EQ(std::get<int>(values["n"]), 7);
}

TEST_F(FolderLock, TwoCopiesSavingAtOnceNeverLeaveTheFolderWithoutASave) {
  const pid_t first = StartSavingChild(0);
  // The second copy starts while the first saves; it must never make save.json go missing.
  const pid_t second = ::fork();
  if (second == 0) {
    preferences p;
    p.Open(folder);
    for (int n = 0; n < 4000; ++n) {
      p.SetInt("n", -n);
      p.Tick(0.5);
    }
    ::_exit(p.lockedOut() ? 0 : 4);
  }
  int missing = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
  while (std::chrono::steady_clock::now() < until) {
    if (!fs::exists(folder / "save.json")) ++missing;
  }
  int status = 0;
  ::waitpid(second, &status, 0);
  Kill(first);
  EXPECT_EQ(missing, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the second copy was not locked out";
  preference_map values;
  ASSERT_EQ(save_file::Read(folder / "save.json", values), save_file::read_result::ok);
  EXPECT_GE(std::get<int>(values["n"]), 0);  // only the first copy's records
}

TEST_F(FolderLock, TemporariesOfKilledRunsAreClearedByTheNextHolder) {
  fs::create_directories(folder);
  std::ofstream(folder / "save.json.tmp-99999") << "{\"version\":1,";
  std::ofstream(folder / "save.json.tmp") << "{";
  preferences p;
  p.Open(folder);
  EXPECT_FALSE(fs::exists(folder / "save.json.tmp-99999"));
  EXPECT_FALSE(fs::exists(folder / "save.json.tmp"));
}

}  // namespace
