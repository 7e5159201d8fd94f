// The controls hint: on a save whose player has not yet jumped and attacked, a story level shows
// "Swipe to jump · Tap to attack" under "Touch to Start" and takes it away with the task at the
// press. A jump and an attack in play record the controls as learned in the save file, so the
// next run shows no hint; erasing the save brings it back.
#include <filesystem>

#include "hero/player.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/save_keys.hpp"
#include "state/save_record.hpp"
#include "tests/level/level_fixture.hpp"

namespace level_test {
namespace {

namespace fs = std::filesystem;

class controls_hint : public level_world {
 protected:
  void SetUp() override {
    level_world::SetUp();
    dataDir = TestTempFolder("controls-hint");
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
  }
  void TearDown() override {
    level_world::TearDown();
    fs::remove_all(dataDir);
  }

  // A run of the game on this test's save file, started at `scene`.
  void Run(const std::string& scene, const std::function<void(preferences&)>& prepare = {}) {
    e.reset();
    Fresh();
    Enter(scene, prepare);
  }
  void Press(vec2 at) {
    e->input().BeginFrame();
    e->input().Press(at);
    e->Step(1.0 / 60);
  }
  void Release(vec2 at) {
    e->input().BeginFrame();
    e->input().Release(at);
    e->Step(1.0 / 60);
  }
  void Tap(vec2 at) {
    Press(at);
    Release(at);
  }

  static float Alpha(const char* name) {
    scene_object* o = Find(name);
    if (!o) return -1;
    if (ui_text* t = o->FindBehaviour<ui_text>()) return t->color.a;
    if (ui_image* i = o->FindBehaviour<ui_image>()) return i->color.a;
    return -1;
  }
  static int Learned() { return Preferences().GetInt(save_keys::controlsLearned, -1); }

  // Plays the level's intro with one press; true once the hero reads gestures.
  bool StartPlay() {
    if (UntilCanStart() < 0) return false;
    Frames(40);
    Tap({640, 200});
    for (int f = 0; f < 60 * 20; ++f) {
      Frame();
      scene_object* hero = Find("player");
      if (hero && hero->FindBehaviour<player>()->landedFromStartA) return true;
    }
    return false;
  }
};

TEST_F(controls_hint, AFreshSaveShowsTheHintWithTouchToStartAndItLeavesAtThePress) {
  Run("factory");
  EXPECT_EQ(Learned(), 0);
  ASSERT_GT(UntilCanStart(), 0);
  EXPECT_EQ(Find("taskText")->FindBehaviour<ui_text>()->text, "Touch to Start");
  EXPECT_EQ(Find("controlsHint")->FindBehaviour<ui_text>()->text, "Swipe to jump \u00b7 Tap to attack");
  Frames(40);  // both fade in together
  EXPECT_FLOAT_EQ(Alpha("taskText"), 1);
  EXPECT_FLOAT_EQ(Alpha("controlsHint"), 1);
  EXPECT_FLOAT_EQ(Alpha("controlsHintPlate"), 1);

  Tap({640, 200});
  Frames(40);
  EXPECT_FLOAT_EQ(Alpha("controlsHint"), 0);
  EXPECT_FLOAT_EQ(Alpha("controlsHintPlate"), 0);
  // The objective that follows comes without it.
  for (int f = 0; f < 60 * 10 && Find("taskText")->FindBehaviour<ui_text>()->text == "Touch to Start"; ++f) Frame();
  Frames(40);
  EXPECT_EQ(Find("taskText")->FindBehaviour<ui_text>()->text, "Objective: Save 10 orphans.");
  EXPECT_GT(Alpha("taskText"), 0.9f);
  EXPECT_FLOAT_EQ(Alpha("controlsHint"), 0);
  EXPECT_EQ(Learned(), 0);  // the intro's press is neither a jump nor an attack
}

TEST_F(controls_hint, AJumpAndAnAttackLearnTheControlsForTheNextRun) {
  Run("factory");
  ASSERT_TRUE(StartPlay());
  Press({640, 200});
  Release({640, 420});  // a swipe up
  EXPECT_EQ(Learned(), 0) << "a jump alone";
  Frames(90);
  Tap({900, 300});
  EXPECT_EQ(Learned(), 1);

  // The next start of the game reads the save file.
  Run("factory");
  EXPECT_EQ(Learned(), 1);
  ASSERT_GT(UntilCanStart(), 0);
  Frames(40);
  EXPECT_EQ(Find("taskText")->FindBehaviour<ui_text>()->text, "Touch to Start");
  EXPECT_FLOAT_EQ(Alpha("taskText"), 1);
  EXPECT_FLOAT_EQ(Alpha("controlsHint"), 0);
  EXPECT_FLOAT_EQ(Alpha("controlsHintPlate"), 0);

  // Erasing the save forgets it.
  game_fix* fix = game_fix::PersistentObject()->FindBehaviour<game_fix>();
  ASSERT_NE(fix, nullptr);
  fix->ResetSaveGame();
  EXPECT_EQ(Learned(), 0);
}

TEST_F(controls_hint, TheTutorialShowsNoHintButLearnsTheControlsToo) {
  Run("tutorial-level");
  ASSERT_GT(UntilCanStart(), 0);
  Frames(40);
  EXPECT_FLOAT_EQ(Alpha("controlsHint"), 0);
  for (int f = 0; f < 60 * 10; ++f) {
    Frame();
    if (Find("player")->FindBehaviour<player>()->landedFromStartA) break;
  }
  Tap({900, 300});
  EXPECT_EQ(Learned(), 0) << "an attack alone";
  Frames(60);
  Press({640, 200});
  Release({640, 420});
  EXPECT_EQ(Learned(), 1);
}

// A save written before the hint has no key for it: it is read as whole, the key filled with its
// start value, and starts with the hint as a fresh one does.
TEST_F(controls_hint, AnOlderSaveWithoutTheKeyIsWholeAndShowsTheHint) {
  preference_map older = FreshRecord();
  older.erase(save_keys::controlsLearned);
  older[save_keys::cash] = 250;
  std::string why;
  ASSERT_TRUE(CheckSaveRecord(older, {}, why)) << why;
  EXPECT_EQ(older.at(save_keys::controlsLearned), preference_value(0));
  EXPECT_EQ(older.at(save_keys::cash), preference_value(250)) << "the rest of the save is kept";

  // The same through a save file on disk, read at the next start.
  Run("factory");
  Preferences().SetInt(save_keys::cash, 250);
  Preferences().DeleteKey(save_keys::controlsLearned);
  Run("factory");
  EXPECT_EQ(Learned(), 0);
  EXPECT_EQ(Preferences().GetInt(save_keys::cash), 250);
  ASSERT_GT(UntilCanStart(), 0);
  Frames(40);
  EXPECT_FLOAT_EQ(Alpha("controlsHint"), 1);
}

}  // namespace
}  // namespace level_test
