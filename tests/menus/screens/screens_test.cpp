// The level splash and the success screen, and how big the menus' buttons are on a phone.
#include <cmath>

#include "menus/level_splash.hpp"
#include "menus/success_texts.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/draw/sprite_view.hpp"
#include "tests/menus/screens/menu_fixture.hpp"
#include "tests/support/resource_checks.hpp"

namespace menu_test {
namespace {

// A drawing device that takes only small textures.
class small_texture_renderer : public renderer {
 public:
  void Draw(scene&) override {}
  bool SaveScreenshot(scene&, const std::filesystem::path&, int) override { return false; }
  // Below the 2048 at which the level splash switches to its large pictures, so this device gets
  // the small ones.
  int MaxTextureSize() const override { return 1024; }
};

// The limit is inclusive: 2048 still gets the large picture, 2047 the small one. hiRes is an
// output that each call overwrites, which is why one variable can serve all the calls.
TEST(level_splash_picture, TheLevelsNameIsHyphenatedAndSmallDevicesGetTheSmallPicture) {
  bool hiRes = false;
  EXPECT_EQ(level_splash::PicturePath("Loading Dock", 4096, hiRes), "splash/levelsHD/loading-dock");
  EXPECT_TRUE(hiRes);
  EXPECT_EQ(level_splash::PicturePath("Loading Dock", 2048, hiRes), "splash/levelsHD/loading-dock");
  EXPECT_EQ(level_splash::PicturePath("Bonus Level", 2047, hiRes), "splash/levels/bonus-level");
  EXPECT_FALSE(hiRes);
  EXPECT_EQ(level_splash::NumberText("Factory", "03"), "Level - 03");
  // The tutorial and the bonus level show no number, whatever number is passed in.
  EXPECT_EQ(level_splash::NumberText("Tutorial Level", "01"), "");
  EXPECT_EQ(level_splash::NumberText("Bonus Level", "10"), "");
}

TEST_F(screens, TheLevelSplashShowsTheLevelThenAsksForItsScene) {
  Boot();
  // The progress counts from zero within a series, so 1 means the second level, shown as "Level -
  // 02". It is set after Boot().
  game_fix::levelProgress[1] = 1;  // the persistent object owns the progress keys
  game_fix::currentSeries = 1;
  game_fix::UpdateLevels();  // as the scene change does before the load
  Go("level-splash");
  EXPECT_EQ(Text("levelTitle"), "Loading Dock");
  EXPECT_EQ(Text("levelNumber"), "Level - 02");
  EXPECT_EQ(Text("levelSeries"), "Story Mode");
  scene_object* picture = Find("levelSplashImage");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->FindBehaviour<sprite_view>()->sprite->path, "splash/levelsHD/loading-dock");
  const vec3 start = picture->transform().position();
  // Sixty frames are one second, so the drift checked below is also the speed in units a second.
  Frames(60);
  const vec3 drift = picture->transform().position() - start;
  EXPECT_NEAR(drift.x, -0.2f, 0.01f);  // a slow drift down and left
  EXPECT_NEAR(drift.y, -0.4f, 0.02f);
  // With the 60 frames above this makes 250, or 4.17 s: just over the four seconds before the
  // splash asks for the level.
  Frames(190);  // 2 s of cover and 2 s held
  Frames(70);   // the persistent object's fade
  EXPECT_EQ(e->sceneName(), "loading-dock");
  ExpectNothingMissing(e->resources());
}

TEST_F(screens, OnASmallTextureDeviceTheSplashPictureIsTheSmallOneAtDoubleScale) {
  Boot();
  // The device has to be swapped before the splash scene loads, because the picture is chosen by
  // its texture limit.
  e->SetRenderer(std::make_unique<small_texture_renderer>());
  Go("level-splash");
  scene_object* picture = Find("levelSplashImage");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->FindBehaviour<sprite_view>()->sprite->path, "splash/levels/tutorial-level");
  // Doubled, then enlarged like the large one to fill a 16:9 screen with room for the drift.
  EXPECT_NEAR(picture->transform().localScale().x, 2 * (13.5f + 2.4f) / 13.5f, 1e-4);
}

TEST(level_splash_picture, ThePictureIsEnlargedToCoverWideScreens) {
  EXPECT_FLOAT_EQ(level_splash::CoverScale({24, 13.5f}, {24, 13.5f}, {0, 0}), 1);
  // The drift needs room on both sides: 30 + 2 * 0.6 = 31.2 units to cover with a picture 24 wide.
  // The height would need no enlargement, and the larger of the two ratios wins.
  EXPECT_FLOAT_EQ(level_splash::CoverScale({24, 13.5f}, {30, 13.5f}, {0.6f, 0}), 31.2f / 24);
  EXPECT_FLOAT_EQ(level_splash::CoverScale({48, 27}, {24, 13.5f}, {0.6f, 1.2f}), 1);  // never shrunk
  // A picture without width has no usable ratio; it keeps scale 1 instead of dividing by zero.
  EXPECT_FLOAT_EQ(level_splash::CoverScale({0, 13.5f}, {24, 13.5f}, {0, 0}), 1);
}

