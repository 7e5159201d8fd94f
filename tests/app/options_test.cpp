/*
 * Checks how command-line text becomes an app_options. Parse builds an argv from plain strings and
 * passes it to ParseOptions, which gives back either the options or nothing plus an error text.
 * One test reads a full set of good options, the other two feed it mistakes and look at the error.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/options.hpp"

namespace {
std::optional<app_options> Parse(std::vector<std::string> args, std::string& error) {
  std::vector<char*> argv{const_cast<char*>("zantelo")};
  // The pointers lead into args, which this function owns by value, so they stay valid until
  // ParseOptions returns and no longer.
  for (auto& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(OptionsTest, ReadsTheHeadlessOptions) {
  std::string error;
  auto o = Parse({"--headless", "--frames", "90", "--fps", "30", "--seed", "7", "--screen", "800x600", "--dump",
                  "d.json", "--dump-every", "10", "--scene", "title-screen"},
                 error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->frames, 90);
  EXPECT_EQ(o->fps, 30);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->screenWidth, 800);
  EXPECT_TRUE(o->screenGiven);
  // Without --screen the flag stays false, which lets a default size be told from a requested one.
  EXPECT_FALSE(Parse({"--headless"}, error)->screenGiven);
  EXPECT_EQ(o->dumpEvery, 10);
  EXPECT_EQ(o->scene, "title-screen");
}

TEST(OptionsTest, MistakesGiveOneLine) {
  const std::vector<std::vector<std::string>> bad = {
      {"--frames"},
      {"--frames", "ten"},
      {"--fps", "0"},
      {"--size", "big"},
      {"--bogus"},
      {"--scene", "../../etc/passwd"},
      {"--dump-every", "-1"},
      {"--screen", "99999999999x720"},
      {"--screen", "800x600junk"},
      {"--screen", "800x"},
      {"--clock", "yesterday"},
      {"--clock", "2026-02-30T00:00:00"},
      {"--clock", ""},
  };
  for (auto& args : bad) {
    // A fresh string for each case, so a message left by the previous one cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(Parse(args, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(OptionsTest, RangeMistakesStateTheRange) {
  const struct {
    // The text in says need only occur somewhere in the error, so the wording around it may
    // change.
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--size", "32x32"}, "from 64 to 16384"},
      {{"--screen", "800x20000"}, "from 64 to 16384"},
      {{"--fps", "5000"}, "from 1 to 1000"},
      {{"--frames", "-3"}, "0 or more"},
      {{"--clock", "noon"}, "2026-03-01T09:30:00"},
      // Frames count from 1: a screenshot at frame 0 was accepted and never taken.
      {{"--screenshot-at", "0"}, "1 or more"},
      // An empty folder quietly became the default one, with the player's real save in it.
      {{"--data-dir", ""}, "needs a folder"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}
}  // namespace
