/*
 * Keeps play time for voices without making a sound. Play marks a voice as sounding, Tick moves
 * its position on by real time, and at the clip's end the voice either wraps or stops and rewinds.
 * That state lives in the voice itself; the device holds plain pointers it does not own, so a
 * voice has to be removed before it is destroyed.
 */
#include "platform/sound/audio_device.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sound/voice.hpp"

void audio_device::SetVolumes(float music, float effects) {
  musicVolume_ = std::clamp(music, 0.0f, 1.0f);
  effectsVolume_ = std::clamp(effects, 0.0f, 1.0f);
}

bool audio_device::IsMusic(const voice& v) { return v.clip && v.clip->path.starts_with("soundtrack/"); }

void audio_device::Add(voice& v) { voices_.push_back(&v); }
void audio_device::SetHeld(voice& v, bool held) { v.held = held; }
void audio_device::Remove(voice& v) { std::erase(voices_, &v); }

void audio_device::Play(voice& v) {
  if (!v.clip || v.clip->length <= 0) {
    v.sounding = false;  // nothing to play: it is over at once
    return;
  }
  // SetTime can leave the position exactly at the length; such a voice starts over, any other
  // resumes.
  if (v.position >= v.clip->length) v.position = 0;
  v.sounding = true;
}

void audio_device::Stop(voice& v) {
  v.sounding = false;
  v.position = 0;
}

double audio_device::Time(const voice& v) const { return v.position; }

bool audio_device::Audible(const voice& v) const { return v.sounding; }

void audio_device::SetTime(voice& v, double seconds) {
  double len = v.clip ? v.clip->length : 0;
  v.position = std::clamp(seconds, 0.0, len);
}

void audio_device::Tick(double realSeconds) {
  if (paused_) return;
  for (voice* v : voices_) {
    if (!v->sounding || !v->clip || v->held) continue;
    double len = v->clip->length;
    // A negative pitch counts as 0, so time never runs backwards.
    v->position += realSeconds * std::max(0.0f, v->pitch);
    if (v->position < len) continue;
    // The overshoot is kept: 2.5 s in a 2 s loop goes on at 0.5.
    if (v->loop && len > 0) v->position = std::fmod(v->position, len);
    else {
      v->sounding = false;
      v->position = 0;
    }
  }
}

std::unique_ptr<audio_device> MakeNullAudio() { return std::make_unique<audio_device>(); }
