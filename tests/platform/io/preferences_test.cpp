#include "platform/io/preferences.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <map>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <memory>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << text;
}

// Counts the lines written to stderr while `f` runs and checks each carries the game's prefix.
template <class F>
int WarningLines(F&& f) {
  testing::internal::CaptureStderr();
  f();
  std::string text = testing::internal::GetCapturedStderr();
  int lines = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line); ++lines) EXPECT_EQ(line.rfind("zantelo: ", 0), 0u) << line;
  return lines;
}

class PreferencesTest : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("zantelo-io-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(folder, fs::perms::owner_all, ec);
    fs::remove_all(folder, ec);
  }
  fs::path main() const { return folder / "save.json"; }
  fs::path backup() const { return folder / "save.json.bak"; }
  fs::path temporary() const { return save_file::TemporaryFile(folder); }

  // Opens a fresh store on the folder and returns the value of "n" (-1 if absent).
  int LoadedN() const {
    preferences p;
    p.Open(folder);
    return p.GetInt("n", -1);
  }
  // Writes one good save per value, so save.json holds the last and save.json.bak the one before.
  void SaveGenerations(std::initializer_list<int> values) {
    preferences p;
    p.Open(folder);
    for (int v : values) {
      p.SetInt("n", v);
      ASSERT_TRUE(p.Flush());
    }
  }

  fs::path folder;
};

TEST_F(PreferencesTest, RoundTripKeepsIntsAndStrings) {
  {
    preferences p;
    p.Open(folder);
    p.SetInt("lives", 5);
    p.SetInt("min", INT_MIN);
    p.SetInt("max", INT_MAX);
    p.SetInt("zero", 0);
    p.SetString("saveCreated", "true");
    p.SetString("empty", "");
    p.SetString("odd", "quote\" back\\slash\nnewline é ✓");
    p.SetString("powerup0", "loot_magnet");
    p.SetInt("powerup0", 3);  // one key holds one value: the int replaces the string
    EXPECT_TRUE(p.Flush());
    EXPECT_FALSE(p.dirty());
  }
  preferences q;
  q.Open(folder);
  EXPECT_EQ(q.GetInt("lives"), 5);
  EXPECT_EQ(q.GetInt("min"), INT_MIN);
  EXPECT_EQ(q.GetInt("max"), INT_MAX);
  EXPECT_TRUE(q.HasKey("zero"));
  EXPECT_EQ(q.GetString("saveCreated"), "true");
  EXPECT_TRUE(q.HasKey("empty"));
  EXPECT_EQ(q.GetString("odd"), "quote\" back\\slash\nnewline é ✓");
  EXPECT_EQ(q.GetInt("powerup0"), 3);
  EXPECT_EQ(q.GetString("powerup0", "none"), "none");
  EXPECT_FALSE(q.dirty());

  auto json = nlohmann::json::parse(ReadText(main()));
  EXPECT_EQ(json["version"], 1);
  EXPECT_EQ(json["ints"]["lives"], 5);
  EXPECT_EQ(json["strings"]["saveCreated"], "true");
}

TEST_F(PreferencesTest, MissingKeysReadZeroAndEmptyAndDeletionsPersist) {
  auto p_ = std::make_unique<preferences>();  // closed before the next store takes the folder
  preferences& p = *p_;
  p.Open(folder);
  EXPECT_EQ(p.GetInt("wasMidGame"), 0);
  EXPECT_EQ(p.GetString("powerup1"), "");
  EXPECT_EQ(p.GetInt("wasMidGame", 7), 7);
  EXPECT_EQ(p.GetString("powerup1", "x"), "x");
  p.SetString("s", "text");
  EXPECT_EQ(p.GetInt("s"), 0);  // a string is not an int
  p.SetInt("a", 1);
  p.SetInt("b", 2);
  p.DeleteKey("a");
  EXPECT_FALSE(p.HasKey("a"));
  ASSERT_TRUE(p.Flush());
  p_.reset();
  {
    preferences q;
    q.Open(folder);
    EXPECT_FALSE(q.HasKey("a"));
    EXPECT_EQ(q.GetInt("b"), 2);
    q.DeleteAll();
    EXPECT_FALSE(q.HasKey("b"));
    EXPECT_TRUE(q.dirty());
  }  // the destructor saves the deletion
  preferences r;
  r.Open(folder);
  EXPECT_FALSE(r.HasKey("b"));
  EXPECT_FALSE(r.HasKey("s"));
}

