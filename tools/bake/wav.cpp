/*
 * Converts between float samples and 16-bit PCM WAV data, through little-endian helpers that work
 * a byte at a time. Writing builds the whole file in memory and outputs it in one call. Reading
 * loads the whole file, then walks its chunks until the sample data is reached.
 */
#include "wav.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace bake {

namespace {
void Put16(std::vector<char>& b, uint16_t v) {
  b.push_back(char(v & 255));
  b.push_back(char(v >> 8));
}
void Put32(std::vector<char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 255));
}
uint32_t Get32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

bool WriteWav(const std::string& file, const audio& a) {
  uint32_t dataBytes = uint32_t(a.samples.size() * 2);
  std::vector<char> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own tag and size field: 44 header bytes minus 8 gives 36.
  Put32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, uint32_t(a.rate));
  Put32(b, uint32_t(a.rate * 2));
  Put16(b, 2);
  Put16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  Put32(b, dataBytes);
  for (float s : a.samples) {
    float c = std::clamp(s, -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends symmetric: 1.0 becomes 32767 and -1.0 becomes -32767.
    Put16(b, uint16_t(int16_t(std::lrint(c * 32767.0f))));
  }
  std::ofstream out(file, std::ios::binary);
  out.write(b.data(), std::streamsize(b.size()));
  return bool(out);
}

bool ReadWav(const std::string& file, audio& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) || std::memcmp(d.data() + 8, "WAVE", 4)) return false;
  int channels = 0, bits = 0;
  size_t pos = 12;
  while (pos + 8 <= d.size()) {
    uint32_t size = Get32(&d[pos + 4]);
    const unsigned char* body = &d[pos + 8];
    if (!std::memcmp(&d[pos], "fmt ", 4) && size >= 16) {
      channels = Get16(body + 2);
      out.rate = int(Get32(body + 4));
      bits = Get16(body + 14);
    } else if (!std::memcmp(&d[pos], "data", 4)) {
      // bits is still 0 if no format chunk came first, so that order is rejected too.
      if (bits != 16 || channels < 1) return false;
      // A size beyond the end of the file is cut to the bytes present; a partial last frame is
      // dropped.
      size_t frames = std::min<size_t>(size, d.size() - pos - 8) / (2 * size_t(channels));
      out.samples.resize(frames);
      for (size_t i = 0; i < frames; ++i) out.samples[i] = int16_t(Get16(body + i * 2 * size_t(channels))) / 32767.0f;
      return true;
    }
    // Chunks are padded to even length: a size of 5 advances 8 + 5 + 1 = 14 bytes.
    pos += 8 + size + (size & 1);
  }
  return false;
}

}  // namespace bake
