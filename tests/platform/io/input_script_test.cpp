/*
 * Checks the text format that holds input events by frame number, both from text to the input
 * state a program reads and from a live session back to text. A script is parsed or loaded whole;
 * then, for each frame, the input starts the frame and Apply feeds it the events of that number.
 * The header line gives a screen size, used to turn the file's downward y into the input's upward
 * y. The recorder writes the same format while attached to an input, so the last test can compare
 * a live run with its replay. Tests share no state, since each builds its own objects.
 */
#include "platform/io/input_script.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/io/input.hpp"

namespace fs = std::filesystem;

namespace {

using kind = input_event::kind;

// Fields may be split by blanks or tabs, a line may end in a carriage return, and numbers may have
// an exponent, so -3e1 reads as -30. Key names are folded to one spelling: "C" becomes "c" and
// "page   up" becomes "page up".
TEST(InputScript, ParsesEventsCommentsAndNamesWithBlanks) {
  const std::string text =
      "# a swipe, then photo mode\n"
      "\n"
      "0 press 100 200\n"
      "2\tmove 150.5 -3e1   # trailing comment\r\n"
      "2 release 160 210\n"
      "10 key page   up\n"
      "1 key C\n"  // out of order: sorted before frame 2
      "11 keyup page up\n"
      "   \n";
  input_script script;
  std::string error;
  ASSERT_TRUE(script.Parse(text, "swipe.txt", &error)) << error;
  // Sorting must keep the file order inside a frame: the move of frame 2 stays ahead of its
  // release, or the pointer would end the frame at the wrong point.
  const std::vector<input_event> want = {
      {0, kind::press, {100, 200}, ""},   {1, kind::key, {}, "c"},        {2, kind::move, {150.5f, -30}, ""},
      {2, kind::release, {160, 210}, ""}, {10, kind::key, {}, "page up"}, {11, kind::keyup, {}, "page up"},
  };
  EXPECT_EQ(script.events(), want);
  EXPECT_EQ(script.LastFrame(), 11);
}

TEST(InputScript, BadLinesNameTheFileAndLine) {
  struct row {
    const char* line;
    const char* what;
  };
  // Event names are case-sensitive, unlike key names, so "Press" is unknown. The trailing comment
  // is cut before words are counted, which leaves "3 keyup # c" with no key. A step of 2 gets the
  // same message as a step with no time.
  const row rows[] = {
      {"x press 1 2", "bad frame number 'x'"},
      {"-1 press 1 2", "bad frame number '-1'"},
      {"1.5 press 1 2", "bad frame number '1.5'"},
      {"99999999999999999999 key c", "bad frame number"},
      {"3", "missing event"},
      {"3 jump", "unknown event 'jump'"},
      {"3 Press 1 2", "unknown event 'Press'"},
      {"3 press 1", "press needs exactly two numbers"},
      {"3 move 1 2 3", "move needs exactly two numbers"},
      {"3 release a 2", "bad coordinate 'a'"},
      {"3 press 1 nan", "bad coordinate 'nan'"},
      {"3 press 1 2x", "bad coordinate '2x'"},
      {"3 key", "key needs a key name"},
      {"3 keyup # c", "keyup needs a key name"},
      {"3 step", "step needs one time"},
      {"3 step 2", "step needs one time"},
      {"3 end 4", "end takes nothing"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.line);
    input_script script;
    // A good parse first gives the script one event, so the empty list checked below proves that a
    // failed parse drops both the old events and the good line ahead of the bad one.
    ASSERT_TRUE(script.Parse("0 press 1 1\n", "s.txt", nullptr));
    std::string error;
    EXPECT_FALSE(script.Parse(std::string("0 press 1 1\n# fine\n") + r.line + "\n", "s.txt", &error));
    // rfind with position 0 matches only at the start. The bad line comes third, after an event
    // and a comment, so comment lines must count towards the number.
    EXPECT_EQ(error.rfind("s.txt:3: ", 0), 0u) << error;
    EXPECT_NE(error.find(r.what), std::string::npos) << error;
    EXPECT_TRUE(script.events().empty());
    EXPECT_FALSE(script.Parse(r.line, "s.txt", nullptr));  // no error text asked for
  }
  input_script script;
  std::string error;
  EXPECT_FALSE(script.Load("/nonexistent/input.txt", &error));
  EXPECT_NE(error.find("/nonexistent/input.txt"), std::string::npos);
  // A directory exists but has no text to read, so Load must fail here too.
  EXPECT_FALSE(script.Load(fs::temp_directory_path(), &error));
}

TEST(InputScript, AFirstLineGivesTheScreenAndPointsGrowDownwards) {
  struct row {
    const char* text;
    std::optional<input_screen> screen;
    vec2 pointer;  // what the engine reads of "1 press 10 100"
    bool warns;
  };
  // With a header the height is turned over: 720 - 100 = 620 and 1170 - 100 = 1070. Without one
  // there is no height to subtract from, so y stays 100 and the script carries a warning instead
  // of failing.
  const row rows[] = {
      {"# zantelo-input 1280x720 y-down\n1 press 10 100\n", input_screen{1280, 720}, {10, 620}, false},
      {"# zantelo-input\t2532x1170   y-down \r\n1 press 10 100\n", input_screen{2532, 1170}, {10, 1070}, false},
      {"# an older script\n1 press 10 100\n", std::nullopt, {10, 100}, true},
      {"1 press 10 100\n", std::nullopt, {10, 100}, true},
      // Only the first line is the header.
      {"\n# zantelo-input 640x480 y-down\n1 press 10 100\n", std::nullopt, {10, 100}, true},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.text);
    input_script script;
    std::string error;
    ASSERT_TRUE(script.Parse(r.text, "s.txt", &error)) << error;
    EXPECT_EQ(script.screen(), r.screen);
    EXPECT_EQ(script.events()[0].position, (script_point{10, 100})) << "events keep the file's numbers";
    EXPECT_EQ(!script.warning().empty(), r.warns) << script.warning();
    if (r.warns) {
      EXPECT_NE(script.warning().find("s.txt"), std::string::npos);
    }
    input in;
    in.BeginFrame();
    // The turn happens here and not in Parse, which is why events() still shows 100 while the
    // pointer reads 620.
    script.Apply(1, in);
    EXPECT_EQ(in.pointerPosition(), r.pointer);
  }
  // Once the first line starts as a header it must be complete and in range; a broken one is an
  // error, not an older script with a warning. A width of 32 and a height of 99999 are both
  // refused.
  for (const char* bad : {"# zantelo-input 1280x720\n", "# zantelo-input 1280x720 y-up\n",
                          "# zantelo-input 1280 720 y-down\n", "# zantelo-input 32x720 y-down\n",
                          "# zantelo-input 1280x720 y-down extra\n", "# zantelo-input 1280x99999 y-down\n"}) {
    SCOPED_TRACE(bad);
    input_script script;
    std::string error;
    EXPECT_FALSE(script.Parse(std::string(bad) + "1 press 1 1\n", "s.txt", &error));
    EXPECT_EQ(error.rfind("s.txt:1: the first line must read '# zantelo-input WxH y-down'", 0), 0u) << error;
  }
}

