// The silent device is what every headless run and test hears: it must keep time like a real one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/content/state_dump.hpp"
#include "platform/engine.hpp"
#include "platform/sound/audio_device.hpp"
#include "platform/sound/sound_decode.hpp"
#include "platform/sound/sound_settings.hpp"
#include "platform/sound/voice.hpp"
#include "tests/support/wav_file.hpp"

namespace fs = std::filesystem;

namespace {
class silent_device : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = SoundTempDir();
    WriteToneWav(dir_ / "assets/sfx/two-seconds.wav", 2.0);
    WriteToneWav(dir_ / "assets/soundtrack/track.wav", 3.0, 8000, 2);
    engine_options o;
    o.assetDir = dir_ / "assets";
    o.contentDir = dir_;
    e_ = std::make_unique<engine>(o);
  }
  void TearDown() override {
    e_.reset();
    fs::remove_all(dir_);
  }
  voice& Voice(const std::string& clip) {
    voice& v = e_->scene().Create("voice").AddBehaviour<voice>();
    v.clip = e_->resources().Sound(clip);
    EXPECT_TRUE(v.clip) << clip;
    return v;
  }
  // Steps frames of 1/60 s until the voice stops; the seconds that took.
  double SecondsUntilStopped(voice& v, double limit = 10) {
    double t = 0;
    while (v.playing() && t < limit) {
      e_->Step(1.0 / 60);
      t += 1.0 / 60;
    }
    return t;
  }
  fs::path dir_;
  std::unique_ptr<engine> e_;
};

TEST_F(silent_device, ClipsEndAfterLengthOverPitch) {
  struct row {
    float pitch;
    double seconds;
  } rows[] = {{1, 2.0}, {2, 1.0}, {0.5f, 4.0}};
  for (const row& r : rows) {
    voice& v = Voice("sfx/two-seconds");
    EXPECT_NEAR(v.clip->length, 2.0, 1e-6);
    v.pitch = r.pitch;
    v.Play();
    EXPECT_TRUE(v.playing());
    EXPECT_NEAR(SecondsUntilStopped(v), r.seconds, 1.5 / 60) << "pitch " << r.pitch;
    EXPECT_FALSE(v.playing());
    EXPECT_EQ(v.time(), 0);
  }
}

TEST_F(silent_device, PlayPositionIsSetReadAndKeptInStep) {
  voice& music = Voice("soundtrack/track");
  voice& child = Voice("soundtrack/track");
  EXPECT_NEAR(music.clip->length, 3.0, 1e-6);
  music.loop = true;
  music.Play();
  child.Play();
  music.SetTime(1.25);
  EXPECT_DOUBLE_EQ(music.time(), 1.25);
  // Past the end clamps; before the start too.
  child.SetTime(99);
  EXPECT_DOUBLE_EQ(child.time(), 3.0);
  child.SetTime(-1);
  EXPECT_DOUBLE_EQ(child.time(), 0);
  // The second voice follows the first, and both advance together.
  child.SetTime(music.time());
  for (int i = 0; i < 30; ++i) e_->Step(1.0 / 60);
  EXPECT_NEAR(music.time(), 1.75, 1e-9);
  EXPECT_DOUBLE_EQ(child.time(), music.time());
  // A looping voice wraps past its end and keeps playing; loop points can be moved back by hand.
  music.SetTime(2.9);
  for (int i = 0; i < 12; ++i) e_->Step(1.0 / 60);
  EXPECT_TRUE(music.playing());
  EXPECT_NEAR(music.time(), 0.1, 1e-9);
  // A paused engine holds every position.
  e_->SetPaused(true);
  double held = music.time();
  e_->Step(1.0 / 60);
  e_->audioDevice().Tick(0.5);
  EXPECT_DOUBLE_EQ(music.time(), held);
  e_->SetPaused(false);
  // A time set on a stopped voice is where it starts.
  child.Stop();
  child.SetTime(2.5);
  child.Play();
  EXPECT_DOUBLE_EQ(child.time(), 2.5);
  EXPECT_NEAR(SecondsUntilStopped(child), 0.5, 1.5 / 60);
}

