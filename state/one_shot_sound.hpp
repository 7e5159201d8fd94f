#pragma once
#include "platform/api.hpp"

#include "platform/sound/voice.hpp"

// Sits on the one-shot sound template: the copy plays the clip its creator set on its voice once,
// then removes itself.
class audioSourceDestroy : public behaviour {
 public:
  component_ref<voice> myAudioSource;

  void SetUp() override;
  void FrameStep() override;

  ZANTELO_FIELDS(myAudioSource)
};

// Copies the one-shot sound template (game_fix.audioSourcePrefab) to `position` and sets its clip
// (and volume and pitch). Returns the copy, or null when the template is missing.
scene_object* PlayOneShot(const sound_ptr& clip, vec3 position, float volume = 1, float pitch = 1);
