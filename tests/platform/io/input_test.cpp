/*
 * Drives an input object through scripted frames and checks what it reports after each batch of
 * events. BeginFrame ends the one-frame edges (pressed, released, KeyDown) but leaves the held
 * state and the pointer position; the events after it set new edges. The pointer tests compare all
 * four readings at once through ExpectPointer, while the key test asks KeyDown for the edge and
 * Key for the held state.
 */
#include "platform/io/input.hpp"

#include <gtest/gtest.h>

namespace {

struct pointer_state {
  bool pressed, released, held;
  vec2 position;
};

pointer_state Read(const input& in) {
  return {in.pointerPressed(), in.pointerReleased(), in.pointerHeld(), in.pointerPosition()};
}

void ExpectPointer(const input& in, pointer_state want, int frame) {
  pointer_state got = Read(in);
  EXPECT_EQ(got.pressed, want.pressed) << "frame " << frame;
  EXPECT_EQ(got.released, want.released) << "frame " << frame;
  EXPECT_EQ(got.held, want.held) << "frame " << frame;
  EXPECT_EQ(got.position, want.position) << "frame " << frame;
}

TEST(Input, PointerFlagsLastOneFrame) {
  input in;
  ExpectPointer(in, {false, false, false, {0, 0}}, 0);

  in.BeginFrame();
  in.Press({10, 20});
  ExpectPointer(in, {true, false, true, {10, 20}}, 1);

  in.BeginFrame();
  in.Move({40, 25});
  in.Press({41, 25});  // no second press while held
  ExpectPointer(in, {false, false, true, {41, 25}}, 2);

  in.BeginFrame();
  in.Release({90, 30});
  ExpectPointer(in, {false, true, false, {90, 30}}, 3);

  in.BeginFrame();
  in.Release({91, 30});  // no release without a press
  ExpectPointer(in, {false, false, false, {91, 30}}, 4);
}

TEST(Input, ATapInsideOneFrameShowsBothEdges) {
  input in;
  in.BeginFrame();
  in.Press({5, 5});
  in.Release({6, 5});
  ExpectPointer(in, {true, true, false, {6, 5}}, 1);
  in.BeginFrame();
  ExpectPointer(in, {false, false, false, {6, 5}}, 2);

  // Release, then a new press in the same frame: both edges, and the pointer is down again.
  in.Press({1, 1});
  // The press at {1, 1} loses its edge here but stays held, so the pressed edge expected below can
  // come only from the press at {3, 3}.
  in.BeginFrame();
  in.Release({2, 2});
  in.Press({3, 3});
  ExpectPointer(in, {true, true, true, {3, 3}}, 3);
}

TEST(Input, KeysGoDownOnceAndStayHeld) {
  input in;
  in.BeginFrame();
  in.KeyPress("space");
  in.KeyPress("Page Up");
  EXPECT_TRUE(in.KeyDown("space"));
  EXPECT_TRUE(in.Key("space"));
  // Key names match without regard to case: "Page Up" was pressed, and both "page up" and "PAGE
  // UP" find it.
  EXPECT_TRUE(in.KeyDown("page up"));
  EXPECT_TRUE(in.Key("PAGE UP"));
  EXPECT_FALSE(in.Key("page down"));

  in.BeginFrame();
  in.KeyPress("space");  // auto-repeat
  EXPECT_FALSE(in.KeyDown("space"));
  EXPECT_TRUE(in.Key("space"));
  // A release ends the held state at once, without waiting for BeginFrame, and leaves other keys
  // held.
  in.KeyRelease("space");
  EXPECT_FALSE(in.Key("space"));
  EXPECT_TRUE(in.Key("page up"));

  in.BeginFrame();
  in.KeyPress("C");  // a tap within the frame
  in.KeyRelease("c");
  // The edge outlives the release until the next BeginFrame, so a caller asking once per frame
  // still sees a short tap.
  EXPECT_TRUE(in.KeyDown("c"));
  EXPECT_FALSE(in.Key("c"));
  in.BeginFrame();
  EXPECT_FALSE(in.KeyDown("c"));
}

}  // namespace
