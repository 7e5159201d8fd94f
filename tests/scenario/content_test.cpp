// Every scene and template under content/ loads against the baked assets without a content error
// and without asking for a resource that is not there.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/game_setup.hpp"
#include "platform/api.hpp"
#include "platform/content/scene_file.hpp"
#include "tests/support/resource_checks.hpp"

namespace {
namespace fs = std::filesystem;

// Directory order is unspecified, so the names are sorted to run and report the files in the same
// order on each machine. Only the stem is kept, because templates and scenes are asked for without
// an extension.
std::vector<std::string> ContentFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& f : fs::directory_iterator(fs::path(ZANTELO_DEFAULT_CONTENT_DIR) / folder))
    if (f.path().extension() == ".json") names.push_back(f.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

engine_options RealContent() {
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  return o;
}

TEST(content, EveryTemplateCopiesCleanly) {
  RegisterGame();
  for (const auto& name : ContentFiles("prefabs")) {
    // Each template gets its own engine, so a resource missed by one is not charged to the next.
    // The log is cleared after the engine is built, which leaves only the lines that loading and
    // copying write.
    engine e(RealContent());
    ClearLoggedLines();
    scene_object* copy = CopyTemplate(e.resources().Template("prefabs/" + name));
    EXPECT_NE(copy, nullptr) << name;
    EXPECT_TRUE(LoggedLines().empty()) << name << ": " << (LoggedLines().empty() ? "" : LoggedLines()[0]);
    ExpectNothingMissing(e.resources());
  }
}

// The scene is loaded at once and no frame is stepped, so this covers what loading itself reports
// and asks for, not what play asks for later.
TEST(content, EverySceneLoadsCleanly) {
  RegisterGame();
  for (const auto& name : ContentFiles("scenes")) {
    engine e(RealContent());
    ClearLoggedLines();
    EXPECT_TRUE(e.LoadSceneNow(name)) << name;
    EXPECT_TRUE(LoggedLines().empty()) << name << ": " << (LoggedLines().empty() ? "" : LoggedLines()[0]);
    ExpectNothingMissing(e.resources());
  }
}
}  // namespace
