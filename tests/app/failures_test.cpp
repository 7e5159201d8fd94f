// Each failure a run can meet is reported, never passed over: a line that says what was not done,
// a non-zero exit where an asked-for output is missing, and no broken file left behind.
#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <nlohmann/json.hpp>

#include "app/desktop.hpp"
#include "app/game_setup.hpp"
#include "app/headless.hpp"
#include "app/save_notice.hpp"
#include "app/sdl_window.hpp"
#include "platform/core/log.hpp"
#include "platform/engine.hpp"
#include "platform/io/input.hpp"
#include "platform/render/sdl_renderer.hpp"
#include "level/scene_entry.hpp"
#include "platform/io/preferences.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

bool Said(const std::string& words) {
  for (const auto& line : LoggedLines())
    if (line.find(words) != std::string::npos) return true;
  return false;
}

// The real first scene for a few frames: it writes the save record at its start.
app_options RealRun(const fs::path& dir) {
  app_options o;
  o.headless = true;
  o.frames = 30;
  o.seedGiven = true;
  o.seed = 1;
  o.clock = "2026-03-01T12:00:00Z";
  o.dataDir = (dir / "data").string();
  return o;
}

// A file size limit makes writes fail part way, as a full disk does.
struct full_disk {
  explicit full_disk(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old);
    oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~full_disk() {
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
  }
  rlimit old{};
  void (*oldSignal)(int) = nullptr;
};

TEST(Failures, EachIsReportedAndMissingOutputsFailTheRun) {
  const struct {
    const char* name;
    std::function<void(app_options&, const fs::path& dir)> set;
    int status;
    std::vector<std::string> says;
    std::function<void(const fs::path& dir)> after;
  } cases[] = {
      {"a data folder that cannot be made",
       [](app_options& o, const fs::path& dir) {
         std::ofstream(dir / "file") << "x";
         o.dataDir = (dir / "file" / "data").string();
         o.dump = (dir / "dump.json").string();
       },
       1,
       {"progress will not be saved", "progress of this session was not saved: cannot create folder"},
       [](const fs::path& dir) {
         // The player sees it too: the notice is on screen at the end of this short run.
         std::ifstream in(dir / "dump.json");
         const std::string dump((std::istreambuf_iterator<char>(in)), {});
         EXPECT_NE(dump.find(save_notice::kObjectName), std::string::npos);
         EXPECT_NE(dump.find("Progress is not being saved"), std::string::npos);
       }},
      {"a screenshot into a missing folder",
       [](app_options& o, const fs::path& dir) { o.screenshot = (dir / "no" / "shot.png").string(); },
       1,
       {"could not write the screenshot", "No such file or directory"},
       nullptr},
      {"a screenshot onto a device",
       [](app_options& o, const fs::path&) { o.screenshot = "/dev/full"; },
       1,
       {"could not write the screenshot /dev/full: it is not a regular file"},
       [](const fs::path&) {
         struct stat st {};
         ASSERT_EQ(::stat("/dev/full", &st), 0);
         EXPECT_TRUE(S_ISCHR(st.st_mode));
       }},
      {"a screenshot onto a folder",
       [](app_options& o, const fs::path& dir) { o.screenshot = (dir).string(); },
       1,
       {"it is a folder"},
       nullptr},
      {"a screenshot frame the run never reaches",
       [](app_options& o, const fs::path& dir) {
         o.screenshot = (dir / "late.png").string();
         o.screenshotAt = 31;
       },
       1,
       {"no screenshot was taken: the run ended at frame 30, before --screenshot-at 31"},
       [](const fs::path& dir) { EXPECT_FALSE(fs::exists(dir / "late.png")); }},
      {"a recording of a headless run, which is a replayable record",
       [](app_options& o, const fs::path& dir) { o.recordFile = (dir / "rec.txt").string(); },
       0,
       {},
       [](const fs::path& dir) {
         std::ifstream in(dir / "rec.txt");
         std::stringstream text;
         text << in.rdbuf();
         EXPECT_EQ(text.str().rfind("# zantelo-input 1280x720 y-down\n", 0), 0u) << text.str();
         EXPECT_NE(text.str().find("\n# save fresh\n"), std::string::npos) << text.str();
         EXPECT_NE(text.str().find("\n30 end\n"), std::string::npos) << text.str();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = TestTempFolder("failures");
    fs::remove_all(dir);
    fs::create_directories(dir);
    app_options o = RealRun(dir);
    c.set(o, dir);
    ClearLoggedLines();
    EXPECT_EQ(RunHeadless(o, "zantelo"), c.status);
    for (const auto& words : c.says) EXPECT_TRUE(Said(words)) << words;
    if (c.after) c.after(dir);
    fs::remove_all(dir);
  }
}

TEST(Failures, AFullDiskFailsTheSaveAndTheScreenshotWithoutLeavingBrokenFiles) {
  const fs::path dir = TestTempFolder("full-disk");
  fs::remove_all(dir);
  fs::create_directories(dir);
  app_options o = RealRun(dir);
  o.screenshot = (dir / "shot.png").string();
  ClearLoggedLines();
  int status = 0;
  {
    full_disk full(1024);
    status = RunHeadless(o, "zantelo");
  }
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(Said("could not save preferences"));
  EXPECT_TRUE(Said("progress of this session was not saved"));
  EXPECT_TRUE(Said("could not write the screenshot"));
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (entry.path().filename() != preferences::kLockFile) {
      EXPECT_FALSE(entry.is_regular_file()) << entry.path() << " was left behind";
    }
  }
  fs::remove_all(dir);
}

// Photo mode's screenshots were written straight to their final names: a full disk left a cut-off
// or empty screenshotN.png and said nothing.
TEST(Failures, APhotoModeScreenshotOnAFullDiskLeavesNoFileAndSaysSo) {
  const fs::path dir = TestTempFolder("photo-full-disk");
  fs::remove_all(dir);
  RegisterGame();
  engine e(MakeEngineOptions(RealRun(dir), "zantelo"));
  e.SetRenderer(MakeSoftwareRenderer(e, /*everyFrame=*/false));
  ASSERT_TRUE(EnterScene(e, "splash"));
  auto press = [&](const char* key) {
    e.input().BeginFrame();
    e.input().KeyPress(key);
    e.Step(1.0 / 60);
    e.input().KeyRelease(key);
  };
  press("c");  // photo mode on
  press("space");
  const fs::path shots = dir / "data/screenshots";
  ASSERT_TRUE(fs::exists(shots / "screenshot1.png"));  // a good one, to compare with
  ClearLoggedLines();
  {
    full_disk full(4096);
    press("space");
  }
  e.preferences().WaitForWriter();  // a save in the same frame may fail too; that is its own line
  int said = 0;
  for (const auto& line : LoggedLines()) said += line.find("screenshot") != std::string::npos;
  EXPECT_EQ(said, 1);
  EXPECT_TRUE(Said("could not write the screenshot"));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(shots)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"screenshot1.png"});
  e.Shutdown();
  fs::remove_all(dir);
}

