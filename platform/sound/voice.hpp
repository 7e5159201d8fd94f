#pragma once
#include "platform/core/component.hpp"

// A sound source on a scene object: one clip, volume, pitch, a play position in seconds.
class voice : public component {
 public:
  sound_ptr clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playAtStart = false;

  void Play();
  void Stop();
  bool playing() const;
  // Play position in seconds of the clip.
  double time() const;
  void SetTime(double seconds);

  void OnAttached() override;
  void OnDetached() override;
  void OnFieldsLoaded() override;

  ZANTELO_FIELDS(clip, volume, pitch, loop, playAtStart)

  // Kept by the audio device: the silent device advances these itself.
  double position = 0;
  bool sounding = false;
  bool held = false;  // waiting with its frozen object
  void* deviceData = nullptr;
  ZANTELO_NOT_FIELDS(position, sounding, held, deviceData)
};
