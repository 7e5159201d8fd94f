// The one place that compiles the Vorbis decoder.
#include <stb/stb_vorbis.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sound/sound_decode.hpp"

// Takes the length from the stream's sample count per channel, without decoding the audio: 88200
// samples at 44100 Hz give 2 s, in mono and stereo alike.
double OggLengthSeconds(const std::filesystem::path& file, int& rate, int& channels) {
  rate = channels = 0;
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &error, nullptr);
  if (!v) return -1;
  stb_vorbis_info info = stb_vorbis_get_info(v);
  rate = static_cast<int>(info.sample_rate);
  channels = info.channels;
  unsigned int samples = stb_vorbis_stream_length_in_samples(v);
  stb_vorbis_close(v);
  if (rate <= 0) return -1;
  return double(samples) / rate;
}

bool DecodeOgg(const std::filesystem::path& file, pcm_data& out) {
  short* data = nullptr;
  int channels = 0, rate = 0;
  int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &data);
  if (frames < 0 || !data || channels <= 0) {
    // The decoder allocates the samples with malloc, so they are released with free, which accepts
    // null.
    std::free(data);
    return false;
  }
  out.channels = channels;
  out.rate = rate;
  // A frame holds one sample per channel, so 1000 stereo frames copy 2000 values.
  out.samples.assign(data, data + size_t(frames) * size_t(channels));
  std::free(data);
  return true;
}
