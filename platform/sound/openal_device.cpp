#include "platform/sound/openal_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/sound/music_stream.hpp"
#include "platform/sound/sound_decode.hpp"
#include "platform/sound/voice.hpp"

namespace {
// What the device keeps per voice, behind voice::deviceData.
struct source_state {
  ALuint source = 0;
  sound_ptr bound;  // the clip whose buffer (or stream) is on the source
  // A streamed clip: its decoder, the pieces queued on the source in play order with their
  // buffers, and the buffers free for the next pieces.
  std::unique_ptr<music_stream> stream;
  std::vector<stream_piece> queued;
  std::vector<ALuint> queuedBuffers, spare;
  bool streamEnded = false;  // a clip that does not loop has been queued to its end
  bool crowded = false;      // started as one copy too many of a clip in one frame: plays silent
};

// Copies of one clip started in the same frame add up: the boss stage breaks every crate at once,
// and each plays its break. Past this many, a copy keeps its time but makes no sound.
constexpr int kSameClipStartsAFrame = 2;

// Ogg clips (the music) are streamed in pieces of about a fifth of a second, four queued at once;
// everything else is decoded whole into one buffer shared by every voice that plays it.
constexpr int kPieceFrames = 8192;
constexpr int kQueuedPieces = 4;
bool Streamed(const sound_clip& c) { return c.file.size() > 4 && c.file.ends_with(".ogg"); }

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
    if (s && v.sounding && s->bound && s->bound == v.clip &&
        (s->stream ? s->streamEnded && s->queued.empty() : State(*s) == AL_STOPPED))
      v.position = 0;
    if (!s || !Bind(v, *s)) {
      // Undecodable clip: keep time like the silent device so the game still sees it end.
      audio_device::Play(v);
      return;
    }
    if (v.sounding && State(*s) != AL_STOPPED) return;  // like the silent device: Play does not restart
    if (v.position >= v.clip->length) v.position = 0;
    s->crowded = !IsMusic(v) && ++startsThisFrame_[v.clip->file] > kSameClipStartsAFrame;
    Apply(v, *s);
    Start(v, *s);
    v.sounding = true;
  }

  void Stop(voice& v) override {
    if (auto* s = State(v)) {
      alSourceStop(s->source);
      if (s->stream) Unqueue(*s);
    }
    v.sounding = false;
    v.position = 0;
  }

  double Time(const voice& v) const override {
    auto* s = static_cast<source_state*>(v.deviceData);
    if (!v.sounding || !s || !s->bound) return v.position;
    if (s->stream) {
      // Counted in sample frames, so a position read here and set on another voice is the same frame.
      ALint offset = 0;
      alGetSourcei(s->source, AL_SAMPLE_OFFSET, &offset);
      return double(FrameInPieces(s->queued, offset)) / s->stream->rate();
    }
    ALfloat t = 0;
    alGetSourcef(s->source, AL_SEC_OFFSET, &t);
    return t;
  }

  bool Audible(const voice& v) const override {
    auto* s = static_cast<const source_state*>(v.deviceData);
    return v.sounding && !(s && s->crowded);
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
    startsThisFrame_.clear();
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
      if (s->stream) Refill(*v, *s);
      if (s->stream ? s->streamEnded && s->queued.empty() : State(*s) == AL_STOPPED) {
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

  void Prepare(const std::vector<std::string>& files) override {
    // Whole clips are short plain samples: reading them is quick enough to do here, at the
    // start of the scene change.
    for (const std::string& f : files)
      if (!f.ends_with(".ogg")) {
        Buffer(f);
        wanted_.insert(f);
      }
  }

  void Retain(const std::set<std::string>& keep) override {
    std::set<std::string> on;
    for (voice* v : voices_)
      if (auto* s = State(*v); s && s->bound) on.insert(s->bound->file);
    for (auto it = buffers_.begin(); it != buffers_.end();) {
      if (keep.count(it->first) || on.count(it->first) || wanted_.count(it->first)) {
        ++it;
        continue;
      }
      if (it->second) alDeleteBuffers(1, &it->second);
      it = buffers_.erase(it);
    }
    wanted_.clear();  // asked for by the scene now loaded: from here on held by its users or let go
  }

  size_t decodedClips() const override { return buffers_.size(); }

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
    if (v.position >= v.clip->length && !v.loop) {
      alSourceStop(s.source);  // the next tick sees it stopped and ends the voice
      if (s.stream) Unqueue(s), s.streamEnded = true;
      return true;
    }
    if (v.position >= v.clip->length) v.position = 0;
    Start(v, s);
    return true;
  }

  // Moves a playing source to the voice's position. OpenAL refuses an offset at or past the end
  // (and would play on from where it was): there a loop starts over and anything else ends.
  void Seek(voice& v, source_state& s) {
    if (s.stream) {
      if (v.clip && v.position < v.clip->length) return Start(v, s);
      if (v.loop) {
        v.position = 0;
        return Start(v, s);
      }
      alSourceStop(s.source);
      Unqueue(s);
      s.streamEnded = true;
      return;
    }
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
      DropStream(*s);
      alDeleteSources(1, &s->source);
      delete s;
      v.deviceData = nullptr;
    }
  }

  // Puts the buffer of the voice's clip on its source.
  bool Bind(voice& v, source_state& s) {
    if (s.bound == v.clip && s.bound) return true;
    alSourceStop(s.source);
    DropStream(s);
    if (v.clip && Streamed(*v.clip)) {
      auto stream = std::make_unique<music_stream>();
      if (!stream->Open(v.clip->file) || stream->channels() > 2) {
        LogLine("cannot play the sound " + v.clip->file);
        s.bound = nullptr;
        return false;
      }
      s.stream = std::move(stream);
      s.spare.resize(kQueuedPieces);
      alGenBuffers(kQueuedPieces, s.spare.data());
      s.bound = v.clip;
      return true;
    }
    ALuint b = v.clip ? Buffer(v.clip->file) : 0;
    alSourcei(s.source, AL_BUFFER, static_cast<ALint>(b));
    s.bound = b ? v.clip : nullptr;
    return b != 0;
  }

  // Starts the bound clip at the voice's position.
  void Start(voice& v, source_state& s) {
    if (s.stream) {
      alSourceStop(s.source);
      Unqueue(s);
      s.stream->Seek(FrameAt(v.position, s.stream->rate()));
      Refill(v, s);
      alSourcePlay(s.source);
    } else {
      alSourcePlay(s.source);
      if (v.position > 0) alSourcef(s.source, AL_SEC_OFFSET, static_cast<ALfloat>(v.position));
    }
    if (paused_) alSourcePause(s.source);
  }

  // Takes every piece off a stopped source; their buffers become free.
  static void Unqueue(source_state& s) {
    alSourcei(s.source, AL_BUFFER, 0);
    s.spare.insert(s.spare.end(), s.queuedBuffers.begin(), s.queuedBuffers.end());
    s.queuedBuffers.clear();
    s.queued.clear();
    s.streamEnded = false;
  }

  static void DropStream(source_state& s) {
    if (!s.stream) return;
    Unqueue(s);
    alDeleteBuffers(static_cast<ALsizei>(s.spare.size()), s.spare.data());
    s.spare.clear();
    s.stream.reset();
  }

  // Frees the pieces heard since the last call and queues the next ones.
  void Refill(const voice& v, source_state& s) {
    ALint done = 0;
    alGetSourcei(s.source, AL_BUFFERS_PROCESSED, &done);
    for (; done > 0 && !s.queuedBuffers.empty(); --done) {
      ALuint b = s.queuedBuffers.front();
      alSourceUnqueueBuffers(s.source, 1, &b);
      s.queuedBuffers.erase(s.queuedBuffers.begin());
      s.queued.erase(s.queued.begin());
      s.spare.push_back(b);
    }
    while (!s.spare.empty() && !s.streamEnded) {
      stream_piece piece;
      if (!NextPiece(*s.stream, v.loop, kPieceFrames, pieceSamples_, piece)) {
        s.streamEnded = true;
        break;
      }
      ALuint b = s.spare.back();
      s.spare.pop_back();
      alBufferData(b, s.stream->channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pieceSamples_.data(),
                   static_cast<ALsizei>(pieceSamples_.size() * sizeof(int16_t)), s.stream->rate());
      alSourceQueueBuffers(s.source, 1, &b);
      s.queuedBuffers.push_back(b);
      s.queued.push_back(piece);
    }
    // A stall longer than the queue stops the source: it goes on from what is queued.
    if (!s.queued.empty() && State(s) == AL_STOPPED && !paused_) alSourcePlay(s.source);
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
    alSourcef(s.source, AL_GAIN, s.crowded ? 0.0f : volume * category);
    // OpenAL takes no pitch of 0 or below; a tiny one holds the sound nearly still.
    alSourcef(s.source, AL_PITCH, v.pitch > 0.001f ? std::min(v.pitch, 8.0f) : 0.001f);
    // A looping stream loops by queueing the start again, not by replaying its queue.
    alSourcei(s.source, AL_LOOPING, v.loop && !s.stream ? AL_TRUE : AL_FALSE);
    alSourcei(s.source, AL_SOURCE_RELATIVE, AL_TRUE);  // sounds are not placed in space
  }

  ALCdevice* device_;
  ALCcontext* context_;
  std::unordered_map<std::string, ALuint> buffers_;
  std::unordered_map<std::string, int> startsThisFrame_;  // one-shot starts per clip since the last tick
  std::vector<int16_t> pieceSamples_;
  std::set<std::string> wanted_;  // prepared for the scene being loaded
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
