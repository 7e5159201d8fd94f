/*
 * Holds the real source tree to the include rules, then proves the rules on small trees with one
 * file and one include each. A row of the table gives the file's path, the include line and
 * whether it is allowed. The path matters as much as the line, since the rules compare the two
 * folders. Only text is read, so the included headers are not created.
 */
#include "tests/include_rules/include_rules.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
// The real tree keeps the rules (run with every test, so a bad include fails `make test`).
TEST(include_rules, TheSourceTreeKeepsThem) {
  // One failure for each broken include, so a single run shows the whole list.
  for (const std::string& line : IncludeRuleBreaks(ZANTELO_SOURCE_DIR)) ADD_FAILURE() << line;
}

// One row: file is the path to create under the temp root, line is written as its second line, and
// allowed tells whether the check must stay silent.
struct include_case {
  const char* file;
  const char* line;
  bool allowed;
};

// Each rule broken once in a small tree of its own, beside includes that are fine.
TEST(include_rules, EachRuleCatchesItsBadInclude) {
  // Many rows differ in a single part to pin one rule: <SDL.h> is refused in platform/draw and
  // accepted in platform/render, and rules/fighter.hpp is refused in state and accepted in hero.
  // The row with spaces around the '#' and the commented-out one exercise ParseInclude rather than
  // the folder rules.
  const include_case cases[] = {
      {"level/a.cpp", "#include \"app/options.hpp\"", false},
      {"hero/a.cpp", "#include \"crates/crate.hpp\"", false},
      {"level/a.cpp", "#include \"level/game_control.hpp\"", true},
      {"enemies/a.cpp", "#include \"hero/rays.hpp\"", false},
      {"enemies/thug_combat.cpp", "#include \"rules/rays.hpp\"", true},
      {"enemies/thug_combat.cpp", "#include \"hero/player.hpp\"", false},
      {"menus/a.cpp", "#include \"level/game_control.hpp\"", false},
      {"state/a.cpp", "#include \"menus/splash_script.hpp\"", false},
      {"state/a.hpp", "  #  include \"hero/player.hpp\"", false},
      {"state/a.cpp", "#include \"state/game_fix.hpp\"", true},
      {"platform/core/a.cpp", "#include \"state/game_fix.hpp\"", false},
      {"platform/draw/a.cpp", "#include \"level/game_control.hpp\"", false},
      {"menus/a.cpp", "#include \"platform/draw/renderer.hpp\"", false},
      {"menus/a.cpp", "#include \"platform/engine.hpp\"", false},
      {"menus/a.cpp", "#include \"platform/api.hpp\"", true},
      {"crates/a.cpp", "#include \"platform/physics/physics_components.hpp\"", true},
      {"crates/a.cpp", "#include \"platform/io/preferences.hpp\"", true},
      {"app/a.cpp", "#include <nlohmann/json.hpp>", false},
      {"state/a.cpp", "#include <nlohmann/json.hpp>", false},
      {"enemies/a.cpp", "#include <box2d/box2d.h>", false},
      {"machinery/a.cpp", "#include <SDL.h>", false},
      {"platform/draw/a.cpp", "#include <SDL.h>", false},
      {"platform/render/a.cpp", "#include <SDL.h>", true},
      {"platform/draw/a.cpp", "#include \"platform/ui/ui_components.hpp\"", false},
      {"platform/draw/a.hpp", "#include \"platform/render/scene_painter.hpp\"", false},
      {"platform/ui/a.cpp", "#include \"platform/draw/camera.hpp\"", true},
      {"platform/ui/a.cpp", "#include \"platform/render/text_cache.hpp\"", false},
      {"platform/resources/a.cpp", "#include \"platform/content/scene_file.hpp\"", false},
      {"platform/physics/a.cpp", "#include \"platform/draw/sprite_view.hpp\"", false},
      {"platform/core/a.cpp", "#include \"platform/engine.hpp\"", false},
      {"platform/core/a.cpp", "#include \"platform/resources/asset_types.hpp\"", true},
      {"app/a.cpp", "#include \"level/game_control.hpp\"", true},
      {"state/a.cpp", "// #include \"menus/x.hpp\" (commented out)", true},
      {"rules/a.cpp", "#include \"state/game_fix.hpp\"", true},
      {"rules/a.cpp", "#include \"platform/api.hpp\"", true},
      {"rules/a.hpp", "#include \"level/game_control.hpp\"", false},
      {"rules/a.cpp", "#include \"platform/engine.hpp\"", false},
      {"state/a.cpp", "#include \"rules/fighter.hpp\"", false},
      {"hero/a.cpp", "#include \"rules/fighter.hpp\"", true},
      {"web/a.cpp", "#include \"platform/engine.hpp\"", true},
      {"web/a.cpp", "#include <nlohmann/json.hpp>", false},
      {"crates/a.cpp", "#include \"web/page.hpp\"", false},
  };
  for (const include_case& c : cases) {
    // Names the row in any failure below, since all rows share the same expectations.
    SCOPED_TRACE(std::string(c.file) + ": " + c.line);
    const fs::path root = TestTempFolder("includes");
    // The rows reuse one folder name, so a file left by an earlier row or an aborted run would add
    // its own breaks to this one.
    fs::remove_all(root);
    fs::create_directories((root / c.file).parent_path());
    std::ofstream(root / c.file) << "#pragma once\n" << c.line << "\n";
    const auto breaks = IncludeRuleBreaks(root);
    // Removed before the expectations, because a failing ASSERT_EQ returns from the test at once
    // and would leave the folder behind.
    fs::remove_all(root);
    if (c.allowed) {
      EXPECT_TRUE(breaks.empty()) << breaks.front();
    } else {
      // Exactly one: an include that offends several rules is still reported once, and breaks[0]
      // below needs an entry to read.
      ASSERT_EQ(breaks.size(), 1u);
      EXPECT_EQ(breaks[0].rfind(std::string(c.file) + ":2: includes ", 0), 0u) << breaks[0];
    }
  }
}
}  // namespace