TEST(success_words, TheSummaryFitsTheLevelThatWasPlayed) {
  // Fields left out of a row keep their defaults, so each row names just the results that shape
  // its words. Together they pin singular and plural, the dropping of parts that are zero, and the
  // sentences for a result with nothing in it.
  const struct {
    level_results r;
    const char *goal, *time, *crates;
  } cases[] = {
      {{.isTutorial = true}, "You are a Zantelo expert!", "Now you are ready for your first mission...", ""},
      {{.isBonus = true, .coinsCollected = 3},
       "This smuggling ring is no more!",
       "You scored 3 coins!",
       "Now its time for your next mission..."},
      {{.isBonus = true, .coinsCollected = 1, .diamondsCollected = 1},
       "This smuggling ring is no more!",
       "You scored 1 coin and 1 diamond!",
       "Now its time for your next mission..."},
      {{.isBonus = true},
       "This smuggling ring is no more!",
       "You didn't collect anything!",
       "Now its time for your next mission..."},
      {{.intMinutes = 2, .intSeconds = 1, .cratesSmashed = 1, .enemiesDefeated = 2},
       "",
       "In just 2 minutes and 1 second!",
       "You destroyed 1 crate and 2 bad guys."},
      {{.intSeconds = 40, .cratesSmashed = 12}, "", "In just 40 seconds!", "You destroyed 12 crates."},
      {{}, "", "The clock didn't even start yet!", "You didn't even break anything!"},
      {{.intMinutes = 1, .enemiesDefeated = 1}, "", "In just 1 minute!", "You destroyed 1 bad guy."},
  };
  for (const auto& c : cases) {
    const success_texts t = WordResults(c.r);
    EXPECT_EQ(t.goalProgress, c.goal);
    EXPECT_EQ(t.time, c.time);
    EXPECT_EQ(t.crates, c.crates);
  }
}

// Walks the next-level button through its outcomes in order: ignored under the dark cover,
// answered with the out-of-lives panel when there are no lives, and loading the level splash once
// a life is available.
TEST_F(screens, TheSuccessButtonsWaitForTheFadeThenMoveOnOrOpenTheOutOfLivesPanel) {
  Boot();
  game_fix::levelProgress[1] = 2;
  game_fix::currentSeries = 1;
  Go("success-scene");
  Click("successPanel", "buttonNextLevel");  // the cover is still dark
  Frames(3);
  // The click must have been dropped, not queued: no level load may be running a few frames later.
  EXPECT_EQ(game_fix::PersistentObject()->FindBehaviour<game_fix>()->ResumableRunning("LoadLevel"), false);
  Frames(60);
  EXPECT_EQ(Text("deathCrates"), "You didn't even break anything!");

  // Both counters have to be zero for the panel to open. Further down a single extra life is
  // enough to go on, although lives is still 0.
  Preferences().SetInt("lives", 0);
  Preferences().SetInt("extraLives", 0);
  Click("successPanel", "buttonNextLevel");
  Frame();
  EXPECT_TRUE(Shown("out-of-livesUI"));
  Click("out-of-livesUI", "buttonClose");
  Frame();
  EXPECT_FALSE(Shown("out-of-livesUI"));

  Preferences().SetInt("extraLives", 1);
  Click("successPanel", "buttonNextLevel");
  Frames(70);
  EXPECT_EQ(e->sceneName(), "level-splash");
  ExpectNothingMissing(e->resources());
}

TEST_F(screens, SuccessQuitGoesBackToTheTitle) {
  Boot();
  Go("success-scene");
  // Waits out the cover first; a click during the fade would be ignored, as the test above shows.
  Frames(65);
  Click("successPanel", "buttonQuit");
  Frames(70);
  EXPECT_EQ(e->sceneName(), "title-screen");
}

// Every button of a screen is at least 9 mm across on a 6-inch phone held in landscape.
void ExpectFingerSized(const scene& world, const screen_info& s, const std::string& where) {
  // Pixels per inch from the diagonal. For 1280x720 that is 1468.6 / 6 = 244.8, so 9 mm comes to
  // about 87 pixels.
  const double ppi = std::hypot(double(s.width), double(s.height)) / 6.0;
  int buttons = 0;
  for (const auto& o : world.objects()) {
    if (!o->FindBehaviour<ui_button>() || !o->activeInTree()) continue;
    std::optional<rect> r = ScreenRectOf(*o, world, s);
    if (!r) continue;
    ++buttons;
    // The shorter side decides, so a wide but flat button fails. 25.4 converts inches to
    // millimetres.
    const double mm = std::min(r->width(), r->height()) / ppi * 25.4;
    EXPECT_GE(mm, 9.0) << where << " " << s.width << "x" << s.height << ": " << o->name();
  }
  // Without this a screen whose buttons were all hidden or not laid out would pass with nothing
  // measured.
  EXPECT_GT(buttons, 0) << where;
}

TEST_F(screens, EveryButtonIsBigEnoughForAFinger) {
  for (const screen_info s : {screen_info{1280, 720}, screen_info{2400, 1080}, screen_info{2960, 1440}}) {
    // The old engine goes before the static state is reset, in the same order as TearDown();
    // Boot() then builds a new one with this screen size.
    e.reset();
    game_fix::RestoreStartValues();
    Boot({}, s);
    Go("title-screen");
    Frame();
    // Every panel open at once, so that every button is laid out.
    for (const material_ptr& m :
         {title_script::profileUI, title_script::creditsUI, title_script::rewardsUI, title_script::eraseSaveAUI,
          title_script::eraseSaveBUI, game_fix::storeUI, game_fix::powerupsUI, game_fix::outOfLivesUI,
          game_fix::purchaseCompleteUI, game_fix::adsNotAvailableUI, game_fix::maximumAdsUI})
      m->tint = color::white();
    // The store is measured on both of its pages. The frame after each change lets the new page be
    // laid out before its buttons are measured.
    for (int page = 0; page < 2; ++page) {
      Preferences().SetInt("storePage", page);
      Frame();
      ExpectFingerSized(e->scene(), s, "title");
    }
    Go("success-scene");
    ExpectFingerSized(e->scene(), s, "success");
  }
}

}  // namespace
}  // namespace menu_test
