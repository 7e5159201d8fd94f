#include "inspect.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "kit.hpp"

namespace bake {

namespace {

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

void Measure(picture_stats& s) {
  finished_picture f = DrawPicture(*s.entry, s.frame);
  cairo_surface_t* surf = f.pixels;
  int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
  int stride = cairo_image_surface_get_stride(surf);
  const unsigned char* d = cairo_image_surface_get_data(surf);
  s.shape = f.shape;
  s.width = w;
  s.height = h;
  s.left = w;
  s.top = h;
  int lowestRow = -1;
  double lum = 0, weight = 0;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(d + size_t(y) * size_t(stride));
    for (int x = 0; x < w; ++x) {
      uint32_t v = row[x];
      int a = int(v >> 24);
      if (a > 12) {
        s.left = std::min(s.left, x);
        s.right = std::max(s.right, x);
        s.top = std::min(s.top, y);
        s.bottom = std::max(s.bottom, y);
      }
      if (a > 127) {
        lowestRow = std::max(lowestRow, y);
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1) s.borderOpaque++;
      }
      if (a > 0) {
        double al = a / 255.0;  // colours are premultiplied
        lum += al * Luminance(((v >> 16) & 255) / 255.0 / al, ((v >> 8) & 255) / 255.0 / al, (v & 255) / 255.0 / al);
        weight += al;
      }
    }
  }
  if (s.right >= s.left)
    s.margin = 1 - double(s.right - s.left + 1) * double(s.bottom - s.top + 1) / (double(w) * h);
  else
    s.margin = 1;
  if (s.entry->kind != asset_kind::texture && lowestRow >= 0) {
    double pivotRow = h * (1 - f.shape.pivotY);
    s.lowest = (pivotRow - (lowestRow + 1)) / f.drawn->Ppu();
  }
  s.luminance = weight > 0 ? lum / weight : 0;
}

void Run(std::vector<std::function<void()>>& jobs, int threads) {
  if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::max(1, std::min<int>(threads, int(jobs.size())));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < jobs.size();) jobs[i]();
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace

double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }

double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::vector<picture_stats> MeasurePictures(const catalogue& c, const std::string& only, int jobs) {
  std::vector<picture_stats> out;
  for (const asset_entry& e : c.Entries()) {
    if (only.size() && e.path.compare(0, only.size(), only) != 0) continue;
    if (e.kind == asset_kind::sprite || e.kind == asset_kind::texture) out.push_back({e.path, &e, 0});
    if (e.kind == asset_kind::frames)
      for (int i = 0; i < e.frames; ++i) out.push_back({e.path + "/" + FrameName(i), &e, i});
  }
  std::vector<std::function<void()>> work;
  for (auto& s : out) work.push_back([&s] { Measure(s); });
  Run(work, jobs);
  return out;
}

double BackgroundBandLuminance(const catalogue& cat, const std::string& scene, double y0, double y1) {
  const std::string base = "levels/" + scene + "/background/";
  const double ppu = 12, width = 48, height = 20;
  canvas c(width, height, 0.5, 0, ppu);
  for (const char* layer : {"sky", "far", "mid", "near"}) {
    const asset_entry* e = cat.Find(base + layer);
    if (!e) continue;
    double line = c.line;
    c.Save();
    e->draw(c, 0);
    c.Restore();
    c.line = line;
  }
  cairo_surface_flush(c.surface());
  int w = c.PixelWidth(), h = c.PixelHeight(), stride = cairo_image_surface_get_stride(c.surface());
  const unsigned char* d = cairo_image_surface_get_data(c.surface());
  double sum = 0;
  int n = 0;
  for (int y = std::max(0, int(h - y1 * ppu)); y < std::min(h, int(h - y0 * ppu)); ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t v = reinterpret_cast<const uint32_t*>(d + size_t(y) * size_t(stride))[x];
      sum += Luminance(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0);
      ++n;
    }
  return n ? sum / n : 0;
}

}  // namespace bake