TEST_F(PreferencesTest, SavesInTimeForAKillToLoseAtMostHalfASecondAndOnlyWhenSomethingChanged) {
  preferences p;
  p.Open(folder);
  // The first change after a quiet spell goes to the writer at once.
  p.SetInt("lives", 5);
  p.Tick(0.01);
  p.WaitForWriter();
  ASSERT_TRUE(fs::exists(main()));
  fs::remove(main());
  fs::remove(backup());
  // Later ones wait for the gap since that hand-over; a still later change does not postpone it.
  p.SetInt("cash", 100);
  p.Tick(0.1);
  p.SetInt("cash", 101);
  p.Tick(0.1);
  p.WaitForWriter();
  EXPECT_FALSE(fs::exists(main()));
  // Frame times that add up to exactly the gap: 0.25 s, leaving 0.25 s for the write.
  for (int i = 0; i < 5; ++i) p.Tick(0.01);
  p.WaitForWriter();
  ASSERT_TRUE(fs::exists(main()));
  EXPECT_FALSE(p.dirty());

  // The game rewrites the whole record every frame; unchanged values must not touch the disk.
  fs::remove(main());
  fs::remove(backup());
  for (int frame = 0; frame < 120; ++frame) {
    p.SetInt("lives", 5);
    p.SetInt("cash", 101);
    p.Tick(1.0 / 60);
  }
  p.WaitForWriter();
  EXPECT_FALSE(p.dirty());
  EXPECT_TRUE(p.Flush());
  EXPECT_FALSE(fs::exists(main()));

  // After two quiet seconds a change is saved on the next frame.
  p.SetInt("cash", 102);
  p.Tick(1.0 / 60);
  p.WaitForWriter();
  EXPECT_TRUE(fs::exists(main()));
  EXPECT_EQ(LoadedN(), -1);
  preferences q;
  q.Open(folder);
  EXPECT_EQ(q.GetInt("cash"), 102);
}

