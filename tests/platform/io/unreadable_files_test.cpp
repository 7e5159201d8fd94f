// Every file the game parses, made unreadable in each way a file can be: the game neither aborts
// nor hangs, says in one line which file and why, and carries on with what it falls back to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/content/scene_file.hpp"
#include "platform/core/log.hpp"
#include "platform/engine.hpp"
#include "platform/io/input_script.hpp"
#include "platform/io/preferences.hpp"
#include "platform/io/read_file.hpp"
#include "platform/sound/sound_settings.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

struct kind {
  const char* name;
  std::function<void(const fs::path&)> make;  // turns the path into this kind of unreadable file
  const char* reason;                         // what the line must say
  bool otherUser = false;                     // needs a user the file is closed to
};

const kind kKinds[] = {
    {"folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "is a folder"},
    {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
    {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
    // Reading /proc/self/mem at offset 0 fails with EIO: a real read error without a broken disk.
    {"read error", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }, "Input/output error"},
    {"no permission",
     [](const fs::path& p) {
       std::ofstream(p) << "{}";
       fs::permissions(p, fs::perms::none);
     },
     "Permission denied", true},
    {"too big",
     [](const fs::path& p) {
       std::ofstream(p) << "{";
       fs::resize_file(p, kMaxReadBytes + 1);  // sparse: costs no disk
     },
     "larger than"},
};

struct target {
  const char* name;
  const char* file;  // relative to the test folder
  // Loads it as the game does; returns the lines it reported.
  std::function<std::vector<std::string>(const fs::path& root)> load;
};

std::vector<std::string> Logged() { return LoggedLines(); }

engine_options ContentOnly(const fs::path& root) {
  engine_options o;
  o.contentDir = root / "content";
  o.assetDir = root / "assets";
  return o;
}

const target kTargets[] = {
    {"save", "data/save.json",
     [](const fs::path& root) {
       preferences p;
       p.Open(root / "data");
       EXPECT_FALSE(p.HasKey("n"));  // an empty record: a new game
       return Logged();
     }},
    {"settings", "data/settings.json",
     [](const fs::path& root) {
       sound_settings s = sound_settings::Load(root / "data");
       EXPECT_EQ(s.musicVolume, 1.0f);  // the defaults
       return Logged();
     }},
    {"scene", "content/scenes/broken.json",
     [](const fs::path& root) {
       engine e(ContentOnly(root));
       EXPECT_FALSE(e.LoadSceneNow("broken"));
       return Logged();
     }},
    {"template", "content/prefabs/broken.json",
     [](const fs::path& root) {
       engine e(ContentOnly(root));
       EXPECT_EQ(e.resources().Template("prefabs/broken"), nullptr);
       return Logged();
     }},
    {"material", "content/materials/broken.json",
     [](const fs::path& root) {
       engine e(ContentOnly(root));
       EXPECT_EQ(e.resources().Material("materials/broken"), nullptr);
       return Logged();
     }},
    {"input script", "input.txt",
     [](const fs::path& root) {
       input_script s;
       std::string error;
       EXPECT_FALSE(s.Load(root / "input.txt", &error));
       return std::vector<std::string>{error};
     }},
};

// Runs `f` in a child process (as another user if asked), with an alarm: a hang fails the case
// instead of the whole run. Returns the lines the child reported, one per line.
std::string InChild(bool otherUser, const std::function<std::vector<std::string>()>& f, int& status) {
  int pipe[2];
  EXPECT_EQ(::pipe(pipe), 0);
  pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    ::alarm(20);
    if (otherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    ClearLoggedLines();
    std::string text;
    for (const auto& line : f()) text += line + "\n";
    if (testing::Test::HasFailure()) text += "CHECK FAILED IN CHILD\n";
    (void)!::write(pipe[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  ::waitpid(child, &status, 0);
  return text;
}

TEST(UnreadableFiles, EachKindInEachFileIsReportedOnceWithItsRealReason) {
  for (const target& t : kTargets) {
    for (const kind& k : kKinds) {
      SCOPED_TRACE(std::string(t.name) + " that is " + k.name);
      const fs::path root = TestTempFolder("unreadable");
      fs::remove_all(root);
      for (const char* sub : {"data", "content/scenes", "content/prefabs", "content/materials", "assets"})
        fs::create_directories(root / sub);
      // The other user must reach the folders to meet the closed file.
      for (fs::path p = root / t.file; p.has_parent_path() && p != root.parent_path(); p = p.parent_path())
        ::chmod(p.parent_path().c_str(), 0777);
      const fs::path file = root / t.file;
      k.make(file);

      int status = 0;
      const std::string lines = InChild(
          k.otherUser, [&] { return t.load(root); }, status);
      fs::remove_all(root);  // never chmod here: some kinds are links to /dev and /proc

      ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << " (an abort, or a hang)";
      ASSERT_EQ(WEXITSTATUS(status), 0);
      EXPECT_EQ(lines.find("CHECK FAILED"), std::string::npos) << lines;
      EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
      EXPECT_NE(lines.find(fs::path(t.file).filename().string()), std::string::npos) << lines;
      EXPECT_NE(lines.find(k.reason), std::string::npos) << lines;
      EXPECT_EQ(lines.find("is damaged"), std::string::npos) << lines;
    }
  }
}

TEST(UnreadableFiles, ContentJsonErrorsGiveLineAndColumn) {
  const fs::path root = TestTempFolder("json-errors");
  fs::remove_all(root);
  fs::create_directories(root / "content/scenes");
  std::ofstream(root / "content/scenes/typo.json") << "{\n  \"objects\": [\n    {\"name\": \"a\",}\n  ]\n}\n";
  ClearLoggedLines();
  {
    engine e(ContentOnly(root));
    EXPECT_FALSE(e.LoadSceneNow("typo"));
  }
  ASSERT_EQ(LoggedLines().size(), 1u);
  EXPECT_NE(LoggedLines()[0].find("typo.json: not valid JSON at line 3, column"), std::string::npos)
      << LoggedLines()[0];
  fs::remove_all(root);
}

}  // namespace
