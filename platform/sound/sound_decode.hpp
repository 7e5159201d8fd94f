#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// Decoded samples of a clip: 16-bit, interleaved.
struct pcm_data {
  std::vector<int16_t> samples;
  int channels = 0;
  int rate = 0;
};

// WAV with 8- or 16-bit PCM samples.
bool DecodeWav(const std::filesystem::path& file, pcm_data& out);
// Ogg Vorbis (stb_vorbis, see ogg_info.cpp).
bool DecodeOgg(const std::filesystem::path& file, pcm_data& out);
// By the file's extension.
bool DecodeSound(const std::filesystem::path& file, pcm_data& out);
// Length of an OGG file in seconds, or -1.
double OggLengthSeconds(const std::filesystem::path& file, int& rate, int& channels);
