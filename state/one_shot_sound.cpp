/*
 * Copies the sound template and hands over clip, volume and pitch; the copy's own behaviour starts
 * the voice and removes the object when it stops.
 */
#include "state/one_shot_sound.hpp"

#include "platform/sound/voice.hpp"
#include "state/game_fix.hpp"

void audioSourceDestroy::SetUp() {
  myAudioSource = object().FindBehaviour<voice>();
  if (myAudioSource) myAudioSource->Play();
}

// A copy without a voice goes too, as no sound would ever end it.
void audioSourceDestroy::FrameStep() {
  if (!myAudioSource || !myAudioSource->playing()) Remove(object());
}

scene_object* PlayOneShot(const sound_ptr& clip, vec3 position, float volume, float pitch) {
  scene_object* copy = CopyTemplate(game_fix::audioSourcePrefab, position);
  if (!copy) return nullptr;
  if (voice* v = copy->FindBehaviour<voice>()) {
    v->clip = clip;
    v->volume = volume;
    v->pitch = pitch;
  }
  return copy;
}
