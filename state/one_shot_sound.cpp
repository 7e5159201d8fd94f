/*
 * Plays a clip on a throwaway object. PlayOneShot copies the template and fills in its voice but
 * does not start it; the behaviour's Start does that, and Update destroys the object once the
 * voice stops.
 */
#include "state/one_shot_sound.hpp"

#include "platform/sound/voice.hpp"
#include "state/game_fix.hpp"

void audioSourceDestroy::Start() {
  myAudioSource = object().GetComponent<voice>();
  if (myAudioSource) myAudioSource->Play();
}

void audioSourceDestroy::Update() {
  if (!myAudioSource || !myAudioSource->playing()) Destroy(object());
}

scene_object* PlayOneShot(const sound_ptr& clip, vec3 position, float volume, float pitch) {
  scene_object* copy = Instantiate(game_fix::audioSourcePrefab, position);
  if (!copy) return nullptr;
  if (voice* v = copy->GetComponent<voice>()) {
    v->clip = clip;
    v->volume = volume;
    v->pitch = pitch;
  }
  return copy;
}
