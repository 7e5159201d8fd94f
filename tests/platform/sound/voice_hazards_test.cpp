// Voices used the awkward ways game code will use them: destroyed or replayed mid-sound, clips
// swapped, odd pitches, scene loads. OpenAL's silent output (ALSOFT_DRIVERS=null) mixes in real
// time, so the few waits here are short sleeps well inside the clips' lengths.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/engine.hpp"
#include "platform/sound/openal_device.hpp"
#include "platform/sound/voice.hpp"
#include "tests/support/wav_file.hpp"

namespace fs = std::filesystem;

namespace {
void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

class voice_hazards : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = SoundTempDir();
    WriteToneWav(dir_ / "assets/sfx/one.wav", 1.0);
    WriteToneWav(dir_ / "assets/sfx/two.wav", 2.0);
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes/empty.json") << R"({"objects": []})";
    engine_options o;
    o.assetDir = dir_ / "assets";
    o.contentDir = dir_;
    e_ = std::make_unique<engine>(o);
  }
  void TearDown() override {
    e_.reset();
    fs::remove_all(dir_);
  }
  // Switches to OpenAL; false (the test skips) when it cannot start here.
  bool UseOpenAl() {
    std::string why;
    auto d = MakeOpenAlAudio(&why);
    if (!d) return false;
    e_->SetAudio(std::move(d));
    return true;
  }
  voice& Voice(const std::string& clip, const std::string& name = "voice") {
    voice& v = e_->scene().Create(name).AddBehaviour<voice>();
    v.clip = e_->resources().Sound(clip);
    EXPECT_TRUE(v.clip) << clip;
    return v;
  }
  void Frame() { e_->Step(1.0 / 60); }

  fs::path dir_;
  std::unique_ptr<engine> e_;
};

TEST_F(voice_hazards, VoicesDestroyedWhilePlayingGiveTheirSourceBack) {
  if (!UseOpenAl()) GTEST_SKIP() << "no OpenAL output";
  // Far more one-shot sounds than OpenAL has sources: each must free its own when removed.
  for (int i = 0; i < 400; ++i) {
    voice& v = Voice("sfx/two");
    v.Play();
    ASSERT_NE(v.deviceData, nullptr) << "no source left for sound " << i;
    e_->scene().Remove(v.object());
    Frame();
  }
  EXPECT_EQ(e_->scene().count(), 0u);
}

TEST_F(voice_hazards, PersistentVoicesPlayOnThroughSceneLoads) {
  for (bool openAl : {false, true}) {
    if (openAl && !UseOpenAl()) GTEST_SKIP() << "no OpenAL output";
    voice& music = Voice("sfx/two", "music");
    e_->scene().MarkPersistent(music.object());
    voice& effect = Voice("sfx/two", "effect");
    music.Play();
    effect.Play();
    music.SetTime(0.5);
    ASSERT_TRUE(e_->LoadSceneNow("empty"));
    EXPECT_EQ(e_->scene().Find("effect"), nullptr);
    ASSERT_EQ(e_->scene().Find("music"), &music.object());
    Frame();
    EXPECT_TRUE(music.playing()) << (openAl ? "openal" : "silent");
    EXPECT_NEAR(music.time(), 0.5, 0.1) << (openAl ? "openal" : "silent");
    // Gone with the persistent object, and the device lets go of it.
    e_->scene().Remove(music.object());
    Frame();
    Frame();
  }
}

TEST_F(voice_hazards, ClipSwappedWhilePlayingCarriesOn) {
  if (!UseOpenAl()) GTEST_SKIP() << "no OpenAL output";
  voice& v = Voice("sfx/two");
  v.Play();
  v.SetTime(0.5);
  v.clip = e_->resources().Sound("sfx/one");
  Frame();
  EXPECT_TRUE(v.playing());
  EXPECT_NEAR(v.time(), 0.5, 0.1);
  // Past the end of the new, shorter clip: it is over.
  v.clip = e_->resources().Sound("sfx/two");
  v.SetTime(1.5);
  v.clip = e_->resources().Sound("sfx/one");
  Frame();
  Frame();
  EXPECT_FALSE(v.playing());
  // No clip at all: over too.
  v.clip = e_->resources().Sound("sfx/two");
  v.Play();
  v.clip = nullptr;
  Frame();
  Frame();
  EXPECT_FALSE(v.playing());
}

TEST_F(voice_hazards, PositionSetToTheEndWhilePlaying) {
  if (!UseOpenAl()) GTEST_SKIP() << "no OpenAL output";
  voice& once = Voice("sfx/two", "once");
  voice& looped = Voice("sfx/two", "looped");
  looped.loop = true;
  once.Play();
  looped.Play();
  once.SetTime(2.0);
  looped.SetTime(2.0);
  Frame();
  // Ends, as on the silent device, rather than playing on from where it was.
  EXPECT_FALSE(once.playing());
  EXPECT_TRUE(looped.playing());
  EXPECT_LT(looped.time(), 0.2);
}

TEST_F(voice_hazards, PlayAfterAnUnseenEndStartsOver) {
  if (!UseOpenAl()) GTEST_SKIP() << "no OpenAL output";
  voice& v = Voice("sfx/one");
  v.Play();
  v.SetTime(0.95);
  Frame();  // the sound tick last saw it near the end
  Sleep(0.25);
  // The game replays it before the next sound tick has noticed the end.
  v.Play();
  EXPECT_TRUE(v.playing());
  EXPECT_LT(v.time(), 0.3);
  Frame();
  EXPECT_TRUE(v.playing());
}

TEST_F(voice_hazards, OddPitchesAndVolumes) {
  struct row {
    float pitch, volume;
    bool advances;
  } rows[] = {{0, 1, false}, {-1, 1, false}, {1, 7, true}, {1, -2, true}, {NAN, 1, false}};
  for (bool openAl : {false, true}) {
    if (openAl && !UseOpenAl()) GTEST_SKIP() << "no OpenAL output";
    for (const row& r : rows) {
      voice& v = Voice("sfx/two");
      v.pitch = r.pitch;
      v.volume = r.volume;
      v.Play();
      v.SetTime(0.5);
      Frame();
      Sleep(openAl ? 0.1 : 0);
      for (int i = 0; i < 6; ++i) Frame();
      const char* where = openAl ? "openal" : "silent";
      EXPECT_TRUE(v.playing()) << where << " pitch " << r.pitch << " volume " << r.volume;
      double t = v.time();
      EXPECT_TRUE(std::isfinite(t)) << where;
      EXPECT_GE(t, 0.5 - 0.02) << where << " pitch " << r.pitch;  // never backwards
      if (r.advances) EXPECT_GT(t, 0.55) << where << " volume " << r.volume;
      else EXPECT_LT(t, 0.52) << where << " pitch " << r.pitch;
      e_->scene().Remove(v.object());
      Frame();
    }
  }
}
}  // namespace
