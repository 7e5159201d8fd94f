#pragma once
#include <memory>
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

  virtual void Add(voice& v);
  virtual void Remove(voice& v);
  virtual void Play(voice& v);
  virtual void Stop(voice& v);
  virtual double Time(const voice& v) const;
  virtual void SetTime(voice& v, double seconds);

 protected:
  std::vector<voice*> voices_;
  bool paused_ = false;
  bool muted_ = false;
};

std::unique_ptr<audio_device> MakeNullAudio();