TEST_F(PreferencesTest, ReplacementKeepsThePreviousGoodCopyAndNoTemporaryFile) {
  preferences p;
  p.Open(folder);
  for (int n = 1; n <= 4; ++n) {
    p.SetInt("n", n);
    ASSERT_TRUE(p.Flush());
    EXPECT_EQ(LoadedN(), n);
    EXPECT_FALSE(fs::exists(temporary()));
    if (n > 1) {
      preference_map previous;
      ASSERT_EQ(save_file::Read(backup(), previous), save_file::read_result::ok);
      EXPECT_EQ(std::get<int>(previous["n"]), n - 1);
    }
  }
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(PreferencesTest, LeftoversOfAnInterruptedSaveStillLoadTheGoodCopy) {
  SaveGenerations({1, 2});
  // Killed while writing the temporary file: it is ignored and replaced by the next save.
  WriteText(temporary(), "{\"version\":1,\"ints\":{\"n\":");
  EXPECT_EQ(LoadedN(), 2);
  // Killed after save.json moved to the backup but before the new file took its place.
  fs::rename(main(), backup());
  int n = 0;
  EXPECT_EQ(WarningLines([&] { n = LoadedN(); }), 1);
  EXPECT_EQ(n, 2);
  {
    preferences p;
    p.Open(folder);
    p.SetInt("n", 3);
    ASSERT_TRUE(p.Flush());
  }
  EXPECT_FALSE(fs::exists(temporary()));
  EXPECT_EQ(LoadedN(), 3);
}

TEST_F(PreferencesTest, AFileCutOffHalfWayLoadsThePreviousGoodCopy) {
  SaveGenerations({1, 2});
  std::string text = ReadText(main());
  WriteText(main(), text.substr(0, text.size() / 2));

  preferences p;
  EXPECT_EQ(WarningLines([&] { p.Open(folder); }), 1);
  EXPECT_EQ(p.GetInt("n"), 1);
  // The store repairs save.json without letting the damaged file replace the good backup.
  EXPECT_TRUE(p.dirty());
  ASSERT_TRUE(p.Flush());
  EXPECT_EQ(LoadedN(), 1);
  fs::remove(main());
  EXPECT_EQ(WarningLines([&] { EXPECT_EQ(LoadedN(), 1); }), 1);
}

TEST_F(PreferencesTest, DamagedFilesWithoutAGoodCopyStartEmptyWithOneWarning) {
  std::mt19937 random(1234);
  std::vector<std::string> damaged = {"",
                                      "null",
                                      "[1,2,3]",
                                      "\"text\"",
                                      "{",
                                      "{\"version\":1,\"ints\":[1]}",
                                      "{\"version\":1,\"strings\":5}",
                                      "{\"ints\":{\"n\":1}}",
                                      "{\"version\":\"1\"}",
                                      "{\"version\":2,\"ints\":{\"n\":1}}",
                                      std::string(100000, '[') + std::string(100000, ']'),
                                      "{\"version\":1,\"ints\":{\"n\":1}}\x01",
                                      "{\"version\":1,\"strings\":{\"s\":\"\xff\"}}"};
  for (size_t size : {1u, 17u, 4096u, 100000u}) {
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    damaged.push_back(bytes);
  }
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteText(main(), damaged[i]);
    WriteText(backup(), damaged[(i + 1) % damaged.size()]);
    preferences p;
    EXPECT_EQ(WarningLines([&] { p.Open(folder); }), 1);
    EXPECT_FALSE(p.HasKey("n"));
    EXPECT_EQ(p.GetInt("n"), 0);
    p.SetInt("n", 9);
    EXPECT_TRUE(p.Flush());
    EXPECT_EQ(LoadedN(), 9);
  }
}

// Every name in the folder with what it is: the text of a file, "<folder>", "<other>".
std::map<std::string, std::string> FolderContents(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == preferences::kLockFile) continue;
    if (entry.is_symlink()) out[name] = "<link>";
    else if (entry.is_directory()) out[name] = "<folder>";
    else if (entry.is_regular_file()) out[name] = ReadText(entry.path());
    else out[name] = "<other>";
  }
  return out;
}

TEST_F(PreferencesTest, ASaveFileThatCannotBeReadIsLeftAsItIsAndNothingIsSavedOverIt) {
  using maker = std::function<void(const fs::path&)>;
  const maker folderInTheWay = [](const fs::path& p) { fs::create_directories(p / "inside"); };
  const maker pipe = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
  // Reading /proc/self/mem at offset 0 fails with EIO: a real read error without a broken disk.
  const maker readError = [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); };
  const maker good = [](const fs::path& p) { WriteText(p, R"({"version":1,"ints":{"n":4},"strings":{}})"); };
  const maker damaged = [](const fs::path& p) { WriteText(p, "{\"version\":1,\"ints\":{\"n\":"); };
  struct closed_case {
    const char* name;
    maker main, backup;  // null: absent
    int played;          // "n" of the session, -1 for none
    const char* reason;
  };
  const closed_case cases[] = {
      {"a folder in place of save.json, good backup", folderInTheWay, good, 4, "is a folder"},
      {"a pipe in place of save.json, no backup", pipe, nullptr, -1, "not a regular file"},
      {"save.json cannot be read, good backup", readError, good, 4, "Input/output error"},
      {"a damaged save.json whose backup is a folder", damaged, folderInTheWay, -1, "save.json.bak is a folder"},
      {"no save.json and a backup that cannot be read", nullptr, readError, -1, "Input/output error"},
  };
  for (const closed_case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (c.main) c.main(main());
    if (c.backup) c.backup(backup());
    const auto before = FolderContents(folder);
    {
      preferences p;
      testing::internal::CaptureStderr();
      p.Open(folder);
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
      EXPECT_NE(said.find(c.reason), std::string::npos) << said;
      EXPECT_NE(said.find("saves nothing"), std::string::npos) << said;
      EXPECT_EQ(said.find("damaged"), std::string::npos) << said;
      EXPECT_EQ(p.GetInt("n", -1), c.played);
      // What the on-screen notice shows.
      EXPECT_TRUE(p.heldBack());
      EXPECT_NE(p.failure().find(c.reason), std::string::npos) << p.failure();
      p.SetInt("n", 9);
      testing::internal::CaptureStderr();
      EXPECT_FALSE(p.Flush());
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(FolderContents(folder), before);
  }
}

