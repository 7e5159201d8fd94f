// The title scene: the tap to start, the menu transition, the daily rewards panel, the menu's
// buttons, the hearts, the claw rail and the erase-save confirmations.
#include <cmath>

#include "tests/menus/screens/menu_fixture.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"

namespace menu_test {
namespace {

TEST_F(screens, AFreshSaveGoesFromTheSplashThroughTheRewardsToTheTutorialsScene) {
  Boot();
  Frames(420);  // the splash: 2 s in, 2 s held, 2 s out
  ASSERT_EQ(e->sceneName(), "title-screen");
  Frames(130);
  Tap();
  Frames(245 + 32);  // the menu transition, then the rewards panel fades in (0.5 s)
  ASSERT_TRUE(Shown("rewardsUI"));
  EXPECT_EQ(Text("rewardTimeText"), "Your Reward is Ready!");
  EXPECT_EQ(Text("rewardCloseText"), "Collect");
  ASSERT_TRUE(title_script::menuReady);

  Click("rewardsUI", "buttonClose");  // collects
  Frame();
  EXPECT_EQ(Int("dailyReward"), 1);
  EXPECT_EQ(Int("cash") + Int("cashToAdd"), 150);
  EXPECT_TRUE(Shown("rewardsUI"));
  EXPECT_EQ(Text("rewardCloseText"), "Close");
  const std::string next = Text("rewardTimeText");  // a day away: "1d 0h 0m 0s" or a moment less
  EXPECT_TRUE(next == "Next Reward in 1d 0h 0m 0s" || next.rfind("Next Reward in 23h 59m", 0) == 0) << next;

  Click("rewardsUI", "buttonClose");  // closes
  Frame();
  EXPECT_FALSE(Shown("rewardsUI"));

  Click("titleMenu", "buttonTutorial");
  EXPECT_EQ(game_fix::currentSeries, 0);
  Frames(80);  // the fade to black
  ASSERT_EQ(e->sceneName(), "level-splash");
  Frame();
  EXPECT_EQ(Text("levelTitle"), "Tutorial Level");
  EXPECT_EQ(Text("levelNumber"), "");
  EXPECT_EQ(Text("levelSeries"), "Tutorial");
  Frames(260);  // 2 s of cover, 2 s held, then the fade into the level
  Frames(70);
  EXPECT_EQ(e->sceneName(), "tutorial-level");
}

TEST_F(screens, ATapStartsTheMenuOnlyOnceTheCoverIsClearAndNoRewardsPanelIsOpen) {
  Boot();
  CollectedToday();
  game_fix::rewardsSeen = true;
  Go("title-screen");
  Frames(30);
  Tap();  // during the fade-in
  Frames(5);
  EXPECT_FALSE(title_script::menuActive);

  Frames(120);
  title_script::rewardsUI->tint = {1, 1, 1, 0.5f};  // a rewards panel on its way in
  Tap();
  Frames(5);
  EXPECT_FALSE(title_script::menuActive);

  title_script::rewardsUI->tint = color::clear();
  Tap();
  EXPECT_TRUE(title_script::menuActive);
  EXPECT_FALSE(title_script::menuReady);
  Frames(245);
  EXPECT_TRUE(title_script::menuReady);
  EXPECT_FALSE(Shown("rewardsUI"));  // seen this run and nothing to collect
  scene_object* cam = FirstTagged("MainCamera");
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(cam->transform().position().x, 45, 1e-3);
  EXPECT_NEAR(cam->transform().position().y, -3 * (0.5 - 0.5 * std::cos(0.564 * 0.564 * M_PI * M_PI)), 1e-3);
  EXPECT_NEAR(cam->FindBehaviour<camera>()->halfHeight, 7 + 3 * (0.5 - 0.5 * std::cos(0.564 * 0.564 * M_PI * M_PI)),
              1e-3);
}

TEST_F(screens, AReadyRewardOpensItsPanelAfterEveryMenuTransition) {
  Boot();
  game_fix::rewardsSeen = true;  // seen before, but a reward can be collected
  Go("title-screen");
  Frames(130);
  Tap();
  Frames(245 + 32);
  EXPECT_TRUE(Shown("rewardsUI"));
  EXPECT_TRUE(title_script::menuReady);
}

TEST_F(screens, MenuClicksWaitForTheTransitionAndForEveryPanelToClose) {
  Boot();
  CollectedToday();
  game_fix::rewardsSeen = true;
  Go("title-screen");
  Frames(130);
  Tap();
  Frames(120);  // half way through the transition: the buttons are on screen but not ready
  Click("titleMenu", "buttonProfile");
  Frame();
  EXPECT_FALSE(Shown("profileUI"));
  Frames(130);
  ASSERT_TRUE(title_script::menuReady);

  Click("titleMenu", "buttonCredits");
  Frame();
  EXPECT_TRUE(Shown("creditsUI"));
  Click("titleMenu", "buttonStore");  // under the open credits: ignored
  Frame();
  EXPECT_FALSE(Shown("storeUI"));
  Click("creditsUI", "buttonClose");
  Frame();
  EXPECT_FALSE(Shown("creditsUI"));
  Click("titleMenu", "buttonStore");
  Frame();
  EXPECT_TRUE(Shown("storeUI"));
}

TEST_F(screens, WithNoLivesPlayOpensTheOutOfLivesPanelAndTheHeartShowsTheWait) {
  TitleMenu([](preferences& p) {
    p.SetInt("lives", 0);
    p.SetInt("extraLives", 0);
  });
  Frame();
  EXPECT_EQ(Text("heartText"), "x0");
  EXPECT_EQ(Find("heartText")->FindBehaviour<ui_text>()->fontSize, 56);
  EXPECT_EQ(Find("heartIcon")->FindBehaviour<ui_image>()->sprite, game_fix::sprite_heartEmpty);
  EXPECT_EQ(Text("lifeText").back(), 's');  // the time to the next life, e.g. "23m 40s"
  EXPECT_NE(Text("lifeText").find('m'), std::string::npos);

  Click("titleMenu", "buttonPlay");
  Frames(3);
  EXPECT_TRUE(Shown("out-of-livesUI"));
  EXPECT_EQ(e->sceneName(), "title-screen");
  EXPECT_EQ(Text("outOfLivesTime").rfind("Next life in ", 0), 0u);
  // Its store button goes to the lives page.
  Preferences().SetInt("storePage", 1);
  Click("out-of-livesUI", "buttonStore");
  Frame();
  EXPECT_FALSE(Shown("out-of-livesUI"));
  EXPECT_TRUE(Shown("storeUI"));
  EXPECT_EQ(Int("storePage"), 0);
}

TEST_F(screens, TheHeartCounterShrinksWithItsDigits) {
  const struct {
    int count, size;
  } cases[] = {{0, 56}, {1, 56}, {9, 56}, {10, 35}, {99, 35}, {100, 28}, {1000, 24}, {10000, 22}};
  for (const auto& c : cases) EXPECT_EQ(title_script::HeartFontSize(c.count), c.size) << c.count;

  TitleMenu([](preferences& p) {
    p.SetInt("lives", 0);
    p.SetInt("extraLives", 123);
  });
  Frame();
  EXPECT_EQ(Text("heartText"), "x123");
  EXPECT_EQ(Find("heartText")->FindBehaviour<ui_text>()->fontSize, 28);
  EXPECT_EQ(Find("heartIcon")->FindBehaviour<ui_image>()->sprite, game_fix::sprite_heartBlue);
  EXPECT_EQ(Text("lifeText"), "");  // extra lives to spend: no wait shown
}

TEST_F(screens, TheRailNeverRunsEmptyAndCratesDropOnceTheMenuIsUp) {
  Boot();
  Go("title-screen");
  std::vector<float> xs;
  for (int i = 0; i < 600; ++i) {
    Frame();
    // A claw stays within 15 units of the left of the view.
    float lowest = 1e9f;
    for (scene_object* c : AllTagged("claw")) lowest = std::min(lowest, c->transform().position().x);
    ASSERT_LE(lowest, -7.5f + 0.2f) << "frame " << i;
  }
  // No crate has let go before the menu.
  for (scene_object* c : AllTagged("crate")) EXPECT_NE(c->parent(), nullptr) << c->name();
  Tap();
  Frames(300);
  int dropped = 0;
  for (scene_object* c : AllTagged("crate")) dropped += c->parent() == nullptr;
  EXPECT_GT(dropped, 0);
  // Claws past x = 70 are gone.
  for (scene_object* c : AllTagged("claw")) EXPECT_LE(c->transform().position().x, 70.0f + 0.2f);
}

TEST_F(screens, ErasingTheSaveTakesTwoConfirmations) {
  TitleMenu([](preferences& p) {
    p.SetInt("cash", 999);
    p.SetInt("diamonds", 42);
    p.SetInt("story-mode_progress", 0);
  });
  Click("titleMenu", "buttonProfile");
  Frame();
  ASSERT_TRUE(Shown("profileUI"));
  Frame();
  EXPECT_EQ(Text("pdiamondsText"), "42");
  EXPECT_EQ(Text("profileProgress"), "Current Level - 01");

  Click("profileUI", "buttonErase");
  Frames(35);
  ASSERT_TRUE(Shown("erase-save-aUI"));
  Click("erase-save-aUI", "buttonNo");
  Frame();
  EXPECT_FALSE(Shown("erase-save-aUI"));
  EXPECT_EQ(Int("diamonds"), 42);

  Click("profileUI", "buttonErase");
  Frames(35);
  Click("erase-save-aUI", "buttonYes");
  Frames(35);
  ASSERT_TRUE(Shown("erase-save-bUI"));
  EXPECT_TRUE(Shown("erase-save-aUI"));  // stays up behind B
  EXPECT_EQ(Int("diamonds"), 42);
  Click("erase-save-bUI", "buttonYes");
  Frames(3);
  EXPECT_EQ(Int("diamonds"), 5);
  EXPECT_EQ(Int("cash"), 100);
  EXPECT_FALSE(Shown("profileUI"));
  EXPECT_FALSE(Shown("erase-save-bUI"));
  Frames(35);
  EXPECT_TRUE(Shown("rewardsUI"));  // a fresh record offers its first reward
}

TEST_F(screens, QuitSavesTheRecordAndEndsTheRun) {
  TitleMenu([](preferences& p) { p.SetInt("diamonds", 7); });
  Click("titleMenu", "buttonQuit");
  EXPECT_TRUE(e->quitRequested());
  EXPECT_FALSE(e->preferences().dirty());  // already on disk
  e.reset();
  // A new run reads what was saved.
  game_fix::RestoreStartValues();
  Boot();
  EXPECT_EQ(Int("diamonds"), 7);
}

// The idle thug figures' order is drawn as a level is started; the scene changes on the way into
// the level keep it.
TEST_F(screens, TheThugOrderDrawnAtAStartReachesTheLevel) {
  TitleMenu();
  title_script* title = Find("foreground")->FindBehaviour<title_script>();
  ASSERT_NE(title, nullptr);
  for (int i = 0; i < 64 && title_script::randomThugsA != 1; ++i) title->StartScene();
  ASSERT_EQ(title_script::randomThugsA, 1) << "the start value is 0, a draw gives 1 half the time";
  Go("level-splash");
  Go("factory");
  EXPECT_EQ(title_script::randomThugsA, 1);
}

TEST_F(screens, APressThatSlidesOffAButtonDoesNothing) {
  TitleMenu();
  std::optional<rect> r = ScreenRect(Widget("titleMenu", "buttonCredits"));
  ASSERT_TRUE(r.has_value());
  const vec2 on{(r->xMin + r->xMax) / 2, (r->yMin + r->yMax) / 2};
  e->input().BeginFrame();
  e->input().Press(on);
  e->Step(1.0 / 60);
  e->input().BeginFrame();
  e->input().Move({on.x, r->yMax + 40});
  e->Step(1.0 / 60);
  e->input().BeginFrame();
  e->input().Release({on.x, r->yMax + 40});
  e->Step(1.0 / 60);
  Frame();
  EXPECT_FALSE(Shown("creditsUI"));
}

}  // namespace
}  // namespace menu_test
