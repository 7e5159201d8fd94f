// The OpenAL device on OpenAL's silent output (ALSOFT_DRIVERS=null in CI): the same contract as
// the silent device, without waiting on the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/engine.hpp"
#include "platform/sound/openal_device.hpp"
#include "platform/sound/voice.hpp"
#include "tests/support/wav_file.hpp"

namespace fs = std::filesystem;

namespace {
// A frame that breaks every crate starts the same break many times: two copies sound, the rest
// play on silently (and still end on time); the next frame may start two more.
TEST(openal_device, CopiesOfOneClipStartedInOneFramePastTwoPlaySilent) {
  fs::path dir = SoundTempDir();
  WriteToneWav(dir / "assets/sfx/tone.wav", 0.5);
  WriteToneWav(dir / "assets/sfx/other.wav", 0.5);
  engine_options o;
  o.assetDir = dir / "assets";
  o.contentDir = dir;
  engine e(o);
  std::string why;
  auto device = MakeOpenAlAudio(&why);
  if (!device) GTEST_SKIP() << why;
  e.SetAudio(std::move(device));
  auto copies = [&](const char* clip, int n) {
    std::vector<voice*> vs;
    for (int i = 0; i < n; ++i) {
      voice& v = e.scene().Create(clip).AddBehaviour<voice>();
      v.clip = e.resources().Sound(std::string("sfx/") + clip);
      v.Play();
      vs.push_back(&v);
    }
    return vs;
  };
  auto heard = [&](const std::vector<voice*>& vs) {
    int n = 0;
    for (voice* v : vs) n += e.audioDevice().Audible(*v) ? 1 : 0;
    return n;
  };
  const auto breaks = copies("tone", 5);
  const auto others = copies("other", 1);
  for (voice* v : breaks) EXPECT_TRUE(v->playing());
  EXPECT_EQ(heard(breaks), 2);
  EXPECT_EQ(heard(others), 1);  // another clip in the same frame is not crowded out
  e.Step(1.0 / 60);
  EXPECT_EQ(heard(copies("tone", 2)), 2);
  // OpenAL plays on the wall clock: wait (a few seconds at most) for the half-second clips to end.
  auto anyPlaying = [&] { return std::any_of(breaks.begin(), breaks.end(), [](voice* v) { return v->playing(); }); };
  for (int i = 0; i < 300 && anyPlaying(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    e.Step(1.0 / 60);
  }
  EXPECT_FALSE(anyPlaying()) << "a silent copy must still end with its clip";
  e.scene().Clear();
  fs::remove_all(dir);
}

TEST(openal_device, PlaysSetsPositionsAndStops) {
  fs::path dir = SoundTempDir();
  WriteToneWav(dir / "assets/sfx/tone.wav", 2.0);
  engine_options o;
  o.assetDir = dir / "assets";
  o.contentDir = dir;
  engine e(o);
  std::string why;
  auto device = MakeOpenAlAudio(&why);
  if (!device) GTEST_SKIP() << why;
  e.SetAudio(std::move(device));

  voice& a = e.scene().Create("a").AddBehaviour<voice>();
  voice& b = e.scene().Create("b").AddBehaviour<voice>();
  a.clip = b.clip = e.resources().Sound("sfx/tone");
  ASSERT_TRUE(a.clip);
  a.Play();
  b.Play();
  EXPECT_TRUE(a.playing());
  a.SetTime(1.5);
  EXPECT_NEAR(a.time(), 1.5, 0.05);
  b.SetTime(a.time());
  EXPECT_NEAR(b.time(), a.time(), 0.05);
  e.Step(1.0 / 60);
  EXPECT_TRUE(a.playing());
  // Paused and muted do not stop it; Stop does, and rewinds.
  e.SetPaused(true);
  e.audioDevice().SetMuted(true);
  EXPECT_TRUE(a.playing());
  e.SetPaused(false);
  a.Stop();
  EXPECT_FALSE(a.playing());
  EXPECT_EQ(a.time(), 0);
  // A time set while stopped is where the next play starts.
  a.SetTime(1.0);
  EXPECT_DOUBLE_EQ(a.time(), 1.0);
  a.Play();
  EXPECT_NEAR(a.time(), 1.0, 0.05);
  // A clip that cannot be decoded still ends on time, like the silent device.
  std::ofstream(dir / "assets/sfx/bad.wav") << "RIFF";
  voice& c = e.scene().Create("c").AddBehaviour<voice>();
  c.clip = std::make_shared<sound_clip>(sound_clip{"sfx/bad", (dir / "assets/sfx/bad.wav").string(), 0.1, 8000, 1});
  c.Play();
  EXPECT_TRUE(c.playing());
  for (int i = 0; i < 10; ++i) e.Step(1.0 / 60);
  EXPECT_FALSE(c.playing());
  e.scene().Clear();
  fs::remove_all(dir);
}
}  // namespace