TEST_F(PreferencesTest, TheBackupMovesOnOnlyOnceTheNewSaveIsInPlace) {
  SaveGenerations({1, 2});
  const std::string good = ReadText(backup());
  // save.json cannot be replaced (here a folder holds its name, as an immutable file would):
  // the save fails and the backup is still the good copy.
  fs::remove(main());
  fs::create_directories(main() / "inside");
  std::string error, warning;
  EXPECT_FALSE(save_file::Replace(folder, "{}", true, &error, &warning));
  EXPECT_NE(error.find("cannot replace"), std::string::npos) << error;
  EXPECT_EQ(ReadText(backup()), good);
  EXPECT_FALSE(fs::exists(temporary()));
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(save_file::kTemporaryPrefix), std::string::npos) << entry.path();
  // A good replacement turns the old save.json into the backup.
  fs::remove_all(main());
  WriteText(main(), "old");
  ASSERT_TRUE(save_file::Replace(folder, "new", true, &error, &warning)) << error;
  EXPECT_TRUE(warning.empty()) << warning;
  EXPECT_EQ(ReadText(main()), "new");
  EXPECT_EQ(ReadText(backup()), "old");
}

// A folder in place of save.json.bak kept it from ever being refreshed, and nothing said so.
TEST_F(PreferencesTest, ABackupThatCannotBeRefreshedIsSaidOnceAndSavesGoOn) {
  SaveGenerations({1});
  fs::create_directories(backup() / "inside");
  preferences p;
  p.Open(folder);
  std::vector<std::string> said;
  testing::internal::CaptureStderr();
  for (int n = 2; n <= 4; ++n) {
    p.SetInt("n", n);
    EXPECT_TRUE(p.Flush());
  }
  const std::string text = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
  EXPECT_NE(text.find("save.json.bak was not refreshed"), std::string::npos) << text;
  EXPECT_EQ(LoadedN(), 4);
  EXPECT_TRUE(fs::is_directory(backup() / "inside"));
  for (const auto& entry : fs::directory_iterator(folder))
    EXPECT_EQ(entry.path().filename().string().find(save_file::kTemporaryPrefix), std::string::npos) << entry.path();
}

TEST_F(PreferencesTest, NumbersAreHeldToWholeIntsAndOtherWrongTypesAreSkipped) {
  fs::create_directories(folder);
  WriteText(main(), R"({"version":1,"ints":{"a":1,"b":"x","c":1.5,"d":99999999999,"e":true,"f":-2147483648,)"
                    R"("g":null,"h":[1],"i":2.5,"j":-1e20,"k":1e300},"strings":{"s":"t","u":3,"v":{}},"extra":[1]})");
  preferences p;
  EXPECT_EQ(WarningLines([&] { p.Open(folder); }), 0);
  EXPECT_EQ(p.GetInt("a"), 1);
  EXPECT_EQ(p.GetInt("f"), INT_MIN);
  // Never dropped as if missing: rounded (halves to even) and held to the int range.
  EXPECT_EQ(p.GetInt("c", -7), 2);
  EXPECT_EQ(p.GetInt("i", -7), 2);
  EXPECT_EQ(p.GetInt("d"), INT_MAX);
  EXPECT_EQ(p.GetInt("j"), INT_MIN);
  EXPECT_EQ(p.GetInt("k"), INT_MAX);
  for (const char* key : {"b", "e", "g", "h", "u", "v"}) EXPECT_FALSE(p.HasKey(key)) << key;
  EXPECT_EQ(p.GetString("s"), "t");
}

