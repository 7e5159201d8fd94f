#include "platform/sound/openal_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/log.hpp"
#include "platform/sound/sound_decode.hpp"
#include "platform/sound/voice.hpp"

namespace {
// What the device keeps per voice, behind voice::deviceData.
struct source_state {
  ALuint source = 0;
  sound_ptr bound;  // the clip whose buffer is on the source
};

class openal_device final : public audio_device {
 public:
  openal_device(ALCdevice* d, ALCcontext* c) : device_(d), context_(c) {}
  ~openal_device() override {
    for (voice* v : voices_) Release(*v);
    for (auto& [file, b] : buffers_)
      if (b) alDeleteBuffers(1, &b);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
  }

  void Remove(voice& v) override {
    Release(v);
    audio_device::Remove(v);
  }

  void Play(voice& v) override {
    if (!v.clip || v.clip->length <= 0) {
      v.sounding = false;
      return;
    }
    source_state* s = Source(v);
    // It ended since the last tick, which has not seen it yet: start over, not from that tick's
    // position near the end.
    if (s && v.sounding && s->bound && s->bound == v.clip && State(*s) == AL_STOPPED) v.position = 0;
    if (!s || !Bind(v, *s)) {
      // Undecodable clip: keep time like the silent device so the game still sees it end.
      audio_device::Play(v);
      return;
    }
    if (v.sounding && State(*s) != AL_STOPPED) return;  // like the silent device: Play does not restart
    if (v.position >= v.clip->length) v.position = 0;
    Apply(v, *s);
    alSourcePlay(s->source);
    if (v.position > 0) alSourcef(s->source, AL_SEC_OFFSET, static_cast<ALfloat>(v.position));
    if (paused_ || v.held) alSourcePause(s->source);
    v.sounding = true;
  }

  void Stop(voice& v) override {
    if (auto* s = State(v)) alSourceStop(s->source);
    v.sounding = false;
    v.position = 0;
  }

  double Time(const voice& v) const override {
    auto* s = static_cast<source_state*>(v.deviceData);
    if (!v.sounding || !s || !s->bound) return v.position;
    ALfloat t = 0;
    alGetSourcef(s->source, AL_SEC_OFFSET, &t);
    return t;
  }

  void SetTime(voice& v, double seconds) override {
    double len = v.clip ? v.clip->length : 0;
    v.position = std::clamp(seconds, 0.0, len);
    auto* s = State(v);
    if (!v.sounding || !s || !s->bound) return;
    // A clip swapped since the last tick goes on now, so the position is taken in the new clip.
    if (s->bound != v.clip) Rebind(v, *s);
    else Seek(v, *s);
  }

  void Tick(double realSeconds) override {
    if (paused_) return;
    for (voice* v : voices_) {
      if (v->held) continue;
      auto* s = State(*v);
      if (!s || !s->bound) {
        // Never reached OpenAL (no clip yet, or it would not decode): keep time silently.
        if (v->sounding) AdvanceSilently(*v, realSeconds);
        continue;
      }
      if (v->sounding && s->bound != v->clip && !Rebind(*v, *s)) continue;
      Apply(*v, *s);
      if (!v->sounding) continue;
      if (State(*s) == AL_STOPPED) {
        v->sounding = false;
        v->position = 0;
      } else {
        v->position = Time(*v);
      }
    }
  }

  void SetPaused(bool paused) override {
    if (paused == paused_) return;
    audio_device::SetPaused(paused);
    for (voice* v : voices_) {
      auto* s = State(*v);
      if (!s || !v->sounding) continue;
      if (paused && State(*s) == AL_PLAYING) alSourcePause(s->source);
      else if (!paused && !v->held && State(*s) == AL_PAUSED) alSourcePlay(s->source);
    }
  }

  void SetHeld(voice& v, bool held) override {
    if (held == v.held) return;
    v.held = held;
    auto* s = State(v);
    if (!s || !s->bound || !v.sounding || paused_) return;
    if (held && State(*s) == AL_PLAYING) alSourcePause(s->source);
    else if (!held && State(*s) == AL_PAUSED) alSourcePlay(s->source);
  }

  void SetMuted(bool muted) override {
    audio_device::SetMuted(muted);
    alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
  }

 private:
  static source_state* State(const voice& v) { return static_cast<source_state*>(v.deviceData); }
  static ALint State(const source_state& s) {
    ALint st = AL_STOPPED;
    alGetSourcei(s.source, AL_SOURCE_STATE, &st);
    return st;
  }

