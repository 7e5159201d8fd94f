// Saves that parse but are not the game's record are treated as damaged: the good backup is
// loaded and survives, the damaged file is kept aside for the player, one line says so.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "app/game_setup.hpp"
#include "platform/core/log.hpp"
#include "platform/io/preferences.hpp"
#include "state/save_record.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes exact for comparison. A missing file reads as an empty string, which
// then fails against the expected text.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the text is in the file before a
// test opens the folder.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The cash of 777 appears in none of the damaged records, so reading it back proves that the
// backup was loaded.
const char* kGoodBackup =
    R"({"version":1,"ints":{"lives":3,"cash":777,"diamonds":4},"strings":{"saveCreated":"true","powerup0":""}})";

class save_record_check : public testing::Test {
 protected:
  void SetUp() override {
    // The check is static, shared by every preferences object, and has to be in place before Open
    // reads the files. TearDown clears it so that later tests do not inherit it.
    preferences::SetRecordCheck(CheckSaveRecord);
    folder = TestTempFolder("save-record");
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    preferences::SetRecordCheck(nullptr);
    fs::remove_all(folder);
  }
  fs::path folder;
};

TEST_F(save_record_check, AWrongShapedSaveIsKeptAsideAndTheGoodBackupLoadsAndSurvives) {
  // `reason` is the key the log line has to name. Where lives, cash and diamonds are all stored as
  // text, the line is only required to name lives.
  const struct {
    const char* name;
    const char* main;
    const char* reason;
  } cases[] = {
      {"version only", R"({"version":1})", "saveCreated"},
      {"no saveCreated", R"({"version":1,"ints":{"lives":5,"cash":100}})", "saveCreated"},
      {"saveCreated a number", R"({"version":1,"ints":{"saveCreated":1,"lives":5}})", "saveCreated"},
      {"saveCreated not true", R"({"version":1,"strings":{"saveCreated":"false"}})", "saveCreated"},
      {"integers all text",
       R"({"version":1,"strings":{"saveCreated":"true","lives":"5","cash":"900","diamonds":"3"}})", "lives"},
      {"text under ints", R"({"version":1,"ints":{"cash":"900"},"strings":{"saveCreated":"true"}})", "cash"},
      {"a flag for a number", R"({"version":1,"ints":{"diamonds":true},"strings":{"saveCreated":"true"}})",
       "diamonds"},
      {"a wait element as text",
       R"({"version":1,"ints":{"lifeRegenTime_day":"60"},"strings":{"saveCreated":"true"}})", "lifeRegenTime_day"},
      {"progress as a list", R"({"version":1,"ints":{"story-mode_progress":[3]},"strings":{"saveCreated":"true"}})",
       "story-mode_progress"},
      {"a power-up slot as a number",
       R"({"version":1,"ints":{"powerup2":1},"strings":{"saveCreated":"true"}})", "powerup2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs an empty folder: a rescue left by the one before would take the name
    // save.json.damaged-1 and push this one to damaged-2.
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteText(folder / "save.json", c.main);
    WriteText(folder / "save.json.bak", kGoodBackup);

    ClearLoggedLines();
    {
      // The block ends p before q opens the same folder below, because a folder held by one
      // preferences object counts as in use for the next.
      preferences p;
      p.Open(folder);
      // Stops the case here if nothing was logged, since the next line takes element 0.
      ASSERT_EQ(LoggedLines().size(), 1u);
      const std::string& line = LoggedLines()[0];
      EXPECT_NE(line.find("save.json is damaged"), std::string::npos) << line;
      EXPECT_NE(line.find(c.reason), std::string::npos) << line;
      EXPECT_NE(line.find("kept as save.json.damaged-1"), std::string::npos) << line;
      EXPECT_NE(line.find("loaded the previous copy"), std::string::npos) << line;
      EXPECT_EQ(p.GetInt("cash"), 777);
      EXPECT_EQ(p.GetString("saveCreated"), "true");

      // The game plays on: saves come and go, and none of them is the damaged record.
      ASSERT_TRUE(p.Flush());
      // The first save after a rescue must not push anything over the backup, which is still byte
      // for byte the one written above.
      EXPECT_EQ(ReadText(folder / "save.json.bak"), kGoodBackup);
      p.SetInt("cash", 778);
      ASSERT_TRUE(p.Flush());
      // A second change is needed to see the files rotate: the save of 779 moves 778 into the
      // backup, and q below finds 779 in the main file.
      p.SetInt("cash", 779);
      ASSERT_TRUE(p.Flush());
    }
    // Still the exact damaged text after three saves, so the rescue is outside the rotation.
    EXPECT_EQ(ReadText(folder / "save.json.damaged-1"), c.main);
    preference_map backup;
    ASSERT_EQ(save_file::Read(folder / "save.json.bak", backup), save_file::read_result::ok);
    EXPECT_EQ(std::get<int>(backup["cash"]), 778);
    preferences q;
    q.Open(folder);
    EXPECT_EQ(q.GetInt("cash"), 779);
  }
}

TEST_F(save_record_check, WithBothFilesDamagedBothAreKeptAndTheGameStartsEmpty) {
  WriteText(folder / "save.json", R"({"version":1})");
  WriteText(folder / "save.json.bak", R"({"version":1,"ints":{"lives":"5"}})");
  // With damaged-1 already taken, the main file has to go to damaged-2. The backup's rescues are
  // numbered on their own, so it still gets damaged-1.
  WriteText(folder / "save.json.damaged-1", "an older rescue");
  ClearLoggedLines();
  preferences p;
  p.Open(folder);
  // One line covers both damaged files.
  ASSERT_EQ(LoggedLines().size(), 1u);
  EXPECT_NE(LoggedLines()[0].find("starting with an empty save"), std::string::npos) << LoggedLines()[0];
  EXPECT_FALSE(p.HasKey("lives"));
  EXPECT_EQ(ReadText(folder / "save.json.damaged-1"), "an older rescue");  // never overwritten
  EXPECT_EQ(ReadText(folder / "save.json.damaged-2"), R"({"version":1})");
  EXPECT_EQ(ReadText(folder / "save.json.bak.damaged-1"), R"({"version":1,"ints":{"lives":"5"}})");
  // Both files are moved aside, not copied, so neither bad record is there to be read at the next
  // start.
  EXPECT_FALSE(fs::exists(folder / "save.json"));
  EXPECT_FALSE(fs::exists(folder / "save.json.bak"));
}

TEST_F(save_record_check, NumbersOutOfRangeAreHeldToTheGamesRulesNotDropped) {
  WriteText(folder / "save.json",
            R"({"version":1,"ints":{"lives":1e20,"cash":2.5,"diamonds":-1e20,"extraLives":1e20,"ads":3.5},)"
            R"("strings":{"saveCreated":"true"}})");
  ClearLoggedLines();
  preferences p;
  p.Open(folder);
  // A number out of range or with a fraction is not damage: it is adjusted without a log line and
  // the save stays in use.
  EXPECT_TRUE(LoggedLines().empty());
  // 1e20 is far beyond an int and is held at the largest one; -1e20 ends at the smallest in the
  // same way.
  EXPECT_EQ(p.GetInt("lives"), INT_MAX);
  EXPECT_EQ(p.GetInt("cash"), 2);  // halves to even, as the game rounds
  // 3.5 lies midway between 3 and 4 and goes to the even 4, just as 2.5 went down to 2.
  EXPECT_EQ(p.GetInt("ads"), 4);
  EXPECT_EQ(p.GetInt("diamonds"), INT_MIN);
  // The same 1e20 as for lives, but this key has its own lower ceiling.
  EXPECT_EQ(p.GetInt("extraLives"), kMaxExtraLives);
}

TEST_F(save_record_check, TheGameInstallsTheCheck) {
  // Takes away the check SetUp installed, so that only RegisterGame can have put one in place.
  preferences::SetRecordCheck(nullptr);
  RegisterGame();
  WriteText(folder / "save.json", R"({"version":1})");
  WriteText(folder / "save.json.bak", kGoodBackup);
  preferences p;
  p.Open(folder);
  // 777 comes from the backup, so the version-only main file was turned down.
  EXPECT_EQ(p.GetInt("cash"), 777);
}

}  // namespace
