// Streamed music against the whole decoded clip: the frames heard across a loop jump and across
// the clip's end are exactly the clip's own, and play positions land on exact sample frames.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/engine.hpp"
#include "platform/sound/music_stream.hpp"
#include "platform/sound/openal_device.hpp"
#include "platform/sound/sound_decode.hpp"
#include "platform/sound/voice.hpp"

namespace fs = std::filesystem;

namespace {
// The boss level's track: loop end 78.055 s, back to 0.055 s.
const fs::path kTrack = fs::path(ZANTELO_DEFAULT_ASSET_DIR) / "soundtrack/warehouse.ogg";
constexpr double kLoopEnd = 78.055, kLoopBack = 0.055;

// Plays the stream as the device does, piece by piece, from `from` until the frame heard passes
// `until`, appending what was heard.
void Hear(music_stream& s, bool loop, int64_t from, int64_t frames, std::vector<int16_t>& heard) {
  ASSERT_TRUE(s.Seek(from));
  std::vector<int16_t> piece;
  stream_piece p;
  int64_t left = frames;
  while (left > 0 && NextPiece(s, loop, 8192, piece, p)) {
    const int64_t take = std::min<int64_t>(left, p.frames);
    heard.insert(heard.end(), piece.begin(), piece.begin() + take * s.channels());
    left -= take;
  }
}

std::vector<int16_t> Slice(const pcm_data& whole, int64_t from, int64_t frames) {
  return {whole.samples.begin() + from * whole.channels, whole.samples.begin() + (from + frames) * whole.channels};
}
}  // namespace

TEST(music_stream, matches_the_whole_clip_across_a_loop_jump_and_the_clip_end) {
  pcm_data whole;
  ASSERT_TRUE(DecodeOgg(kTrack, whole)) << kTrack;
  music_stream s;
  ASSERT_TRUE(s.Open(kTrack));
  ASSERT_EQ(s.rate(), whole.rate);
  ASSERT_EQ(s.channels(), whole.channels);
  ASSERT_EQ(s.frames(), int64_t(whole.samples.size()) / whole.channels);
  const int rate = s.rate();

  // Heard from 77.9 s up to the loop end, then the game's jump: the position plus (back − end).
  const int64_t start = FrameAt(77.9, rate), jumpAt = FrameAt(kLoopEnd, rate) + 1;
  std::vector<int16_t> heard;
  Hear(s, true, start, jumpAt - start, heard);
  const double t = double(jumpAt) / rate;
  const int64_t landed = FrameAt(t + (kLoopBack - kLoopEnd), rate);
  EXPECT_EQ(landed, jumpAt - std::llround((kLoopEnd - kLoopBack) * rate));
  Hear(s, true, landed, rate / 2, heard);
  std::vector<int16_t> expected = Slice(whole, start, jumpAt - start);
  std::vector<int16_t> after = Slice(whole, landed, rate / 2);
  expected.insert(expected.end(), after.begin(), after.end());
  ASSERT_EQ(heard.size(), expected.size());
  EXPECT_TRUE(heard == expected) << "the streamed samples differ from the whole clip";

  // A looping stream runs off its end into its start, with no frame lost or repeated.
  heard.clear();
  const int64_t nearEnd = s.frames() - 5000;
  Hear(s, true, nearEnd, 20000, heard);
  expected = Slice(whole, nearEnd, 5000);
  after = Slice(whole, 0, 15000);
  expected.insert(expected.end(), after.begin(), after.end());
  EXPECT_TRUE(heard == expected) << "the loop over the clip's end is not seamless";
  // One that does not loop stops at its end.
  heard.clear();
  Hear(s, false, nearEnd, 20000, heard);
  EXPECT_EQ(heard.size(), size_t(5000 * s.channels()));
}

TEST(music_stream, positions_fall_on_whole_frames) {
  EXPECT_EQ(FrameAt(30.7, 44100), 1353870);  // where the splash starts the title music
  EXPECT_EQ(FrameAt(0, 44100), 0);
  EXPECT_EQ(FrameAt(-1, 44100), 0);
  EXPECT_EQ(FrameAt(std::nan(""), 44100), 0);
  for (int64_t f : {1, 2, 3441, 1353870, 3442425, 5999999}) EXPECT_EQ(FrameAt(double(f) / 44100, 44100), f) << f;
  // The heard frame in the queue: through the first piece, into the second, past the last.
  std::vector<stream_piece> q = {{1000, 50}, {0, 100}};
  EXPECT_EQ(FrameInPieces(q, 0), 1000);
  EXPECT_EQ(FrameInPieces(q, 49), 1049);
  EXPECT_EQ(FrameInPieces(q, 50), 0);
  EXPECT_EQ(FrameInPieces(q, 170), 100);
  EXPECT_EQ(FrameInPieces({}, 5), 0);
}

// On OpenAL's silent output: a voice set to a position reports that exact frame, a second voice
// set to the first's position reports the same one, and a looping stream plays on over its end.
TEST(music_stream, streamed_voices_keep_exact_positions) {
  engine_options o;
  o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
  o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
  engine e(o);
  std::string why;
  auto device = MakeOpenAlAudio(&why);
  if (!device) GTEST_SKIP() << why;
  e.SetAudio(std::move(device));
  voice& music = e.scene().Create("music").AddBehaviour<voice>();
  voice& child = e.scene().Create("child").AddBehaviour<voice>();
  music.clip = child.clip = e.resources().Sound("soundtrack/warehouse");
  ASSERT_TRUE(music.clip);
  ASSERT_EQ(music.clip->file, kTrack.string());
  const int rate = music.clip->sampleRate;
  music.loop = child.loop = true;

  music.SetTime(30.7);
  music.Play();
  EXPECT_DOUBLE_EQ(music.time() * rate, std::round(music.time() * rate));
  EXPECT_NEAR(music.time(), 30.7, 0.05);
  child.Play();
  // The silent output's mixer moves every voice on by one period at moments of its own, and on a
  // loaded machine one can fall between two readings; such a reading is taken again. An error of
  // the arithmetic is there on every try.
  const auto everyTry = [](auto&& exact) {
    for (int i = 0; i < 20; ++i)
      if (exact()) return true;
    return false;
  };
  EXPECT_TRUE(everyTry([&] {
    const double heard = music.time();
    child.SetTime(heard);
    return FrameAt(child.time(), rate) == FrameAt(heard, rate);
  })) << "a voice set to another's position does not report it";

  // The loop jump: the position moved by (back − end), the second voice set to the result.
  EXPECT_TRUE(everyTry([&] {
    music.SetTime(kLoopEnd + 0.001);
    const double before = music.time();
    music.SetTime(before + (kLoopBack - kLoopEnd));
    child.SetTime(music.time());
    const int64_t jumped = FrameAt(music.time(), rate);
    return jumped == FrameAt(before, rate) - std::llround((kLoopEnd - kLoopBack) * rate) &&
           FrameAt(child.time(), rate) == jumped;
  })) << "the loop jump does not land on the frame (back - end) away, with the second voice beside it";

  // Over the clip's end a looping voice goes on from the start.
  music.SetTime(music.clip->length - 0.05);
  for (int i = 0; i < 20; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    e.Step(1.0 / 60);
  }
  EXPECT_TRUE(music.playing());
  EXPECT_LT(music.time(), 1.0);
  music.Stop();
  EXPECT_FALSE(music.playing());
  EXPECT_EQ(music.time(), 0);
  e.scene().Clear();
}
