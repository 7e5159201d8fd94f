/*
 * Draws catalogue pictures in memory and reduces each to numbers, and lays the level backgrounds
 * out on one labelled sheet. MeasurePictures first builds the full result list, then Run shares
 * the list out among threads, where Measure fills one element per job from the drawn pixels. The
 * jobs share no result, so the list needs no lock and keeps the catalogue's order. The background
 * functions run on the calling thread: WriteBackgroundSheet calls ComposeBackground for each scene
 * and then adds the names in a second layer.
 */
#include "inspect.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

#include "kit.hpp"
#include "palette.hpp"
#include "text.hpp"

namespace bake {

namespace {

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

// Needs entry and frame set beforehand and the other fields at their defaults: right and bottom
// start at -1, and borderOpaque counts up from 0.
void Measure(picture_stats& s) {
  finished_picture f = DrawPicture(*s.entry, s.frame);
  cairo_surface_t* surf = f.pixels;
  int w = cairo_image_surface_get_width(surf), h = cairo_image_surface_get_height(surf);
  int stride = cairo_image_surface_get_stride(surf);
  const unsigned char* d = cairo_image_surface_get_data(surf);
  s.shape = f.shape;
  s.width = w;
  s.height = h;
  // Left and top start past the far edge so the first visible pixel replaces them; on a blank
  // picture they stay there and right < left marks the empty box.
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
        // Dividing by alpha undoes the premultiplication before the sRGB curve is applied;
        // multiplying by it again lets a half-transparent pixel count half as much.
        lum += al * Luminance(((v >> 16) & 255) / 255.0 / al, ((v >> 8) & 255) / 255.0 / al, (v & 255) / 255.0 / al);
        weight += al;
      }
    }
  }
  if (s.right >= s.left) s.margin = 1 - double(s.right - s.left + 1) * double(s.bottom - s.top + 1) / (double(w) * h);
  else s.margin = 1;
  if (s.entry->kind != asset_kind::texture && lowestRow >= 0) {
    // The pivot is measured from the bottom but rows count from the top. With h = 100 and pivotY =
    // 0.25 the pivot is at row 75; a lowest opaque row of 79 has its bottom edge at 80, so at 50
    // pixels a unit the result is -0.1.
    double pivotRow = h * (1 - f.shape.pivotY);
    s.lowest = (pivotRow - (lowestRow + 1)) / f.drawn->Ppu();
  }
  s.luminance = weight > 0 ? lum / weight : 0;
}

// Zero or fewer threads means one per hardware thread, and hardware_concurrency may itself report
// 0, hence the floor of 1. The calling thread works too, so the pool holds one thread fewer.
void Run(std::vector<std::function<void()>>& jobs, int threads) {
  if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::max(1, std::min<int>(threads, int(jobs.size())));
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic increment hands each index to exactly one worker, so a slow picture holds up only
    // the thread drawing it.
    for (size_t i; (i = next++) < jobs.size();) jobs[i]();
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace

double Luminance(double r, double g, double b) { return 0.2126 * Linear(r) + 0.7152 * Linear(g) + 0.0722 * Linear(b); }

// The order of the arguments does not matter. Black against white gives 1.05 / 0.05 = 21, and
// equal luminances give 1.
double ContrastRatio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::vector<picture_stats> MeasurePictures(const catalogue& c, const std::string& only, int jobs) {
  std::vector<picture_stats> out;
  for (const asset_entry& e : c.Entries()) {
    // An empty prefix lets every path through.
    if (only.size() && e.path.compare(0, only.size(), only) != 0) continue;
    auto add = [&](std::string name, int frame) {
      picture_stats s;
      s.name = std::move(name);
      s.entry = &e;
      s.frame = frame;
      out.push_back(std::move(s));
    };
    if (e.kind == asset_kind::sprite || e.kind == asset_kind::texture) add(e.path, 0);
    if (e.kind == asset_kind::frames)
      for (int i = 0; i < e.frames; ++i) add(e.path + "/" + FrameName(i), i);
  }
  std::vector<std::function<void()>> work;
  // The jobs keep references into `out`, so they are made only after the last push_back; a later
  // reallocation would leave them dangling.
  for (auto& s : out) work.push_back([&s] { Measure(s); });
  Run(work, jobs);
  return out;
}

std::unique_ptr<canvas> ComposeBackground(const catalogue& cat, const std::string& scene, double ppu) {
  const std::string base = "levels/" + scene + "/background/";
  // The pivot at the bottom centre gives the layers x from -24 to 24 and y from 0 to 20.
  auto c = std::make_unique<canvas>(48.0, 20.0, 0.5, 0.0, ppu);
  for (const char* layer : {"sky", "far", "mid", "near"}) {
    const asset_entry* e = cat.Find(base + layer);
    if (!e) continue;
    // Cairo's save and restore do not cover the canvas's own `line` field, so it is put back by
    // hand; otherwise one layer's outline width would carry over to the next.
    double line = c->line;
    c->Save();
    e->draw(*c, 0);
    c->Restore();
    c->line = line;
  }
  cairo_surface_flush(c->surface());
  return c;
}

bool WriteBackgroundSheet(const catalogue& cat, const std::string& file) {
  const double ppu = 16;
  const int cols = 3, cw = int(48 * ppu), ch = int(20 * ppu), label = 36;
  std::vector<std::string> scenes;
  for (const palette& p : Levels()) scenes.push_back(p.scene);
  // Rounds up to whole rows: twelve scenes give 14 / 3 = 4.
  int rows = int(scenes.size() + cols - 1) / cols;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cols * cw, rows * (ch + label));
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
  cairo_paint(cr);
  for (size_t i = 0; i < scenes.size(); ++i) {
    auto bg = ComposeBackground(cat, scenes[i], ppu);
    double x = double(i % cols) * cw, y = double(i / cols) * (ch + label);
    cairo_set_source_surface(cr, bg->surface(), x, y + label);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  // Labels in the house lettering, drawn through a canvas over the same pixels.
  canvas text(cols * cw, rows * (ch + label), 1);
  for (size_t i = 0; i < scenes.size(); ++i) {
    // This canvas has y up while the sheet counts rows down, so the cell's top is taken from the
    // full height.
    double x = double(i % cols) * cw + 8, top = double(rows * (ch + label)) - double(i / cols) * (ch + label);
    text.Fill(
        [&] { TextPath(text, face::text, Palette(scenes[i]).title + "  (" + scenes[i] + ")", x, top - 26, 22, 0); },
        Hex(0xf2f2f2));
  }
  cairo_surface_flush(text.surface());
  // The text surface is transparent except for the letters, so painting it over the sheet keeps
  // the backgrounds.
  cr = cairo_create(sheet);
  cairo_set_source_surface(cr, text.surface(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  bool ok = cairo_surface_write_to_png(sheet, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(sheet);
  return ok;
}

}  // namespace bake
