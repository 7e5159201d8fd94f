// The tutorial played as a player plays it: from the title screen, through all seven lessons, to
// the level splash of the first story level, with nothing but the committed taps and swipes.
#include <algorithm>

#include "platform/io/input_script.hpp"
#include "platform/ui/ui_components.hpp"
#include "tests/level/level_fixture.hpp"

namespace level_test {
namespace {

std::string TextOf(const char* name) {
  scene_object* o = Find(name);
  const ui_text* t = o ? o->FindBehaviour<ui_text>() : nullptr;
  return t ? t->text : "";
}

TEST_F(level_world, TheCommittedScriptPlaysTheTutorialFromTheTitleToTheFirstStoryLevel) {
  input_script script;
  std::string error;
  ASSERT_TRUE(script.Load(TUTORIAL_PLAYTHROUGH, &error)) << error;
  // A fresh save, the fixed clock and the engine's seed 1: the run the script's header gives.
  Enter("title-screen");
  ASSERT_EQ(e->sceneName(), "title-screen");

  int highestStage = -1;
  bool sawTutorial = false;
  std::string expert;
  int seriesAtSuccess = -1;
  // Past the script's last event: the fade out of the success screen, then the splash's texts.
  const int64_t frames = script.LastFrame() + 120;
  for (int64_t f = 1; f <= frames; ++f) {
    e->input().BeginFrame();
    script.Apply(f, e->input());
    e->Step(1.0 / 60);
    const std::string& scene = e->sceneName();
    if (scene == "tutorial-level") {
      sawTutorial = true;
      highestStage = std::max(highestStage, game_control::tutorialStage);
    }
    // The screen words the result at its creation, a frame after the scene has loaded.
    if (scene == "success-scene") {
      expert = TextOf("deathGoalProgress");
      seriesAtSuccess = game_fix::currentSeries;
    }
  }

  EXPECT_TRUE(sawTutorial) << "the title's tutorial button leads into the tutorial";
  EXPECT_EQ(highestStage, 7);
  EXPECT_EQ(expert, "You are a Zantelo expert!");
  EXPECT_EQ(seriesAtSuccess, 1) << "the tutorial hands over to the story";
  EXPECT_EQ(game_fix::currentSeries, 1);
  EXPECT_EQ(e->sceneName(), "level-splash");
  EXPECT_EQ(TextOf("levelTitle"), "Factory");
  EXPECT_EQ(game_fix::levelName, "Factory");
}

}  // namespace
}  // namespace level_test