// A run whose progress could not be saved ended with status 0.
TEST(Failures, AHeadlessRunWhoseProgressWasNotSavedFails) {
  const fs::path dir = TestTempFolder("unsaved");
  fs::remove_all(dir);
  app_options o = RealRun(dir);
  fs::create_directories(fs::path(o.dataDir) / "save.json" / "inside");  // cannot be read nor replaced
  ClearLoggedLines();
  EXPECT_EQ(RunHeadless(o, "zantelo"), 1);
  EXPECT_TRUE(Said("this session saves nothing"));
  EXPECT_TRUE(fs::is_directory(fs::path(o.dataDir) / "save.json" / "inside"));
  fs::remove_all(dir);
}

// A scene name from the command line is echoed escaped, as option errors are.
TEST(Failures, AnUnknownSceneIsNamedWithItsControlBytesWrittenOut) {
  const fs::path dir = TestTempFolder("scene-name");
  fs::remove_all(dir);
  app_options o = RealRun(dir);
  o.scene = "no\x1b[2Jsuch\nscene";
  ClearLoggedLines();
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunHeadless(o, "zantelo"), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("cannot load the scene 'no\\x1b[2Jsuch\\nscene'"), std::string::npos) << said;
  EXPECT_EQ(said.find('\x1b'), std::string::npos);
  fs::remove_all(dir);
}

TEST(Failures, AHeadlessRunOnAFolderInUseSaysSoAndSavesNothing) {
  const fs::path dir = TestTempFolder("in-use");
  fs::remove_all(dir);
  app_options o = RealRun(dir);
  preferences holder;  // the other copy of the game
  holder.Open(o.dataDir);
  ClearLoggedLines();
  EXPECT_EQ(RunHeadless(o, "zantelo"), 0);
  EXPECT_TRUE(Said("another copy of the game is using"));
  EXPECT_FALSE(fs::exists(fs::path(o.dataDir) / "save.json"));  // the run's fresh record stayed in memory
  fs::remove_all(dir);
}

TEST(Failures, AnAbsurdSceneIsCutToTheObjectLimitWithOneLine) {
  const fs::path dir = TestTempFolder("pile");
  fs::remove_all(dir);
  fs::create_directories(dir / "content" / "scenes");
  {
    // The mutated scene of the report: one object with 20,000 children on one point.
    std::ofstream out(dir / "content" / "scenes" / "pile.json");
    out << R"({"objects":[{"name":"pile","children":[)";
    for (int i = 0; i < 20000; ++i) out << (i ? "," : "") << R"({"name":"c"})";
    out << "]}]}";
  }
  engine_options eo;
  eo.contentDir = dir / "content";
  ClearLoggedLines();
  {
    engine e(eo);
    ASSERT_TRUE(e.LoadSceneNow("pile"));
    EXPECT_EQ(e.scene().count(), 10000u);
  }
  ASSERT_EQ(LoggedLines().size(), 1u);
  EXPECT_NE(LoggedLines()[0].find("pile.json: 10001 objects left out: a scene holds at most 10000"), std::string::npos)
      << LoggedLines()[0];
  fs::remove_all(dir);
}

// In a child process: the system libraries SDL tries on the way keep memory to the end.
TEST(Failures, ADeadDisplayIsNamed) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("DISPLAY", ":97", 1);
    std::string error;
    sdl_window w;
    if (w.Open(640, 360, false, &error)) error = "opened a window";
    (void)!::write(pipe[1], error.data(), error.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string error;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) error.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  ::waitpid(child, nullptr, 0);
  EXPECT_NE(error.find("cannot reach the display DISPLAY=:97"), std::string::npos) << error;
}

// A window run plays a script along with the mouse; one it cannot read is refused before any
// window opens, so the run needs no display to say so.
TEST(Failures, AWindowRunRefusesABadScriptBeforeItsWindow) {
  const fs::path dir = TestTempFolder("window-script");
  fs::create_directories(dir);
  app_options o = RealRun(dir);
  o.headless = false;
  o.inputFile = (dir / "missing-script.txt").string();
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunDesktop(o, "zantelo"), 2);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("missing-script.txt"), std::string::npos) << said;
  EXPECT_EQ(said.find("display"), std::string::npos) << said;
  fs::remove_all(dir);
}

}  // namespace
