/*
 * Steps a booted game frame by frame and checks what the per-frame work leaves in the game_fix
 * fields, the saved integers and the voices. These tests boot first, then set up amounts, objects
 * or clips, and read the results after stepping. Frame time, screenshot numbering and loop points
 * are also tested as plain functions, without a running game.
 */
#include "platform/ui/ui_components.hpp"
#include "state/frame_step.hpp"
#include "tests/state/state_fixture.hpp"

namespace state_test {
namespace {

using frame_step = world;

// The second argument is the lowest frame rate that is followed in real time: 15 gives a ceiling
// of 1/15 s. A longer frame slows the game down instead of making it jump.
TEST(FrameTimeTest, SlowFramesAdvanceByAFifteenthAtMost) {
  const struct {
    double engineDelta;
    float expected;
  } cases[] = {
      {0.1, 1.0f / 15},                    // 10 frames a second
      {1.0 / 60, 1.0f / 60},               // real frame time
      {1.0 / 15, 1.0f / 15},               // the limit itself
      {0.5, 1.0f / 15},      {0.0, 0.0f},  // a frozen game stands still
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(ClampedFrameTime(c.engineDelta, 15), c.expected) << c.engineDelta;
}

TEST_F(frame_step, MyDeltaTimeFollowsTheEngineFrame) {
  Boot(Existing);
  Frame(0.1);
  EXPECT_FLOAT_EQ(game_fix::myDeltaTime, 1.0f / 15);
  Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(game_fix::myDeltaTime, 1.0f / 60);
}

TEST_F(frame_step, PendingCashIsPaidQuicklyThenSlowly) {
  Boot([](preferences& p) { Existing(p); });
  Preferences().SetInt("cashToAdd", 100);  // after the start-up flush
  scene_object& panel = CreateObject("cashPanel");
  // The panel starts dark grey so that the white expected after the payment can only come from the
  // payment itself.
  panel.AddBehaviour<ui_image>().color = {0.3f, 0.3f, 0.3f, 1};
  // One frame of 1/50 s pays three units: 0.02 s covers the first two gaps (~0.0096 s, ~0.0097 s).
  Frame(0.02);
  EXPECT_EQ(Int("cash"), 3);
  EXPECT_EQ(Int("cashToAdd"), 97);
  EXPECT_EQ(panel.FindBehaviour<ui_image>()->color, color::white());
  // The rest takes about sum(0.2 / (0.2 c + 1)) for c = 1..96, ~2.9 s.
  Frames(135, 0.02);
  EXPECT_GT(Int("cashToAdd"), 0);
  Frames(15, 0.02);
  EXPECT_EQ(Int("cashToAdd"), 0);
  EXPECT_EQ(Int("cash"), 100);
  // With nothing left to pay the delay is back at zero, so a later payment can start at once.
  EXPECT_FLOAT_EQ(fix->delayGiveCoins, 0);
}

TEST_F(frame_step, TheLastUnitsComeAboutASixthOfASecondApart) {
  Boot(Existing);
  Preferences().SetInt("diamondsToAdd", 2);
  Frame(0.02);
  EXPECT_EQ(Int("diamonds"), 1);  // the first at once
  // The next after 0.2 / (1 x 0.2 + 1) = 0.167 s, i.e. 0.147 s after this frame.
  Frames(7, 0.02);
  EXPECT_EQ(Int("diamonds"), 1);
  // Seven frames made 0.14 s, just under the 0.147 s still to wait. This eighth makes 0.16 s and
  // pays the last unit.
  Frame(0.02);
  EXPECT_EQ(Int("diamonds"), 2);
  EXPECT_EQ(Int("diamondsToAdd"), 0);
}

TEST_F(frame_step, ExtraLivesArePaidWithTheOneLifeSound) {
  Boot(Existing);
  Preferences().SetInt("extraLivesToAdd", 1);
  CreateObject("lifeSound");  // an older one still playing
  Frame();
  EXPECT_EQ(Int("extraLives"), 1);
  Frame();
  int lifeSounds = 0;
  for (auto& o : e->scene().objects()) lifeSounds += o->name() == "lifeSound";
  // None is accepted as well as one; what must not happen is the old and the new sound existing
  // together.
  EXPECT_LE(lifeSounds, 1);
}

// A life costs 300. The 650 would cover two at once, but each frame buys one: 650, 350, 50. The
// last 50 is too little and stays.
TEST_F(frame_step, CashBuysOneExtraLifePerFrame) {
  Boot(Existing);
  Preferences().SetInt("cash", 650);
  Frame();
  EXPECT_EQ(Int("cash"), 350);
  EXPECT_EQ(Int("extraLives"), 1);
  Frame();
  EXPECT_EQ(Int("cash"), 50);
  EXPECT_EQ(Int("extraLives"), 2);
  Frame();
  EXPECT_EQ(Int("cash"), 50);
  EXPECT_EQ(Int("extraLives"), 2);
}

// At the cap a life bought would be clamped away by the next save: the coins stay.
TEST_F(frame_step, AtTheExtraLivesCapCashBuysNothingAndIsKept) {
  Boot(Existing);
  Preferences().SetInt("extraLives", 9999);
  Preferences().SetInt("cash", 900);
  Frame();
  EXPECT_EQ(Int("extraLives"), 10000);
  EXPECT_EQ(Int("cash"), 600);
  // The 600 left would pay for two more lives, so only the cap of 10000 can be holding the
  // purchase back.
  Frames(3);
  EXPECT_EQ(Int("extraLives"), 10000);
  EXPECT_EQ(Int("cash"), 600);
}

TEST_F(frame_step, PhotoModeFreezesTheGameAndItRecoversOverAFewFrames) {
  Boot(Existing);
  scene_object& canvasObject = CreateObject("CanvasScreenspace");
  ui_canvas& canvas = canvasObject.AddBehaviour<ui_canvas>();
  Frame();
  PressKey("c");
  EXPECT_TRUE(game_fix::cameraMode);
  EXPECT_FLOAT_EQ(game_fix::gameSpeed, 0);
  EXPECT_FALSE(canvas.enabled());
  Frame();
  EXPECT_FLOAT_EQ(game_fix::myDeltaTime, 0);
  PressKey("c");
  EXPECT_FALSE(game_fix::cameraMode);
  EXPECT_TRUE(canvas.enabled());
  // Each frame closes a fifth of the distance to full speed: 0 + 0.2 x 1 = 0.2, then 0.2 + 0.2 x
  // 0.8 = 0.36, and so on. The first step is already taken when the key press returns, so the loop
  // starts at index 1.
  const float expected[] = {0.2f, 0.36f, 0.488f, 0.5904f};
  EXPECT_NEAR(game_fix::gameSpeed, expected[0], 1e-5);
  for (int i = 1; i < 4; ++i) {
    Frame();
    EXPECT_NEAR(game_fix::gameSpeed, expected[i], 1e-5);
    EXPECT_NEAR(Time().scale, expected[i], 1e-5);
  }
}

TEST(ScreenshotFileTest, TheFirstFreeNumberIsUsed) {
  const fs::path dir = FreshFolder("screenshot-numbers");
  const fs::path shots = dir / "screenshots";
  // The folder does not exist yet, and the name is still worked out: number 1 is free.
  EXPECT_EQ(NextScreenshotFile(dir), shots / "screenshot1.png");
  fs::create_directories(shots);
  for (int n : {1, 2}) std::ofstream(shots / ("screenshot" + std::to_string(n) + ".png")) << "x";
  EXPECT_EQ(NextScreenshotFile(dir), shots / "screenshot3.png");
  fs::remove(shots / "screenshot2.png");
  std::ofstream(shots / "screenshot3.png") << "x";
  EXPECT_EQ(NextScreenshotFile(dir), shots / "screenshot2.png");  // a gap is filled first
  fs::remove_all(dir);
}

TEST_F(frame_step, SpaceInPhotoModeMakesTheScreenshotFolderInTheDataFolder) {
  Boot(Existing);
  PressKey("c");
  PressKey("space");
  // The null renderer takes no picture, but the folder is there, inside the data folder.
  EXPECT_TRUE(fs::is_directory(dir / "data" / "screenshots"));
}

// The overshoot is carried across the jump: 78.06 - 78.055 + 0.055 = 0.06. Points of 0 and 0 mean
// no loop, and an end of 10 before a back point of 20 is ignored, since jumping there would move
// the music forwards.
TEST(MusicLoopTest, LoopPointsJumpBackOnlyWhenTheEndIsAfterTheBackPoint) {
  EXPECT_NEAR(LoopedPosition(78.06, 78.055f, 0.055f), 0.06, 1e-4);
  EXPECT_DOUBLE_EQ(LoopedPosition(78.0, 78.055f, 0.055f), 78.0);
  EXPECT_DOUBLE_EQ(LoopedPosition(50, 0, 0), 50);
  EXPECT_DOUBLE_EQ(LoopedPosition(50, 10, 20), 50);
}

TEST_F(frame_step, BothVoicesJumpAtTheLevelLoopPoint) {
  Boot(Existing);
  voice& music = *game_fix::music;
  voice& child = *game_fix::music_child;
  music.clip = MakeClip("soundtrack/warehouse", 100);
  child.clip = MakeClip("soundtrack/warehouse-boss", 100);
  music.Play();
  child.Play();
  game_fix::levelTrackLoop = {78.055f, 0.055f};
  music.SetTime(78.06);
  child.SetTime(78.06);
  Frame();
  EXPECT_NEAR(music.time(), 0.06 + 1.0 / 60, 1e-3);
  // The tolerance is far tighter than the one above because the two voices have to stay in step
  // with each other; a small drift between them matters more than the exact position.
  EXPECT_NEAR(child.time(), music.time(), 1e-9);
}

TEST_F(frame_step, TheTitleTrackLoopsOnItsOwnPoint) {
  Boot(Existing);
  voice& music = *game_fix::music;
  voice& child = *game_fix::music_child;
  music.clip = MakeClip("soundtrack/main-track", 200);
  child.clip = MakeClip("soundtrack/warehouse-boss", 200);
  music.Play();
  child.Play();
  child.SetTime(120);
  // This lies 0.01 s past the title's loop end of 134.99, so the frame jumps to 0.17 s and then
  // plays 1/60 s more. The second voice keeps its own position, even with a clip loaded.
  music.SetTime(135.0);
  Frame();
  EXPECT_NEAR(music.time(), 135.0 - 134.99 + 0.16 + 1.0 / 60, 1e-3);
  EXPECT_NEAR(child.time(), 120 + 1.0 / 60, 1e-3);  // the title track has no second voice
}

}  // namespace
}  // namespace state_test
