#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

// Plain RGBA pictures to and from PNG files, for tools and tests that must not see the drawing
// library. Pixels are 0xRRGGBBAA, rows from the top.
struct rgba_image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;

  rgba_image() = default;
  rgba_image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  uint32_t& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
  uint32_t at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

bool WritePng(const std::filesystem::path& file, const rgba_image& image);
bool ReadPng(const std::filesystem::path& file, rgba_image& out);
