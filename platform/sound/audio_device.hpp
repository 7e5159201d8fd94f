#pragma once
#include <memory>

// The sound output. The null device plays silently but keeps time, so clips still end.
class audio_device {
 public:
  virtual ~audio_device() = default;
  // Real seconds since the last frame; advances silent playback.
  virtual void Tick(double realSeconds) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void SetMuted(bool muted) = 0;
};

std::unique_ptr<audio_device> MakeNullAudio();