  // The clip was swapped while playing: carry on with the new one from the same point.
  bool Rebind(voice& v, source_state& s) {
    alSourceStop(s.source);
    if (!Bind(v, s)) return false;
    v.position = std::min(v.position, v.clip ? v.clip->length : 0.0);
    alSourcePlay(s.source);
    Seek(v, s);
    if (paused_ || v.held) alSourcePause(s.source);
    return true;
  }

  // Moves a playing source to the voice's position. OpenAL refuses an offset at or past the end
  // (and would play on from where it was): there a loop starts over and anything else ends.
  static void Seek(voice& v, const source_state& s) {
    if (v.clip && v.position < v.clip->length) {
      alSourcef(s.source, AL_SEC_OFFSET, static_cast<ALfloat>(v.position));
    } else if (v.loop) {
      v.position = 0;
      alSourcef(s.source, AL_SEC_OFFSET, 0.0f);
    } else {
      alSourceStop(s.source);  // the next tick sees it stopped and ends the voice
    }
  }

  void AdvanceSilently(voice& v, double dt) {
    double len = v.clip ? v.clip->length : 0;
    v.position += dt * std::max(0.0f, v.pitch);
    if (v.position < len) return;
    if (v.loop && len > 0) v.position = std::fmod(v.position, len);
    else v.sounding = false, v.position = 0;
  }

  source_state* Source(voice& v) {
    if (auto* s = State(v)) return s;
    auto* s = new source_state;
    alGetError();
    alGenSources(1, &s->source);
    if (alGetError() != AL_NO_ERROR) {
      delete s;
      if (!reportedSources_) LogLine("out of sound sources; some sounds are not heard");
      reportedSources_ = true;
      return nullptr;
    }
    v.deviceData = s;
    return s;
  }

  void Release(voice& v) {
    if (auto* s = State(v)) {
      alSourceStop(s->source);
      alDeleteSources(1, &s->source);
      delete s;
      v.deviceData = nullptr;
    }
  }

  // Puts the buffer of the voice's clip on its source.
  bool Bind(voice& v, source_state& s) {
    if (s.bound == v.clip && s.bound) return true;
    ALuint b = v.clip ? Buffer(v.clip->file) : 0;
    alSourceStop(s.source);
    alSourcei(s.source, AL_BUFFER, static_cast<ALint>(b));
    s.bound = b ? v.clip : nullptr;
    return b != 0;
  }

  ALuint Buffer(const std::string& file) {
    if (auto it = buffers_.find(file); it != buffers_.end()) return it->second;
    ALuint b = 0;
    pcm_data pcm;
    if (DecodeSound(file, pcm) && (pcm.channels == 1 || pcm.channels == 2) && !pcm.samples.empty()) {
      alGetError();
      alGenBuffers(1, &b);
      alBufferData(b, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.samples.data(),
                   static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.rate);
      if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        b = 0;
      }
    }
    if (!b) LogLine("cannot play the sound " + file);
    buffers_[file] = b;
    return b;
  }

  void Apply(const voice& v, const source_state& s) {
    float category = IsMusic(v) ? musicVolume_ : effectsVolume_;
    // Written so that NaN lands on the quiet, still side (std::clamp would pass it on, and OpenAL
    // would refuse it and keep the old value).
    float volume = v.volume > 0 ? std::min(v.volume, 1.0f) : 0.0f;
    alSourcef(s.source, AL_GAIN, volume * category);
    // OpenAL takes no pitch of 0 or below; a tiny one holds the sound nearly still.
    alSourcef(s.source, AL_PITCH, v.pitch > 0.001f ? std::min(v.pitch, 8.0f) : 0.001f);
    alSourcei(s.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);  // sounds are not placed in space
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<std::string, ALuint> buffers_;
  bool reportedSources_ = false;
};
}  // namespace

std::unique_ptr<audio_device> MakeOpenAlAudio(std::string* why) {
  ALCdevice* d = alcOpenDevice(nullptr);
  if (!d) {
    if (why) *why = "no sound output could be opened";
    return nullptr;
  }
  ALCcontext* c = alcCreateContext(d, nullptr);
  if (!c || !alcMakeContextCurrent(c)) {
    if (c) alcDestroyContext(c);
    alcCloseDevice(d);
    if (why) *why = "the sound output would not start";
    return nullptr;
  }
  return std::make_unique<openal_device>(d, c);
}
