/*
 * Runs a fixture scene through RunHeadless and judges it by the returned status and the JSON it
 * dumps: 0 for a finished run, 1 for an unknown scene, 2 for a script or options that are refused.
 * CounterRun registers a behaviour that counts input and fills in options whose outputs lie in a
 * temporary folder; a test then changes a few of them, runs, and reads the dump back. Tests that
 * read a dump empty the folder first, since a leftover file would pass for a new one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/headless.hpp"
#include "app/run_outputs.hpp"
#include "app/script_options.hpp"
#include "platform/api.hpp"
#include "platform/io/input.hpp"
#include "platform/io/input_script.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
// Records what input the scene saw, so that a dump can prove it. The fields named in
// ZANTELO_FIELDS appear under the component in the dump, while totalFrames belongs to the class
// and appears under "classes".
struct press_counter : behaviour {
  int presses = 0, releases = 0, keys = 0;
  int screenHeight = 0;
  vec2 lastPress{};
  ZANTELO_CLASS_WIDE_FIELDS
  ZANTELO_RUN_FIELD(totalFrames, int) = 0;
  void FrameStep() override {
    ++totalFrames;
    screenHeight = Engine().screen().height;
    if (Input().pointerPressed()) {
      ++presses;
      lastPress = Input().pointerPosition();
    }
    if (Input().pointerReleased()) ++releases;
    if (Input().KeyDown("space")) ++keys;
    if (Input().KeyDown("page up")) ++keys;
  }
  ZANTELO_FIELDS(presses, releases, keys, screenHeight, lastPress)
};

nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  // The final false turns parse exceptions off: a missing or broken file gives a discarded value,
  // which callers test with is_discarded().
  return nlohmann::json::parse(in, nullptr, false);
}

// Returns a reference into dump, so the caller must keep that dump in a named variable for as long
// as the fields are used. When no object is called "counter", the static null value is returned
// instead, as a local one would dangle.
const nlohmann::json& CounterFields(const nlohmann::json& dump) {
  for (auto& obj : dump["objects"])
    if (obj["name"] == "counter") return obj["components"][0]["fields"];
  static const nlohmann::json none;
  return none;
}

// The dump path and the data folder both lie under dir, so removing dir clears all that a run
// leaves there. The seed is marked as given, but the scene is not.
app_options CounterRun(const std::filesystem::path& dir) {
  register_component<press_counter>("press_counter");
  app_options o;
  o.headless = true;
  o.frames = 20;
  o.seedGiven = true;
  o.seed = 3;
  o.scene = "tap-counter";
  o.contentDir = APP_FIXTURES "/content";
  o.assetDir = (dir / "assets").string();
  o.dataDir = (dir / "data").string();
  o.dump = (dir / "dump.json").string();
  return o;
}

TEST(RunnerTest, StepsAFixtureSceneWithScriptedInputAndDumpsItsState) {
  auto dir = TestTempFolder("runner");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app_options o = CounterRun(dir);
  o.inputFile = APP_FIXTURES "/taps.txt";
  ASSERT_EQ(RunHeadless(o, "zantelo"), 0);

  auto j = ReadJson(dir / "dump.json");
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j["frame"], 20);
  EXPECT_EQ(j["scene"], "tap-counter");
  // No fps is set here, so the default step of 1/60 s applies: 20 frames make a third of a second.
  EXPECT_NEAR(j["time"].get<double>(), 20.0 / 60, 1e-9);
  EXPECT_TRUE(j["resources"].contains("missing"));
  EXPECT_EQ(j["classes"]["press_counter"]["totalFrames"], 20);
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
  EXPECT_EQ(fields["lastPress"][1], 10.0) << "the script's y = 710 counts from the top of its 720 rows";
  std::filesystem::remove_all(dir);
}

TEST(RunnerTest, AScriptsFirstLineSetsTheScreenAndAnotherSizeIsRefused) {
  auto dir = TestTempFolder("runner");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto script = dir / "tap.txt";
  std::ofstream(script) << "# zantelo-input 640x480 y-down\n2 press 10 100\n3 release 10 100\n";
  // The script's header says 640x480. With given false, the 1280x720 in the options is ignored and
  // the run succeeds; with given true, both numbers must match, and a single row more (481) is
  // enough for a refusal.
  const struct {
    bool given;
    int w, h;
    int status;
  } cases[] = {{false, 1280, 720, 0}, {true, 640, 480, 0}, {true, 1280, 720, 2}, {true, 640, 481, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.given ? " given" : ""));
    app_options o = CounterRun(dir);
    o.inputFile = script.string();
    o.screenGiven = c.given;
    o.screenWidth = c.w;
    o.screenHeight = c.h;
    // Takes away the dump of the previous case, so that a refused run can be shown to write none
    // and a good run cannot be judged by an old file.
    std::filesystem::remove(dir / "dump.json");
    ASSERT_EQ(RunHeadless(o, "zantelo"), c.status);
    if (c.status != 0) {
      // RunHeadless hands back only a status, so the script is loaded again directly to see the
      // message, which must name both sizes.
      run_script s;
      std::string error;
      EXPECT_FALSE(s.Load(o, error));
      EXPECT_NE(error.find("640x480"), std::string::npos) << error;
      EXPECT_NE(error.find(std::to_string(c.w) + "x" + std::to_string(c.h)), std::string::npos) << error;
      EXPECT_FALSE(std::filesystem::exists(dir / "dump.json"));
      continue;
    }
    const auto dump = ReadJson(dir / "dump.json");
    const auto& fields = CounterFields(dump);
    EXPECT_EQ(fields["screenHeight"], 480);
    EXPECT_EQ(fields["lastPress"][0], 10.0);
    // The script counts y down from the top and the game counts up from the bottom: 480 - 100 =
    // 380.
    EXPECT_EQ(fields["lastPress"][1], 380.0);
  }
  std::filesystem::remove_all(dir);
}

// A dump less the machine's time and the fixture's count of frames over every run of the process.
nlohmann::json WithoutMachineTime(nlohmann::json dump) {
  dump.erase("realTime");
  dump["resources"].erase("heapBytes");  // the machine's allocator, not the game
  // This total goes on growing within the process, so the replay's figure would differ from the
  // recording's even when both play the same 12 frames.
  dump["classes"].erase("press_counter");
  return dump;
}

TEST(RunnerTest, ARecordReplaysExactlyFromItsOwnSaveAndRefusesOptionsThatDisagree) {
  auto dir = TestTempFolder("runner");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "data");
  // The save must exist before the recording run, because the replay has to start from these 7
  // coins and not from an empty save.
  std::ofstream(dir / "data" / "save.json") << R"({"version": 1, "ints": {"coins": 7}, "strings": {}})";
  app_options o = CounterRun(dir);
  o.inputFile = APP_FIXTURES "/taps.txt";
  o.recordFile = (dir / "rec.txt").string();
  o.clock = "2026-03-01T12:00:00Z";
  o.frames = 12;
  ASSERT_EQ(RunHeadless(o, "zantelo"), 0);
  const auto recorded = WithoutMachineTime(ReadJson(dir / "dump.json"));
  ASSERT_TRUE(std::filesystem::exists(dir / "rec.save.json")) << "the starting save is kept beside the record";

  // The record alone: its seed, scene, clock, step, frames and save.
  app_options replay;
  replay.headless = true;
  replay.contentDir = o.contentDir;
  replay.assetDir = o.assetDir;
  replay.inputFile = o.recordFile;
  replay.dump = (dir / "replay.json").string();
  ASSERT_EQ(RunHeadless(replay, "zantelo"), 0);
  // The replay options leave seed, scene, clock and frame count unset, so equal dumps mean that
  // these came from the record.
  EXPECT_EQ(WithoutMachineTime(ReadJson(dir / "replay.json")), recorded);

  // Each setter is applied to a new copy of the replay options, so a refusal comes from that one
  // change. Seed, scene and step count as chosen through their Given flags; a clock has no flag
  // and is chosen by being set.
  const struct {
    const char* what;
    void (*set)(app_options&, const std::filesystem::path&);
  } refused[] = {
      {"another seed", [](app_options& r, const std::filesystem::path&) { r.seed = 4, r.seedGiven = true; }},
      {"another scene",
       [](app_options& r, const std::filesystem::path&) { r.scene = "title-screen", r.sceneGiven = true; }},
      {"another clock", [](app_options& r, const std::filesystem::path&) { r.clock = "2026-03-02T12:00:00Z"; }},
      {"another step", [](app_options& r, const std::filesystem::path&) { r.fps = 30, r.fpsGiven = true; }},
      {"a data folder with a save of its own",
       [](app_options& r, const std::filesystem::path& d) {
         std::filesystem::create_directories(d / "player");
         std::ofstream(d / "player" / "save.json") << "{}";
         r.dataDir = (d / "player").string();
       }},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    app_options r = replay;
    c.set(r, dir);
    EXPECT_EQ(RunHeadless(r, "zantelo"), 2);
  }
  std::filesystem::remove_all(dir);
}

TEST(RunnerTest, DumpEveryWritesOneFilePerDump) {
  auto dir = TestTempFolder("runner");
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  app_options o = CounterRun(dir);
  o.dumpEvery = 8;
  ASSERT_EQ(RunHeadless(o, "zantelo"), 0);
  for (int frame : {8, 16}) {
    auto j = ReadJson(dir / ("dump-" + std::to_string(frame) + ".json"));
    ASSERT_FALSE(j.is_discarded()) << frame;
    EXPECT_EQ(j["frame"], frame);
  }
  // With a dump every 8 frames, a run of 20 gives numbered files at 8 and 16. The last frame is no
  // multiple of 8 and goes to the plain dump.json.
  EXPECT_FALSE(std::filesystem::exists(dir / "dump-20.json"));
  EXPECT_EQ(ReadJson(dir / "dump.json")["frame"], 20);
  // A path without an extension gets the frame number at its very end, where dump.json has it
  // before the extension.
  EXPECT_EQ(run_outputs::EveryDumpPath("out/run", 5), std::filesystem::path("out/run-5"));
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
  // The scene is valid from here on, so the missing script is the mistake being tested, and it has
  // a status of its own.
  o.scene = "tap-counter";
  o.inputFile = APP_FIXTURES "/missing-script.txt";
  EXPECT_EQ(RunHeadless(o, "zantelo"), 2);
  std::filesystem::remove_all(o.dataDir);
}
}  // namespace
