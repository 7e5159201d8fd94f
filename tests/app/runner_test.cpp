/*
 * Runs the headless game on a fixture scene with scripted input and judges it by the exit status
 * and the JSON dump. The press_counter component tallies the input it sees in each Update, and the
 * test reads those tallies back from the dump by object and field name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/headless.hpp"
#include "platform/api.hpp"
#include "platform/io/input.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
struct press_counter : behaviour {
  int presses = 0, releases = 0, keys = 0;
  vec2 lastPress{};
  // Shared by all instances and never reset here, so the expected 20 relies on one counter
  // stepping 20 frames in this process.
  inline static int totalFrames = 0;
  void Update() override {
    ++totalFrames;
    if (Input().pointerPressed()) {
      ++presses;
      lastPress = Input().pointerPosition();
    }
    if (Input().pointerReleased()) ++releases;
    if (Input().KeyDown("space")) ++keys;
    if (Input().KeyDown("page up")) ++keys;
  }
  ZANTELO_FIELDS(presses, releases, keys, lastPress)
  ZANTELO_CLASS_FIELDS(totalFrames)
};

// With exceptions off, a missing or broken file gives a discarded value instead of a throw, so the
// caller must check is_discarded().
nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(RunnerTest, StepsAFixtureSceneWithScriptedInputAndDumpsItsState) {
  register_component<press_counter>("press_counter");
  auto dir = TestTempFolder("runner");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app_options o;
  o.headless = true;
  o.frames = 20;
  o.seedGiven = true;
  o.seed = 3;
  o.scene = "tap-counter";
  o.contentDir = APP_FIXTURES "/content";
  o.assetDir = (dir / "assets").string();
  o.dataDir = (dir / "data").string();
  o.inputFile = APP_FIXTURES "/taps.txt";
  o.dump = (dir / "dump.json").string();
  ASSERT_EQ(RunHeadless(o, "zantelo"), 0);

  auto j = ReadJson(dir / "dump.json");
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["frame"], 20);
  EXPECT_EQ(j["scene"], "tap-counter");
  // No fps is set, so 20 frames at 60 a second make a third of a second.
  EXPECT_NEAR(j["time"].get<double>(), 20.0 / 60, 1e-9);
  EXPECT_TRUE(j["resources"].contains("missing"));
  EXPECT_EQ(j["classes"]["press_counter"]["totalFrames"], 20);
  // Points into j, which must stay alive and unchanged while this is used.
  const nlohmann::json* counter = nullptr;
  for (auto& obj : j["objects"])
    if (obj["name"] == "counter") counter = &obj;
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ((*counter)["tag"], "counter");
  auto& fields = (*counter)["components"][0]["fields"];
  EXPECT_EQ((*counter)["components"][0]["type"], "press_counter");
  EXPECT_EQ(fields["presses"], 2);
  EXPECT_EQ(fields["releases"], 2);
  EXPECT_EQ(fields["keys"], 2);
  EXPECT_EQ(fields["lastPress"][0], 10.0);
  std::filesystem::remove_all(dir);
}

TEST(RunnerTest, ABadScriptOrSceneFailsCleanly) {
  app_options o;
  o.headless = true;
  o.frames = 1;
  o.contentDir = APP_FIXTURES "/content";
  o.dataDir = TestTempFolder("runner").string();
  o.scene = "no-such-scene";
  EXPECT_EQ(RunHeadless(o, "zantelo"), 1);
  // The scene is good this time, so status 2 comes from the script; the missing scene gave 1.
  o.scene = "tap-counter";
  o.inputFile = APP_FIXTURES "/missing-script.txt";
  EXPECT_EQ(RunHeadless(o, "zantelo"), 2);
  std::filesystem::remove_all(o.dataDir);
}
}  // namespace
