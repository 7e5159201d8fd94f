#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

class voice;

// The sound output. The silent device plays nothing but keeps time, so clips still end and loop
// points still pass in headless runs.
class audio_device {
 public:
  virtual ~audio_device() = default;
  // Real seconds since the last frame.
  virtual void Tick(double realSeconds);
  virtual void SetPaused(bool paused) { paused_ = paused; }
  virtual void SetMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }
  bool paused() const { return paused_; }
  // The player's volumes, 0..1: music (clips under "soundtrack/") and everything else.
  virtual void SetVolumes(float music, float effects);
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  static bool IsMusic(const voice& v);

  // A held voice keeps its place and its playing flag but does not advance or sound (the voice
  // of a frozen object).
  virtual void SetHeld(voice& v, bool held);
  const std::vector<voice*>& voices() const { return voices_; }
  // Decodes ahead the clips of these files that are played whole.
  virtual void Prepare(const std::vector<std::string>& /*files*/) {}
  // Lets go of decoded clips whose file is not in `keep` and that no voice has on.
  virtual void Retain(const std::set<std::string>& /*keep*/) {}
  virtual size_t decodedClips() const { return 0; }

  virtual void Add(voice& v);
  virtual void Remove(voice& v);
  virtual void Play(voice& v);
  virtual void Stop(voice& v);
  virtual double Time(const voice& v) const;
  // Playing and heard: a crowded copy of a clip (see the OpenAL device) plays on without a sound.
  virtual bool Audible(const voice& v) const;
  virtual void SetTime(voice& v, double seconds);

 protected:
  std::vector<voice*> voices_;
  bool paused_ = false;
  bool muted_ = false;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

std::unique_ptr<audio_device> MakeNullAudio();
