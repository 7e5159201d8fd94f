// Lays PNG pictures side by side, four to a row at half size, for looking at film strips where
// no image tool is installed:  yard_montage OUT.png IN1.png IN2.png ...
#include <cstdio>

#include "platform/render/png_io.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: yard_montage OUT.png IN.png...\n");
    return 2;
  }
  std::vector<rgba_image> pictures;
  for (int i = 2; i < argc; ++i) {
    rgba_image p;
    if (!ReadPng(argv[i], p)) {
      std::fprintf(stderr, "yard_montage: cannot read %s\n", argv[i]);
      return 1;
    }
    pictures.push_back(std::move(p));
  }
  const int w = pictures[0].width / 2, h = pictures[0].height / 2, columns = 4, gap = 4;
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  rgba_image out(columns * (w + gap), rows * (h + gap), 0xffffffffu);
  for (size_t k = 0; k < pictures.size(); ++k) {
    const int ox = static_cast<int>(k % columns) * (w + gap), oy = static_cast<int>(k / columns) * (h + gap);
    const rgba_image& p = pictures[k];
    for (int y = 0; y < h && 2 * y < p.height; ++y)
      for (int x = 0; x < w && 2 * x < p.width; ++x) out.at(ox + x, oy + y) = p.at(2 * x, 2 * y);
  }
  return WritePng(argv[1], out) ? 0 : 1;
}
