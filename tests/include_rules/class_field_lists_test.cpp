/*
 * Checks the scan for class-wide fields without a lifetime, first on the real headers, which must
 * give none, then on two small headers with known contents.
 */
#include "tests/include_rules/class_field_lists.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
// Every class-wide field of the game is declared with its lifetime, so the registry resets it.
TEST(class_field_lists, EveryClassWideFieldOfTheGameHasItsLifetime) {
  for (const std::string& line : UnlistedClassFields(ZANTELO_SOURCE_DIR))
    ADD_FAILURE() << line << " is declared without a lifetime";
}

// Of the fields in lanes.hpp only thugs and spitters may be reported: the macro fields have a
// lifetime, two are constants and one sits in a comment.
TEST(class_field_lists, OneWithoutALifetimeIsFoundAndConstantsAreNot) {
  const fs::path root = TestTempFolder("class-fields");
  fs::remove_all(root);
  fs::create_directories(root / "level");
  fs::create_directories(root / "rules");
  std::ofstream(root / "level/lanes.hpp") << R"(#pragma once
class lanes : public behaviour {
 public:
  ZANTELO_CLASS_WIDE_FIELDS
  ZANTELO_SCENE_FIELD(lanePositions, std::array<float, 3>){31.5f, 40.5f, 49.5f};
  ZANTELO_RUN_FIELD(orphans, int) = 0;
  inline static int thugs = 2, spitters = 1;  // declared without a lifetime
  inline static constexpr float kSpeed = 3;
  inline static const std::string kName = "lane";
  // inline static int inAComment = 0;
};
)";
  std::ofstream(root / "rules/round.hpp") << "struct round {\n  inline static int round = 0;\n};\n";
  // The order is part of the check: the scan visits rules before level and sorts only within a
  // folder. The shared declaration gives one entry per name, thugs and then spitters.
  EXPECT_EQ(UnlistedClassFields(root), (std::vector<std::string>{"rules/round.hpp: round", "level/lanes.hpp: thugs",
                                                                 "level/lanes.hpp: spitters"}));
  fs::remove_all(root);
}
}  // namespace
