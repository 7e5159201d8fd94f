/*
 * Runs the autoplay's reach check over the real source tree, then over small trees written on the
 * spot that each hold one known line. The real tree must give no breaks, while each planted line
 * must give a break or none as its table row says. The view's return types are pinned separately
 * at compile time. The planted trees share one temp folder, so it is emptied before and after each
 * use.
 */
#include "tests/include_rules/autoplay_reach.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <type_traits>

#include "platform/view/scene_view.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
// The real autoplay keeps to the view and the input layer (run with every test).
TEST(autoplay_reach, TheAutoplayReachesNoFurtherThanTheInputLayer) {
  // Each break becomes its own non-fatal failure, so one run lists them all instead of stopping at
  // the first.
  for (const std::string& line : AutoplayReachBreaks(ZANTELO_SOURCE_DIR)) ADD_FAILURE() << line;
}

// What the view hands out is a copy or a view, never a pointer or reference into the scene.
TEST(autoplay_reach, TheViewReturnsValues) {
  // The match is exact: a Find that returned const object_view& or object_view* would stop the
  // build. The const operand picks the overload a read-only caller gets, and nothing here is
  // evaluated, so no scene is needed.
  static_assert(std::is_same_v<decltype(std::declval<const scene_view&>().Find("")), object_view>);
  static_assert(std::is_same_v<decltype(std::declval<const object_view&>().parent()), object_view>);
  static_assert(std::is_same_v<decltype(std::declval<const object_view&>().Field("", "")), field_value>);
  static_assert(std::is_same_v<decltype(std::declval<const scene_view&>().ClassField("", "")), field_value>);
  static_assert(std::is_same_v<decltype(std::declval<const object_view&>().position()), vec3>);
  static_assert(
      std::is_same_v<decltype(std::declval<const scene_view&>().RayCastAll({}, {}, 1)), std::vector<scene_view::hit>>);
  // The checks above run in the compiler, so reaching this line is already the pass.
  SUCCEED();
}

struct reach_case {
  const char* file;
  const char* line;
  bool allowed;
};

// Each way past the input layer, once, in a small tree of its own, beside code that is fine.
TEST(autoplay_reach, EachWayPastTheInputLayerIsCaught) {
  // Rows come in near pairs to pin the edge of a rule: a bare Find("player") is a break while
  // view.Find("player") is not, and scene_object counts in code but not in a comment or a string.
  const reach_case cases[] = {
      {"autoplay/a.cpp", "#include \"platform/view/scene_view.hpp\"", true},
      {"autoplay/a.cpp", "#include \"platform/io/input.hpp\"", true},
      {"autoplay/a.cpp", "#include \"autoplay/finger.hpp\"", true},
      {"autoplay/a.cpp", "#include <vector>", true},
      {"autoplay/a.cpp", "#include \"platform/api.hpp\"", false},
      {"autoplay/a.cpp", "#include \"platform/engine.hpp\"", false},
      {"autoplay/a.cpp", "#include \"hero/player.hpp\"", false},
      {"autoplay/a.cpp", "#include \"state/game_fix.hpp\"", false},
      {"autoplay/a.cpp", "#include <SDL.h>", false},
      {"autoplay/a.hpp", "#include <box2d/box2d.h>", false},
      {"autoplay/a.hpp", "  scene_object* hero = nullptr;", false},
      {"autoplay/a.hpp", "  component_ref<player> hero;", false},
      {"autoplay/a.hpp", "  object_ref hero;", false},
      {"autoplay/a.cpp", "  transform& t = x;", false},
      {"autoplay/a.cpp", "  auto* p = const_cast<char*>(q);", false},
      {"autoplay/a.cpp", "  Engine().scene();", false},
      {"autoplay/a.cpp", "  auto o = Find(\"player\");", false},
      {"autoplay/a.cpp", "  auto o = view.Find(\"player\");", true},
      {"autoplay/a.cpp", "  auto o = s.view->Find(\"player\");", true},
      {"autoplay/a.cpp", "  object_view hero;  // not a scene_object", true},
      {"autoplay/a.cpp", "  Say(\"the engine and the scene_object\");", true},
      {"autoplay/a.cpp", "  sceneName_ = s.sceneName;", true},
  };
  for (const reach_case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + ": " + c.line);
    const fs::path root = TestTempFolder("autoplay-reach");
    fs::remove_all(root);
    fs::create_directories((root / c.file).parent_path());
    fs::create_directories(root / "platform/view");
    // The real view header goes into every tree, so a row marked allowed also needs that header to
    // give no break of its own.
    fs::copy_file(fs::path(ZANTELO_SOURCE_DIR) / "platform/view/scene_view.hpp", root / "platform/view/scene_view.hpp");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the check reads it.
    std::ofstream(root / c.file) << "#pragma once\n" << c.line << "\n";
    const auto breaks = AutoplayReachBreaks(root);
    // front() is guarded because this also fails when a forbidden line gives no break, and then
    // the list is empty.
    EXPECT_EQ(breaks.empty(), c.allowed) << (breaks.empty() ? "" : breaks.front());
    fs::remove_all(root);
  }
}

// A view that hands out a writable object is caught too.
TEST(autoplay_reach, AViewThatHandsOutTheSceneIsCaught) {
  const fs::path root = TestTempFolder("autoplay-reach-view");
  fs::remove_all(root);
  fs::create_directories(root / "platform/view");
  std::ofstream(root / "platform/view/scene_view.hpp")
      << "#pragma once\nclass scene_object;\nclass scene_view {\n public:\n  scene_object* Find(const char*) const;\n"
         " private:\n  scene_object* kept_;\n};\n";
  const auto breaks = AutoplayReachBreaks(root);
  ASSERT_EQ(breaks.size(), 1u);
  EXPECT_NE(breaks[0].find(":5:"), std::string::npos) << breaks[0];
  fs::remove_all(root);
}
}  // namespace
