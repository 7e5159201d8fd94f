/*
 * Turns a clip file into interleaved 16-bit samples. The extension picks the decoder; the WAV path
 * loads the whole file, walks its chunks from byte 12 and returns at the first data chunk, so the
 * format chunk has to come before it.
 */
#include "platform/sound/sound_decode.hpp"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {
// Built byte by byte, so neither the host's byte order nor alignment matters: 44 AC 00 00 gives
// 44100.
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

bool DecodeWav(const std::filesystem::path& file, pcm_data& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string data((std::istreambuf_iterator<char>(in)), {});
  if (data.size() < 12) return false;
  auto* b = reinterpret_cast<const unsigned char*>(data.data());
  if (std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return false;
  int format = 0, channels = 0, rate = 0, bits = 0;
  size_t pos = 12;
  while (pos + 8 <= data.size()) {
    uint32_t size = Le32(b + pos + 4);
    const unsigned char* body = b + pos + 8;
    size_t avail = data.size() - pos - 8;
    if (std::memcmp(b + pos, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
      format = Le16(body);
      channels = Le16(body + 2);
      rate = static_cast<int>(Le32(body + 4));
      bits = Le16(body + 14);
    } else if (std::memcmp(b + pos, "data", 4) == 0) {
      // Only plain PCM; the baker writes 16-bit.
      if (format != 1 || channels <= 0 || rate <= 0 || (bits != 16 && bits != 8)) return false;
      // A data chunk that claims more than the file holds yields the samples present.
      size_t bytes = std::min<size_t>(size, avail);
      out.channels = channels;
      out.rate = rate;
      out.samples.clear();
      if (bits == 16) {
        out.samples.resize(bytes / 2);
        for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(Le16(body + 2 * i));
      } else {
        out.samples.resize(bytes);
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0, 255 becomes
        // 32512.
        for (size_t i = 0; i < bytes; ++i) out.samples[i] = static_cast<int16_t>((int(body[i]) - 128) << 8);
      }
      // Drops an incomplete last frame: 7 stereo samples become 6.
      out.samples.resize(out.samples.size() - out.samples.size() % size_t(channels));
      return true;
    }
    if (size > avail) break;
    // Chunks are padded to even length: size 5 advances 14 bytes.
    pos += 8 + size + (size & 1);
  }
  return false;
}

bool DecodeSound(const std::filesystem::path& file, pcm_data& out) {
  return file.extension() == ".ogg" ? DecodeOgg(file, out) : DecodeWav(file, out);
}