TEST_F(PreferencesTest, AFailingWriteKeepsTheOldFileAndRetriesQuietly) {
  SaveGenerations({1});
  const std::string before = ReadText(main());
  fs::create_directories(temporary() / "blocker");  // the temporary file cannot be created

  preferences p;
  p.Open(folder);
  p.SetInt("n", 2);
  EXPECT_EQ(WarningLines([&] {
              EXPECT_FALSE(p.Flush());
              for (int frame = 0; frame < 60 * 12; ++frame) {  // two retries
                p.Tick(1.0 / 60);
                p.WaitForWriter();
              }
            }),
            1);
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(ReadText(main()), before);
  EXPECT_EQ(LoadedN(), 1);

  fs::remove_all(temporary());
  EXPECT_EQ(WarningLines([&] {
              for (int frame = 0; frame < 60 * 6 && p.dirty(); ++frame) {
                p.Tick(1.0 / 60);
                p.WaitForWriter();
              }
            }),
            1);  // "saved again"
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(LoadedN(), 2);
}

TEST_F(PreferencesTest, AFullDiskKeepsTheOldFileAndLeavesNoTemporaryFile) {
  SaveGenerations({1});
  const std::string before = ReadText(main());
  preferences p;
  p.Open(folder);
  p.SetInt("n", 2);
  p.SetString("big", std::string(100000, 'x'));
  // A file size limit makes the write fail part way, as a full disk does.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 65536;
  int warnings = WarningLines([&] {
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_FALSE(p.Flush());
    ::setrlimit(RLIMIT_FSIZE, &old);
  });
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(p.dirty());
  EXPECT_FALSE(fs::exists(temporary()));
  EXPECT_EQ(ReadText(main()), before);
  EXPECT_EQ(WarningLines([&] { EXPECT_TRUE(p.Flush()); }), 1);  // "saved again"
  EXPECT_EQ(LoadedN(), 2);
}

TEST_F(PreferencesTest, AReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  SaveGenerations({1});
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  preferences p;
  p.Open(folder);
  p.SetInt("n", 2);
  EXPECT_EQ(WarningLines([&] { EXPECT_FALSE(p.Flush()); }), 1);
  EXPECT_EQ(LoadedN(), 1);
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_TRUE(p.Flush());
  EXPECT_EQ(LoadedN(), 2);
}

TEST_F(PreferencesTest, OpenCreatesNestedFolders) {
  fs::path nested = folder / "a" / "b" / "zantelo";
  preferences p;
  EXPECT_EQ(WarningLines([&] { p.Open(nested); }), 0);
  p.SetInt("n", 1);
  EXPECT_TRUE(p.Flush());
  EXPECT_TRUE(fs::exists(nested / "save.json"));
}

TEST(PreferencesFolder, FollowsXdgDataHomeThenHome) {
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  auto xdg = keep("XDG_DATA_HOME"), home = keep("HOME");
  ::setenv("HOME", "/home/player", 1);
  ::setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(preferences::DefaultFolder(), fs::path("/data/zantelo"));
  ::setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as the XDG rules ask
  EXPECT_EQ(preferences::DefaultFolder(), fs::path("/home/player/.local/share/zantelo"));
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(preferences::DefaultFolder(), fs::path("/home/player/.local/share/zantelo"));
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1);
    else ::unsetenv(name);
  };
  restore("XDG_DATA_HOME", xdg);
  restore("HOME", home);
}

}  // namespace