TEST_F(silent_device, NothingToPlayIsOverAtOnce) {
  voice& v = e_->scene().Create("empty").AddBehaviour<voice>();
  v.Play();
  EXPECT_FALSE(v.playing());
  v.clip = e_->resources().Sound("sfx/missing");
  EXPECT_FALSE(v.clip);
  v.Play();
  EXPECT_FALSE(v.playing());
}

TEST(sound_decode, WavSamplesAndFormat) {
  fs::path dir = SoundTempDir();
  WriteToneWav(dir / "stereo.wav", 0.5, 8000, 2);
  pcm_data pcm;
  ASSERT_TRUE(DecodeSound(dir / "stereo.wav", pcm));
  EXPECT_EQ(pcm.channels, 2);
  EXPECT_EQ(pcm.rate, 8000);
  EXPECT_EQ(pcm.samples.size(), 8000u);
  EXPECT_EQ(pcm.samples[2], int16_t(2000 * std::sin(0.1)));
  // Broken files are refused, not read past their end.
  std::ofstream(dir / "short.wav") << "RIFF\x10\0\0\0WAVEdata\xff\xff";
  EXPECT_FALSE(DecodeSound(dir / "short.wav", pcm));
  EXPECT_FALSE(DecodeSound(dir / "none.wav", pcm));
  EXPECT_FALSE(DecodeSound(dir / "none.ogg", pcm));
  int rate = 1, channels = 1;
  EXPECT_LT(OggLengthSeconds(dir / "stereo.wav", rate, channels), 0);
  fs::remove_all(dir);
}

TEST(sound_settings, VolumesRoundTripAndSurviveDamage) {
  fs::path dir = SoundTempDir();
  sound_settings fresh = sound_settings::Load(dir);
  EXPECT_EQ(fresh.musicVolume, 1);
  EXPECT_EQ(fresh.effectsVolume, 1);
  sound_settings s{0.25f, 0.75f};
  ASSERT_TRUE(s.Save(dir));
  sound_settings back = sound_settings::Load(dir);
  EXPECT_FLOAT_EQ(back.musicVolume, 0.25f);
  EXPECT_FLOAT_EQ(back.effectsVolume, 0.75f);
  std::ofstream(dir / "settings.json") << "{\"musicVolume\": 7, \"effectsVolume\": \"loud\"}";
  back = sound_settings::Load(dir);
  EXPECT_FLOAT_EQ(back.musicVolume, 1);  // clamped
  EXPECT_FLOAT_EQ(back.effectsVolume, 1);
  std::ofstream(dir / "settings.json") << "{not json";
  back = sound_settings::Load(dir);
  EXPECT_FLOAT_EQ(back.musicVolume, 1);
  fs::remove_all(dir);
}
}  // namespace

namespace {
// The dump tells from outside what each voice plays, where it is and how loud.
TEST_F(silent_device, TheDumpShowsEachVoicesClipPositionVolumeAndWhetherItPlays) {
  voice& music = Voice("soundtrack/track");
  music.volume = 0.6f;
  music.Play();
  Voice("sfx/two-seconds");  // never played
  for (int i = 0; i < 30; ++i) e_->Step(1.0 / 60);
  const auto dump = nlohmann::json::parse(DumpStateJson(*e_));
  std::vector<nlohmann::json> voices;
  for (const auto& o : dump["objects"])
    for (const auto& c : o["components"])
      if (c.contains("playing")) voices.push_back(c);  // only voices say so
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_EQ(voices[0]["fields"]["clip"], "soundtrack/track");
  EXPECT_NEAR(voices[0]["fields"]["volume"].get<double>(), 0.6, 1e-6);
  EXPECT_EQ(voices[0]["playing"], true);
  EXPECT_NEAR(voices[0]["time"].get<double>(), 0.5, 1.5 / 60);
  EXPECT_EQ(voices[1]["playing"], false);
  EXPECT_EQ(voices[1]["time"], 0.0);
}
}  // namespace
