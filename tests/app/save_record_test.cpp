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

// Binary mode keeps line endings as they are on disk, so files can be compared byte for byte.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is on file before
// the next line reads it.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// A whole record as the game writes it, with `changes` on top.
std::string Record(std::initializer_list<std::pair<const char*, preference_value>> changes = {}) {
  preference_map r = FreshRecord();
  // Assigning by key replaces a value the fresh record has and adds one it lacks.
  for (const auto& [key, value] : changes) r[key] = value;
  return save_file::Serialize(r);
}

// Built from a whole record so that it passes the check; the 777 in cash is the mark by which the
// tests recognise that the backup was loaded.
std::string GoodBackup() { return Record({{"lives", 3}, {"cash", 777}, {"diamonds", 4}}); }

// The text of a good record with one key taken out of it.
std::string Without(const char* key) {
  preference_map r = FreshRecord();
  r.erase(key);
  return save_file::Serialize(r);
}

// Gives each test an empty folder and the game's record check. The check is held statically by
// preferences, not by one object, so TearDown must take it out again or it would stay in force for
// later tests in the process.
class save_record_check : public testing::Test {
 protected:
  void SetUp() override {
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
  // The reason is a piece of text the log line must contain, so a case passes only when the save
  // is turned down for the expected fault and not for some other one.
  const struct {
    const char* name;
    std::string main;
    const char* reason;
  } cases[] = {
      {"no ints", R"({"version":1,"strings":{"saveCreated":"true"}})", "no \"ints\""},
      {"no strings", R"({"version":1,"ints":{"lives":5}})", "no \"strings\""},
      {"no lives", Without("lives"), "\"lives\" is missing"},
      {"no story progress", Without("story-mode_progress"), "\"story-mode_progress\" is missing"},
      {"no power-up slot", Without("powerup3"), "\"powerup3\" is missing"},
      {"no wait element", Without("rewardExpireTime_second"), "\"rewardExpireTime_second\" is missing"},
      {"version only", R"({"version":1})", "no \"ints\""},
      {"no saveCreated", R"({"version":1,"ints":{"lives":5,"cash":100},"strings":{}})", "saveCreated"},
      {"saveCreated a number", R"({"version":1,"ints":{"saveCreated":1,"lives":5},"strings":{}})", "saveCreated"},
      {"saveCreated not true", R"({"version":1,"ints":{},"strings":{"saveCreated":"false"}})", "saveCreated"},
      {"integers all text",
       R"({"version":1,"ints":{},"strings":{"saveCreated":"true","lives":"5","cash":"900","diamonds":"3"}})", "lives"},
      {"text under ints", R"({"version":1,"ints":{"cash":"900"},"strings":{"saveCreated":"true"}})", "cash"},
      {"a flag for a number", R"({"version":1,"ints":{"diamonds":true},"strings":{"saveCreated":"true"}})", "diamonds"},
      {"a wait element as text", R"({"version":1,"ints":{"lifeRegenTime_day":"60"},"strings":{"saveCreated":"true"}})",
       "lifeRegenTime_day"},
      {"progress as a list", R"({"version":1,"ints":{"story-mode_progress":[3]},"strings":{"saveCreated":"true"}})",
       "story-mode_progress"},
      {"a power-up slot as a number", R"({"version":1,"ints":{"powerup2":1},"strings":{"saveCreated":"true"}})",
       "powerup2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The folder is emptied for each case, since a damaged-1 left by the last case would make the
    // next rescue take the number 2.
    fs::remove_all(folder);
    fs::create_directories(folder);
    WriteText(folder / "save.json", c.main);
    WriteText(folder / "save.json.bak", GoodBackup());

    // Logged lines pile up across cases, and exactly one is expected from the Open below.
    ClearLoggedLines();
    {
      preferences p;
      p.Open(folder);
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
      // The first flush must leave the good backup alone: the file it replaces was the damaged
      // one, and copying that over the backup would lose the last good save.
      EXPECT_EQ(ReadText(folder / "save.json.bak"), GoodBackup());
      p.SetInt("cash", 778);
      ASSERT_TRUE(p.Flush());
      // The backup trails the save by one flush. Writing 778 and then 779 leaves 779 in save.json
      // and 778 in the backup, which the checks after this block read from disk.
      p.SetInt("cash", 779);
      ASSERT_TRUE(p.Flush());
    }
    EXPECT_EQ(ReadText(folder / "save.json.damaged-1"), c.main);
    preference_map backup;
    ASSERT_EQ(save_file::Read(folder / "save.json.bak", backup), save_file::read_result::ok);
    EXPECT_EQ(std::get<int>(backup["cash"]), 778);
    // A second object opened after the first is gone, so the value comes from the file and not
    // from memory.
    preferences q;
    q.Open(folder);
    EXPECT_EQ(q.GetInt("cash"), 779);
  }
}

TEST_F(save_record_check, WithBothFilesDamagedBothAreKeptAndTheGameStartsEmpty) {
  WriteText(folder / "save.json", R"({"version":1})");
  WriteText(folder / "save.json.bak", R"({"version":1,"ints":{"lives":"5"}})");
  // Occupies the first rescue name beforehand, so the new rescue has to move on to damaged-2. The
  // backup's rescues are numbered separately and start at 1.
  WriteText(folder / "save.json.damaged-1", "an older rescue");
  ClearLoggedLines();
  preferences p;
  p.Open(folder);
  ASSERT_EQ(LoggedLines().size(), 1u);
  EXPECT_NE(LoggedLines()[0].find("starting with an empty save"), std::string::npos) << LoggedLines()[0];
  EXPECT_FALSE(p.HasKey("lives"));
  EXPECT_EQ(ReadText(folder / "save.json.damaged-1"), "an older rescue");  // never overwritten
  EXPECT_EQ(ReadText(folder / "save.json.damaged-2"), R"({"version":1})");
  EXPECT_EQ(ReadText(folder / "save.json.bak.damaged-1"), R"({"version":1,"ints":{"lives":"5"}})");
  // Damaged files are moved aside, not copied, so nothing is left under the normal names.
  EXPECT_FALSE(fs::exists(folder / "save.json"));
  EXPECT_FALSE(fs::exists(folder / "save.json.bak"));
}

TEST_F(save_record_check, NumbersOutOfRangeAreHeldToTheGamesRulesNotDropped) {
  // The record is edited as text because an int in a preference_map cannot hold 1e20 or 2.5.
  std::string text = Record();
  for (const auto& [key, number] : std::initializer_list<std::pair<std::string, const char*>>{
           {"lives", "1e20"}, {"cash", "2.5"}, {"diamonds", "-1e20"}, {"extraLives", "1e20"}, {"ads", "3.5"}}) {
    const std::string from = "\"" + key + "\": ";
    // Finds where the number starts, just past the quoted key, colon and space, so it relies on
    // Serialize writing them in exactly that form. The replacement stops before the comma or line
    // end, which keeps the JSON whole.
    const size_t at = text.find(from) + from.size();
    text.replace(at, text.find_first_of(",\n", at) - at, number);
  }
  WriteText(folder / "save.json", text);
  ClearLoggedLines();
  preferences p;
  p.Open(folder);
  EXPECT_TRUE(LoggedLines().empty());
  EXPECT_EQ(p.GetInt("lives"), INT_MAX);
  EXPECT_EQ(p.GetInt("cash"), 2);  // halves to even, as the game rounds
  // Together with 2.5 becoming 2, 3.5 becoming 4 shows rounding to the even neighbour; plain
  // rounding up would give 3 and 4.
  EXPECT_EQ(p.GetInt("ads"), 4);
  EXPECT_EQ(p.GetInt("diamonds"), INT_MIN);
  // This key has a limit of its own, lower down than the int range that holds lives.
  EXPECT_EQ(p.GetInt("extraLives"), kMaxExtraLives);
}

TEST_F(save_record_check, AKeyALaterVersionAddedGetsItsStartValueWithOneLine) {
  // Lacks both keys at first. The first check puts lives back, so only storePage is missing; the
  // second uses the record as it is.
  preference_map old = FreshRecord();
  old.erase("storePage");
  old.erase("lives");
  old["cash"] = 40;
  std::string why;
  ClearLoggedLines();
  // A record of an earlier version lacks the newer key: filled in, the rest kept.
  preference_map values = old;
  values["lives"] = 2;
  // The last argument lists the keys that may be absent. The check fills them into values itself
  // and reports this through why, although it returns true.
  ASSERT_TRUE(CheckSaveRecordWith(values, {}, why, {"storePage"})) << why;
  EXPECT_EQ(values["storePage"], preference_value(0));
  EXPECT_EQ(values["cash"], preference_value(40));
  EXPECT_NE(why.find("storePage set to the start value"), std::string::npos) << why;
  // A key every version wrote is damage when it is gone.
  values = old;
  EXPECT_FALSE(CheckSaveRecordWith(values, {}, why, {"storePage"}));
  EXPECT_NE(why.find("\"lives\" is missing"), std::string::npos) << why;
  // The game's own record always passes as it is, with nothing to say.
  values = FreshRecord();
  // The text of the failure above is still in why and would spoil the check that a good record
  // leaves it empty.
  why.clear();
  EXPECT_TRUE(CheckSaveRecord(values, {}, why)) << why;
  EXPECT_TRUE(why.empty()) << why;
  EXPECT_EQ(values, FreshRecord());
}

TEST_F(save_record_check, TheGameInstallsTheCheck) {
  // Removes the check that SetUp put in, so that loading the backup's 777 depends on RegisterGame
  // installing it.
  preferences::SetRecordCheck(nullptr);
  RegisterGame();
  WriteText(folder / "save.json", R"({"version":1})");
  WriteText(folder / "save.json.bak", GoodBackup());
  preferences p;
  p.Open(folder);
  EXPECT_EQ(p.GetInt("cash"), 777);
}

}  // namespace
