#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_folder.hpp"

// Writes a 16-bit PCM WAV of a quiet tone: `seconds` long at `rate` samples a second.
inline void WriteToneWav(const std::filesystem::path& file, double seconds, int rate = 8000, int channels = 1) {
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  const uint32_t bytes = frames * uint32_t(channels) * 2;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
  auto u16 = [&](uint16_t v) { out.put(char(v)).put(char(v >> 8)); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(uint16_t(channels));
  u32(uint32_t(rate));
  u32(uint32_t(rate * channels * 2));
  u16(uint16_t(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (uint32_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) u16(uint16_t(int16_t(2000 * std::sin(i * 0.1))));
}

// A fresh folder of this test alone with the asset folders sound tests fill.
inline std::filesystem::path SoundTempDir() {
  auto d = TestTempFolder("sound");
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d / "assets/sfx");
  std::filesystem::create_directories(d / "assets/soundtrack");
  return d;
}
