// The autoplay on the real game: from the title into a level by touches alone, breaking crates,
// drawing nothing from the game's random source, and leaving a record that replays the same game.
#include <gtest/gtest.h>

#include <fstream>

#include "autoplay/autoplayer.hpp"
#include "platform/io/input_script.hpp"
#include "platform/view/scene_view.hpp"
#include "tests/level/level_fixture.hpp"

namespace {
using namespace level_test;

class autoplay_play : public level_world {
 protected:
  // Steps `frames` frames with the autoplay (seed `seed`) or a script feeding the input.
  void Play(int frames, autoplayer* player, const input_script* script, input_recorder* recorder) {
    if (recorder) e->input().SetRecorder(recorder);
    for (int f = 1; f <= frames; ++f) {
      e->input().BeginFrame();
      if (recorder) recorder->BeginFrame(f);
      if (script) script->Apply(f, e->input());
      if (player) {
        scene_view view(*e);
        player->Frame(view, e->input());
      }
      e->Step(1.0 / 60);
    }
    e->input().SetRecorder(nullptr);
  }
  // What the game is at: the hero's place and the round's counters, and the next draw of the
  // game's random source.
  std::string State() {
    scene_object* hero = Find("player");
    vec3 p = hero ? hero->transform().position() : vec3{};
    return e->sceneName() + " hero " + std::to_string(p.x) + "," + std::to_string(p.y) + " crates " +
           std::to_string(game_control::cratesSmashed) + " orphans " + std::to_string(game_control::orphans) +
           " thugs " + std::to_string(game_control::enemiesDefeated) + " draw " +
           std::to_string(e->random().IntBelow(0, 1 << 30));
  }
};

TEST_F(autoplay_play, FromTheTitleIntoTheFirstLevelByTouches) {
  Enter("title-screen");
  autoplayer player(3);
  std::string reached;
  for (int f = 0; f < 3600 && !game_control::gameStarted; f += 60) {
    Play(60, &player, nullptr, nullptr);
    reached = e->sceneName();
  }
  EXPECT_EQ(reached, "factory") << "the daily reward, Play and Touch to Start";
  EXPECT_TRUE(game_control::gameStarted);
}

TEST_F(autoplay_play, ItsRecordReplaysTheSameGameAndTheGameDrawsAsUnderAPersonsHand) {
  const std::filesystem::path record = TestTempFolder("autoplay-record") / "input.txt";
  std::filesystem::create_directories(record.parent_path());
  Enter("factory");
  autoplayer player(7);
  {
    input_recorder recorder;
    ASSERT_TRUE(recorder.Open(record, {1280, 720}, nullptr));
    Play(2400, &player, nullptr, &recorder);
  }
  const std::string played = State();
  EXPECT_GT(game_control::cratesSmashed, 0) << "it breaks crates";
  e.reset();
  Fresh();

  input_script script;
  std::string error;
  ASSERT_TRUE(script.Load(record, &error)) << error;
  Enter("factory");
  Play(2400, nullptr, &script, nullptr);
  EXPECT_EQ(State(), played) << "the same touches, the same game: nothing of the autoplay's own choices leaks into it";
}

TEST_F(autoplay_play, ItReadsEachNewTaskBeforeItActsOnIt) {
  // The tutorial's tasks, timed from the frame each new one shows to the first touch after it: no
  // sooner than its words at a quick reader's pace (260 a minute) and a moment to make sense of it.
  Enter("tutorial-level");
  autoplayer player(5);
  std::string shown;
  int shownAt = -1, checked = 0;
  for (int f = 1; f <= 3600 && checked < 3; ++f) {
    e->input().BeginFrame();
    {
      scene_view view(*e);
      object_view task = view.Find("taskText");
      const field_value text = task ? task.Field("ui_text", "text") : field_value();
      if (task && task.shownOpacity() > 0.5f && text.isString() && text.string() != shown) {
        shown = text.string();
        shownAt = f;
      }
      player.Frame(view, e->input());
    }
    if (e->input().pointerPressed() && shownAt > 0) {
      int words = 1;
      for (char c : shown) words += c == ' ';
      const double least = words * 60.0 / 260 + 0.4;
      EXPECT_GE((f - shownAt) / 60.0, least) << "\"" << shown << "\" was acted on before it was read";
      shownAt = -1;
      ++checked;
    }
    e->Step(1.0 / 60);
  }
  EXPECT_EQ(checked, 3) << "the first tasks were met and answered";
}
}  // namespace
