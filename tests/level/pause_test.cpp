// Pausing a real level: by the button, by Escape, by the engine's own pause. The level stands
// exactly where it was, the hero never reads the touches that work the button and the panel, and
// Quit costs one life and brings the title with its music.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "hero/player.hpp"
#include "level/pause_control.hpp"
#include "platform/content/state_dump.hpp"
#include "platform/sound/voice.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_geometry.hpp"
#include "state/save_keys.hpp"
#include "tests/level/level_fixture.hpp"

namespace {

using nlohmann::json;
constexpr double kDt = 1.0 / 60;

class level_pause : public level_test::level_world {
 protected:
  void EnterWithLives(const std::string& scene, int lives, int extraLives) {
    Enter(scene, [&](preferences& p) {
      p.SetString("saveCreated", "true");
      p.SetInt("lifeRegenTime_year", 2030);  // no life grows back meanwhile
      p.SetInt(save_keys::lives, lives);
      p.SetInt(save_keys::extraLives, extraLives);
    });
  }
  // The level started the player's way and played on for a while.
  void StartPlaying(const std::string& scene) {
    ASSERT_GT(UntilCanStart(), 0);
    Click({640, 200});
    for (int f = 0; f < 60 * 30 && !game_control::gameStarted; ++f) Frame();
    ASSERT_TRUE(game_control::gameStarted) << scene;
    Frames(120);
  }
  // A press in one frame and its release in the next, at screen pixels.
  void Click(vec2 at, vec2 releaseAt = {-1, -1}) {
    e->input().BeginFrame();
    e->input().Press(at);
    e->Step(kDt);
    e->input().BeginFrame();
    const vec2 to = releaseAt.x < 0 ? at : releaseAt;
    e->input().Move(to);
    e->input().Release(to);
    e->Step(kDt);
  }
  void Escape() {
    e->input().BeginFrame();
    e->input().KeyPress("escape");
    e->input().KeyRelease("escape");
    e->Step(kDt);
  }
  // The middle of a shown widget on the screen, checked to be the button a press there meets.
  vec2 Centre(const char* name) {
    scene_object* o = Find(name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return {};
    auto r = ScreenRectOf(*o, e->scene(), e->screen());
    EXPECT_TRUE(r) << name;
    if (!r) return {};
    const vec2 c{(r->xMin + r->xMax) / 2, (r->yMin + r->yMax) / 2};
    const ui_button* b = ButtonAt(e->scene(), e->screen(), c);
    EXPECT_TRUE(b && &b->object() == o) << name << " is not the button under its own middle";
    return c;
  }
  pause_control& Pause() { return *Find("pause")->FindBehaviour<pause_control>(); }
  player& Hero() { return *Find("player")->FindBehaviour<player>(); }

  // The level's state: every object but the pause panel's and the persistent object's, every
  // class-wide field but the persistent object's and the panel's.
  json LevelState() {
    std::set<uint64_t> aside;
    for (auto& obj : e->scene().objects())
      for (transform* t = &obj->transform(); t; t = t->parent())
        if (t->object().name() == "pause" || (t->object().persistent() && !t->parent()))
          aside.insert(obj->creationIndex());
    json d = json::parse(DumpStateJson(*e));
    json kept = json::array();
    for (auto& o : d["objects"])
      if (!aside.count(o["creationIndex"].get<uint64_t>())) kept.push_back(o);
    json classes = d["classes"];
    classes.erase("game_fix");
    classes.erase("pause_control");
    return {{"scene", d["scene"]}, {"classes", classes}, {"objects", kept}};
  }
};

TEST_F(level_pause, APausedLevelStandsExactlyWhereItWasUntilResumed) {
  EnterWithLives("factory", 3, 0);
  StartPlaying("factory");
  // Escape asked for the pause during this frame: the frame is stepped whole, the next is frozen.
  Escape();
  const json before = LevelState();
  ASSERT_TRUE(Pause().paused);
  ASSERT_TRUE(Find("pausePanel"));
  for (int f = 0; f < 180; ++f) Frame();
  const json after = LevelState();
  EXPECT_EQ(before, after) << "the level moved while paused";
  EXPECT_EQ(game_fix::gameSpeed, 1.0f);
  EXPECT_EQ(game_fix::targetGameSpeed, 1.0f);

  const float clock = game_control::roundTime;
  Escape();
  EXPECT_FALSE(Pause().paused);
  EXPECT_EQ(Find("pausePanel"), nullptr);
  Frames(60);
  EXPECT_GT(game_control::roundTime, clock + 0.5f) << "the level did not go on";
}

TEST_F(level_pause, TheHeroNeverReadsTheTouchesThatWorkTheButtonAndThePanel) {
  EnterWithLives("factory", 3, 0);
  // Before play: a press on the pause button is not the intro's start.
  ASSERT_GT(UntilCanStart(), 0);
  Click(Centre("pauseButton"));
  EXPECT_TRUE(Pause().paused);
  EXPECT_EQ(Hero().playerState, "idle") << "the intro began from the pause button";
  Click(Centre("pauseResume"));
  Frames(30);
  EXPECT_FALSE(Pause().paused);
  EXPECT_FALSE(game_control::gameStarted);
  EXPECT_EQ(Hero().a_crate.get(), nullptr);

  StartPlaying("factory");
  for (int f = 0; f < 600 && !(Hero().playerState == "idle" && Find("player")->parent()); ++f) Frame();
  ASSERT_EQ(Hero().playerState, "idle");
  // A swipe that begins on the button is no click and no jump; a tap on it pauses, no throw.
  Click(Centre("pauseButton"), Centre("pauseButton") + vec2{-300, 300});
  EXPECT_FALSE(Pause().paused);
  Click(Centre("pauseButton"));
  ASSERT_TRUE(Pause().paused);
  // And on the panel: a swipe from Resume off it does nothing, a tap resumes.
  Click(Centre("pauseResume"), Centre("pauseResume") + vec2{0, 300});
  EXPECT_TRUE(Pause().paused);
  Click(Centre("pauseResume"));
  Frames(5);
  EXPECT_FALSE(Pause().paused);
  EXPECT_EQ(Hero().playerState, "idle");
  EXPECT_EQ(Hero().jumpCount, 0);
  EXPECT_EQ(Hero().throwFrame, -1);
  EXPECT_EQ(Find(Hero().projectileName), nullptr);
}

TEST_F(level_pause, QuitCostsOneLifeAndBringsTheTitleWithItsMusic) {
  struct quit_case {
    int lives, extraLives, livesAfter, extraAfter;
  };
  for (const quit_case& c : {quit_case{3, 2, 2, 2}, quit_case{0, 2, 0, 1}, quit_case{0, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives, " + std::to_string(c.extraLives) + " extra");
    EnterWithLives("factory", c.lives, c.extraLives);
    StartPlaying("factory");
    preferences& p = Preferences();
    ASSERT_EQ(p.GetInt(save_keys::wasMidGame), 1);
    ASSERT_EQ(p.GetInt(save_keys::lives), c.lives);
    ASSERT_EQ(p.GetInt(save_keys::extraLives), c.extraLives);
    Click(Centre("pauseButton"));
    ASSERT_TRUE(Pause().paused);
    Click(Centre("pauseQuit"));
    ASSERT_TRUE(Pause().quitting);
    Click(Centre("pauseQuit"));  // a second press during the fade changes nothing
    // Through the fade the level stays frozen: nothing there can cost a second life.
    for (int f = 0; f < 60 * 5 && e->sceneName() != "title-screen"; ++f) {
      EXPECT_EQ(p.GetInt(save_keys::lives), c.livesAfter);
      EXPECT_EQ(p.GetInt(save_keys::extraLives), c.extraAfter);
      EXPECT_EQ(p.GetInt(save_keys::wasMidGame), 0);
      if (HasFailure()) break;
      Frame();
    }
    ASSERT_EQ(e->sceneName(), "title-screen");
    Frames(5);
    EXPECT_EQ(p.GetInt(save_keys::wasMidGame), 0);
    ASSERT_TRUE(game_fix::music);
    ASSERT_TRUE(game_fix::music->clip);
    EXPECT_EQ(game_fix::music->clip->path, "soundtrack/main-track");
    EXPECT_TRUE(game_fix::music->playing());
    e.reset();
    Fresh();
  }
}

TEST_F(level_pause, TheEnginesOwnPauseDuringPlayComesBackToThePanel) {
  EnterWithLives("factory", 3, 0);
  StartPlaying("factory");
  e->SetPaused(true);
  EXPECT_NE(Find("pausePanel"), nullptr) << "the panel is up for the redraws while away";
  e->SetPaused(false);
  const json before = LevelState();
  Frames(30);
  EXPECT_EQ(before, LevelState());
  EXPECT_TRUE(Pause().paused);
}

TEST_F(level_pause, ThereIsNoPauseOnceTheRoundIsOver) {
  EnterWithLives("factory", 3, 0);
  StartPlaying("factory");
  game_control::roundOver = true;
  Frame();
  Escape();
  EXPECT_FALSE(Pause().paused);
  EXPECT_EQ(Find("pauseButton"), nullptr) << "hidden behind the death panel's moment";
}

}  // namespace
