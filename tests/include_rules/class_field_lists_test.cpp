/*
 * Runs the field scan twice: over the game's own sources, where each line it returns becomes a
 * separate failure, and over two small headers written to a temporary folder, where exactly two
 * fields must be reported.
 */
#include "tests/include_rules/class_field_lists.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {
// Every class-wide field of the game is in a list the registry resets.
TEST(class_field_lists, EveryInlineStaticOfTheGameIsListed) {
  for (const std::string& line : UnlistedClassFields(ZANTELO_SOURCE_DIR)) ADD_FAILURE() << line << " is not listed";
}

TEST(class_field_lists, AForgottenOneIsFoundAndConstantsAreNot) {
  const fs::path root = TestTempFolder("class-fields");
  fs::remove_all(root);
  fs::create_directories(root / "level");
  std::ofstream(root / "level/lanes.hpp") << R"(#pragma once
class lanes : public behaviour {
 public:
  inline static std::array<float, 3> lanePositions{31.5f, 40.5f, 49.5f};
  inline static int orphans = 0, thugs = 2;  // thugs is forgotten
  inline static std::vector<std::vector<std::string>> names;
  inline static constexpr float kSpeed = 3;
  inline static const std::string kName = "lane";
  // inline static int inAComment = 0;
  ZANTELO_SCENE_FIELDS(lanePositions, orphans, names)
};
)";
  // This header has no list at all; it is scanned because it contains "public behaviour".
  std::ofstream(root / "level/forgets_the_list.hpp")
      << "class forgets_the_list : public behaviour {\n  inline static int round = 0;\n};\n";
  // Headers are visited in sorted order, so forgets_the_list comes before lanes although it was
  // written second. From "orphans = 0, thugs = 2" only the unlisted name is reported.
  EXPECT_EQ(UnlistedClassFields(root),
            (std::vector<std::string>{"level/forgets_the_list.hpp: round", "level/lanes.hpp: thugs"}));
  fs::remove_all(root);
}
}  // namespace
