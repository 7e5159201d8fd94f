// The tutorial's stage changes on the real scene: the platforms' looks and slides, the crate groups
// fading in, the goal sound, the finish after the last lesson and where a fall puts the hero back.
#include "hero/player.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "tests/level/level_fixture.hpp"

namespace level_test {
namespace {

class tutorial_stages : public level_world {
 protected:
  // The tutorial after its intro, with the hero switched off where only the controller counts
  // (it would otherwise move the stage on from wherever it stands).
  void Start(bool heroPlays = false) {
    Enter("tutorial-level");
    ASSERT_GE(UntilCanStart(), 0);
    if (!heroPlays) Hero().SetEnabled(false);
  }
  static player& Hero() { return *Find("player")->FindBehaviour<player>(); }
  static scene_object& Border(int i) { return *Find("border" + std::to_string(i)); }
  static std::string Task() { return Find("taskText")->FindBehaviour<ui_text>()->text; }
  static std::string Goal() { return Find("goalText")->FindBehaviour<ui_text>()->text; }
  static bool LooksLike(int border, const std::string& suffix) {
    return Border(border).FindBehaviourInTree<sprite_view>()->sprite ==
           Resources().Sprite("levels/tutorial-level/borders/floor-platform" + suffix);
  }
  // One-shot sounds of `clip` waiting to play or playing.
  static int Playing(const sound_ptr& clip) {
    int n = 0;
    for (const auto& o : Engine().scene().objects())
      if (const voice* v = o->FindBehaviour<voice>(); v && v->clip == clip && !o->removing()) ++n;
    return n;
  }
  // Moves the stage on as the hero or a crate would, from `from` to `from` + 1.
  void Advance(int from) {
    Controller()->tutorialPreviousStage = from;
    game_control::tutorialStage = from + 1;
    Frame();
  }
  // Steps until the running stage change is over; the frames it took, or -1.
  int UntilReady(int limit = 200) {
    for (int f = 1; f <= limit; ++f) {
      Frame();
      if (game_control::tutorialStageIsready) return f;
    }
    return -1;
  }
  // The crates of a stage's group.
  static std::vector<scene_object*> Group(int stage) {
    std::vector<scene_object*> out;
    for (transform* c : Find("crate-stage" + std::to_string(stage))->transform().children())
      out.push_back(&c->object());
    return out;
  }
};

TEST_F(tutorial_stages, StageOneStartsAtOnceAndChangesOnlyTheLooks) {
  Start();
  const int sounds = Playing(game_fix::sound_goal);
  Advance(0);
  // No slide to wait for: the stage is ready within the frame that started it.
  EXPECT_TRUE(game_control::tutorialStageIsready);
  EXPECT_EQ(Controller()->tutorialPreviousStage, 1);
  EXPECT_TRUE(LooksLike(0, "-blue"));
  EXPECT_TRUE(LooksLike(1, ""));
  EXPECT_FLOAT_EQ(Border(0).transform().position().x, -3);
  EXPECT_FLOAT_EQ(Border(1).transform().position().x, 15);
  EXPECT_EQ(Task(), "Swipe to jump");
  EXPECT_EQ(Playing(game_fix::sound_goal), sounds + 1);
  EXPECT_EQ(Goal(), "1 / 7");
}

TEST_F(tutorial_stages, AStageWithoutCratesIsReadyRightAfterItsSlide) {
  Start();
  Advance(2);
  EXPECT_FALSE(game_control::tutorialStageIsready);
  EXPECT_EQ(Task(), "Land on a wall to wall run");
  EXPECT_TRUE(LooksLike(0, "-blue"));
  // Ready as the one-second slide ends (a frame of slack for the summed frame times).
  const int took = UntilReady();
  EXPECT_GE(took, 59);
  EXPECT_LE(took, 61);
  EXPECT_FLOAT_EQ(Border(2).transform().position().x, 28.5f);
  EXPECT_FLOAT_EQ(Border(3).transform().position().x, 28.5f);
  // The next lesson's crates are still out of play.
  for (scene_object* c : Group(4)) EXPECT_FALSE(c->FindBehaviour<box_shape>()->enabled());
}

TEST_F(tutorial_stages, TheSlideBlendsPlacesAndTurnsThenTheCratesFadeIn) {
  Start();
  Advance(3);
  Frames(29);  // half of the slide
  // Each platform half way from its stage-3 pose to its stage-4 pose, turn included.
  struct pose {
    int border;
    float x, y, rot;
  };
  for (const pose& p :
       {pose{1, 18, 1.5f, 0}, pose{2, 16.75f, 20.25f, 45}, pose{3, 28.75f, 26.25f, 45}, pose{4, 17, 46.5f, 0}}) {
    SCOPED_TRACE(p.border);
    const ::transform& t = Border(p.border).transform();
    EXPECT_NEAR(t.position().x, p.x, 1e-3f);
    EXPECT_NEAR(t.position().y, p.y, 1e-3f);
    EXPECT_NEAR(t.rotation(), p.rot, 1e-2f);
  }
  const std::vector<scene_object*> crates = Group(4);
  ASSERT_EQ(crates.size(), 2u);
  for (scene_object* c : crates) EXPECT_FALSE(c->FindBehaviour<box_shape>()->enabled());

  Frames(30 + 30);  // the slide's end and half of the fade
  EXPECT_FALSE(game_control::tutorialStageIsready);
  for (scene_object* c : crates) {
    EXPECT_TRUE(c->FindBehaviour<box_shape>()->enabled());
    EXPECT_NEAR(c->FindBehaviourInTree<sprite_view>()->color.a, 0.5f, 0.05f);
  }
  // One second of slide and one of fade, each with a frame of slack for the summed frame times.
  const int total = 1 + 29 + 60 + UntilReady();
  EXPECT_GE(total, 120);
  EXPECT_LE(total, 123);
  for (scene_object* c : crates) {
    EXPECT_FLOAT_EQ(c->FindBehaviourInTree<sprite_view>()->color.a, 1);
    // Awake: a crate that has started has taken its kind's name.
    EXPECT_EQ(c->name(), "crate-wood");
  }
  EXPECT_EQ(Task(), "Tap an object to attack it");
  EXPECT_TRUE(LooksLike(2, "-red"));
}

TEST_F(tutorial_stages, TheLastLessonFinishesOnceAndShowsSevenOfSevenWhileFadingOut) {
  Start();
  game_control::tutorialStage = 7;  // the last crate of stage 6 broke
  Frame();
  EXPECT_TRUE(game_control::levelFinished);
  EXPECT_EQ(Goal(), "7 / 7");
  for (int f = 0; f < 30; ++f) {
    Frame();
    ASSERT_EQ(e->sceneName(), "tutorial-level") << "still fading out after " << f << " frames";
    EXPECT_EQ(Goal(), "7 / 7");
  }
  for (int f = 0; f < 120 && e->sceneName() != "success-scene"; ++f) Frame();
  EXPECT_EQ(e->sceneName(), "success-scene");
  EXPECT_EQ(game_fix::currentSeries, 1);
}

// Fallen out in any stage, the hero stands again on that stage's checkpoint platform, facing
// right; and standing there never counts as reaching the stage's goal.
TEST_F(tutorial_stages, AFallPutsTheHeroOnTheStagesCheckpointInThatStagesLayout) {
  Start(/*heroPlays=*/true);
  game_control& c = *Controller();
  const int expected[7] = {0, 1, 0, 1, 0, 0, 3};
  for (int s = 0; s <= 6; ++s) {
    SCOPED_TRACE("stage " + std::to_string(s));
    for (int i = 0; i < 5; ++i) {
      const vec3 p = c.borderPositions[static_cast<size_t>(s * 5 + i)];
      Border(i).transform().SetPosition({p.x, p.y, 0});
      Border(i).transform().SetRotation(p.z);
    }
    c.tutorialPreviousStage = s;
    game_control::tutorialStage = s;
    player& hero = Hero();
    hero.Detach();
    hero.transform().SetPosition({40, -29.5f, 0});
    hero.playerState = "falling";
    hero.velocity = {0, -10, 0};
    if (hero.flip == 1) hero.FlipX();
    Frame();
    scene_object& checkpoint = Border(expected[s]);
    EXPECT_EQ(hero.object().parent(), &checkpoint);
    EXPECT_EQ(hero.playerState, "idle");
    EXPECT_EQ(hero.flip, 1);
    EXPECT_NEAR(hero.transform().position().x, checkpoint.transform().position().x, 1e-3f);
    EXPECT_NEAR(hero.transform().position().y, checkpoint.transform().position().y + 1.5f, 1e-3f);
    Frames(5);
    EXPECT_EQ(game_control::tutorialStage, s);
    EXPECT_EQ(hero.playerState, "idle") << "the checkpoint's top holds the hero";
  }
}

}  // namespace
}  // namespace level_test