TEST(InputScript, ARecordsFactsAreReadFromItsLeadingCommentsOnly) {
  input_script script;
  std::string error;
  ASSERT_TRUE(
      script.Parse("# zantelo-input 1280x720 y-down\n# a comment\n#seed 4\n\n# scene factory\n"
                   "# save the orphans first\n"
                   "1 press 1 1\n# clock 2026-01-01T00:00:00Z\n",
                   "r.txt", &error))
      << error;
  // The seed is read though "#seed" has no blank, and the scene though an empty line comes before
  // it, so neither ends the leading comments.
  EXPECT_EQ(script.run().seed, 4u);
  EXPECT_EQ(script.run().scene, "factory");
  EXPECT_EQ(script.run().clock, "") << "a comment after the first event is only a comment";
  // "# save the orphans first" has more than one word after "save", so it counts as prose and sets
  // nothing.
  EXPECT_EQ(script.run().save, "");
  // An older script's comments are never facts.
  ASSERT_TRUE(script.Parse("# seed 4\n1 press 1 1\n", "old.txt", &error));
  // The same script object is parsed again, so this also shows that the seed and scene of the
  // earlier text are gone.
  EXPECT_EQ(script.run(), input_run{});
  for (const char* bad :
       {"# seed x", "# seed -1", "# fps 0", "# save ../../etc/passwd", "# save a/b.json", "# fps many"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(script.Parse(std::string("# zantelo-input 1280x720 y-down\n") + bad + "\n", "r.txt", &error));
    EXPECT_EQ(error.rfind("r.txt:2: ", 0), 0u) << error;
  }
}

TEST(InputScript, AppliesEachFrameInFileOrder) {
  input_script script;
  ASSERT_TRUE(script.Parse("1 press 5 5\n1 release 6 5\n3 key space\n3 move 7 7\n4 keyup space\n", "tap.txt", nullptr));
  input in;
  struct expect {
    bool pressed, released, held, spaceDown, space;
    vec2 position;
  };
  // Frame 1 presses and releases at once, so both edges show while held is false, and the position
  // is the release's (6, 5). Frame 2 has no events: BeginFrame has cleared the edges but the
  // position stays. Calling BeginFrame after Apply would wipe the edges before they are read.
  const expect frames[] = {
      {false, false, false, false, false, {0, 0}}, {true, true, false, false, false, {6, 5}},
      {false, false, false, false, false, {6, 5}}, {false, false, false, true, true, {7, 7}},
      {false, false, false, false, false, {7, 7}}, {false, false, false, false, false, {7, 7}},
  };
  for (int64_t f = 0; f < 6; ++f) {
    in.BeginFrame();
    script.Apply(f, in);
    const expect& e = frames[f];
    EXPECT_EQ(in.pointerPressed(), e.pressed) << f;
    EXPECT_EQ(in.pointerReleased(), e.released) << f;
    EXPECT_EQ(in.pointerHeld(), e.held) << f;
    EXPECT_EQ(in.KeyDown("space"), e.spaceDown) << f;
    EXPECT_EQ(in.Key("space"), e.space) << f;
    EXPECT_EQ(in.pointerPosition(), e.position) << f;
  }
}

TEST(InputRecorder, ARecordedSessionReplaysTheSameInput) {
  const fs::path file = fs::temp_directory_path() / ("zantelo-rec-" + std::to_string(::getpid()) + ".txt");
  struct frame_state {
    bool pressed, released, held, downC, pageUp;
    vec2 position;
    bool operator==(const frame_state&) const = default;
  };
  auto state = [](const input& in) {
    return frame_state{in.pointerPressed(), in.pointerReleased(), in.pointerHeld(),
                       in.KeyDown("c"),     in.Key("page up"),    in.pointerPosition()};
  };
  // Each frame's live events; the recorder sees them through the input it is attached to.
  auto feed = [](int64_t frame, input& in) {
    switch (frame) {
      // Only the last move of a run counts. Frame 1 leaves (2.25, 3), frame 2 leaves (7.125, 8),
      // its earlier (4, 4) being overtaken by the press, and frame 7 leaves one more: three in the
      // file.
      case 1:
        in.Move({1, 1});
        in.Move({2.25f, 3});
        break;
      case 2:
        in.Move({4, 4});
        in.Press({0.1f, 479.9f});
        in.Move({5, 6});
        in.Move({7.125f, 8});
        break;
      case 3:
        in.KeyPress("C");
        // Near 480 a float steps by about 0.00003, so a flip to 480 - 0.0123 held in float would
        // not come back to the same height.
        in.Release({9, 0.0123f});
        in.Press({10, 10});
        in.Release({11, 11});
        break;
      case 5:
        in.KeyPress("page up");
        in.KeyRelease("c");
        break;
      case 7:
        in.KeyRelease("page up");
        in.Move({-1, 1e6f});
        break;
    }
  };
  input_run facts;
  // The largest unsigned 64-bit value, so the seed must be read over its full range.
  facts.seed = 18446744073709551615u;
  facts.scene = "factory";
  facts.clock = "2026-03-01T09:30:00+02:00";
  facts.save = "start.save.json";
  facts.fps = 59.94;
  std::vector<frame_state> live;
  {
    input in;
    input_recorder recorder;
    ASSERT_TRUE(recorder.Open(file, {640, 480}, facts, nullptr));
    in.SetRecorder(&recorder);
    for (int64_t f = 0; f < 9; ++f) {
      in.BeginFrame();
      // The calls in feed carry no frame number, so the recorder must be given it before the first
      // event of the frame.
      recorder.BeginFrame(f);
      feed(f, in);
      // 1.0 / 61 has no finite decimal form; the text needs enough digits for StepAt to return an
      // equal value.
      if (f == 4) recorder.Step(1.0 / 61);
      live.push_back(state(in));
    }
    recorder.End(8);  // and writes the last pending move
  }

  input_script script;
  std::string error;
  ASSERT_TRUE(script.Load(file, &error)) << error;
  EXPECT_EQ(script.screen(), (input_screen{640, 480}));
  EXPECT_EQ(script.run(), facts);
  EXPECT_EQ(script.StepAt(4), 1.0 / 61);
  EXPECT_EQ(script.StepAt(5), std::nullopt);
  EXPECT_EQ(script.EndFrame(), 8);
  EXPECT_EQ(script.events()[0].position, (script_point{2.25, 477})) << "written as screen pixels, y down";
  size_t moves = 0;
  for (const auto& e : script.events()) moves += e.type == kind::move;
  EXPECT_EQ(moves, 3u);  // one per frame that ends on a move
  // A fresh input with no recorder attached, so its state can come only from the script.
  input replay;
  for (int64_t f = 0; f < 9; ++f) {
    replay.BeginFrame();
    script.Apply(f, replay);
    EXPECT_EQ(state(replay), live[f]) << "frame " << f;
  }
  fs::remove(file);
}

}  // namespace
