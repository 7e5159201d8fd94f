// The real first scene, stepped headless from a fresh or prepared data folder to the title.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_setup.hpp"
#include "platform/api.hpp"
#include "platform/io/preferences.hpp"
#include "state/game_fix.hpp"
#include "state/save_record.hpp"
#include "tests/support/resource_checks.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

class first_scene : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGame();
    game_fix::RestoreStartValues();
    data = TestTempFolder("scenario");
    fs::remove_all(data);
  }
  void TearDown() override {
    e.reset();
    game_fix::RestoreStartValues();
    fs::remove_all(data);
  }

  // A whole record as the game writes it, with these ints and strings on top.
  void Prepare(const json& ints, const json& strings) {
    fs::create_directories(data);
    json record = json::parse(save_file::Serialize(FreshRecord()));
    record["ints"].update(ints);
    record["strings"].update(strings);
    std::ofstream(data / "save.json") << record.dump();
  }

  // Runs the first scene for `frames` frames of 1/60 s.
  void Run(int frames) {
    engine_options o;
    o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
    o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
    o.dataDir = data;
    o.clock = "2026-03-01T12:00:00Z";
    e = std::make_unique<engine>(o);
    ASSERT_TRUE(e->LoadSceneNow("splash"));
    for (int i = 0; i < frames; ++i) e->Step(1.0 / 60);
  }

  json SavedRecord() {
    e->preferences().Flush();
    std::ifstream in(data / "save.json");
    return json::parse(in, nullptr, false);
  }

  fs::path data;
  std::unique_ptr<engine> e;
};

TEST_F(first_scene, AFreshDataFolderReachesTheTitleWithTheResetRecordOnDisk) {
  Run(600);
  EXPECT_EQ(e->sceneName(), "title-screen");
  ASSERT_NE(game_fix::PersistentObject(), nullptr);  // the persistent object came along
  EXPECT_NE(Find("CanvasScreenspace"), nullptr);
  const json saved = SavedRecord();
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["version"], 1);
  const json& ints = saved["ints"];
  EXPECT_EQ(ints["lives"], 5);
  EXPECT_EQ(ints["extraLives"], 0);
  EXPECT_EQ(ints["ads"], 8);
  EXPECT_EQ(ints["cash"], 100);
  EXPECT_EQ(ints["diamonds"], 5);
  EXPECT_EQ(ints["tutorial_progress"], 0);
  EXPECT_EQ(ints["story-mode_progress"], 0);
  EXPECT_EQ(ints["wasMidGame"], 0);
  EXPECT_EQ(ints["lifeRegenTime_year"], 2026);  // lives are full: the next one is half an hour away
  EXPECT_EQ(saved["strings"]["saveCreated"], "true");
  EXPECT_EQ(game_fix::levelName, "Tutorial Level");
  ExpectNothingMissing(e->resources());  // every asset the start-up and both scenes asked for exists
}

TEST_F(first_scene, ARunKilledInsideALevelCostsOneLifeAtTheNextStart) {
  // The next life is 20 minutes away, as a save written during play would say.
  Prepare({{"wasMidGame", 1},
           {"lives", 3},
           {"lifeRegenTime_year", 2026},
           {"lifeRegenTime_day", 60},
           {"lifeRegenTime_hour", 12},
           {"lifeRegenTime_minute", 20}},
          {{"saveCreated", "true"}});
  Run(600);
  EXPECT_EQ(e->sceneName(), "title-screen");
  EXPECT_EQ(SavedRecord()["ints"]["lives"], 2);
  EXPECT_EQ(SavedRecord()["ints"]["wasMidGame"], 0);

  // The penalty is paid once: starting again from the title costs nothing more.
  e.reset();
  game_fix::RestoreStartValues();
  Run(600);
  EXPECT_EQ(SavedRecord()["ints"]["lives"], 2);
}

TEST_F(first_scene, StoryProgressChoosesTheLevel) {
  const struct {
    int progress;
    const char* level;
    const char* number;
  } cases[] = {{20, "Warehouse", "20"}, {10, "Bonus Level", "10"}, {11, "Factory", "11"}};
  for (const auto& c : cases) {
    Prepare({{"story-mode_progress", c.progress}}, {{"saveCreated", "true"}});
    Run(600);
    ASSERT_EQ(e->sceneName(), "title-screen");
    game_fix::currentSeries = 1;  // what the title's story button chooses
    e->Step(1.0 / 60);
    EXPECT_EQ(game_fix::levelName, c.level) << c.progress;
    EXPECT_EQ(game_fix::levelNumber[1], c.number) << c.progress;
    e.reset();
    game_fix::RestoreStartValues();
    fs::remove_all(data);
  }
}

}  // namespace
