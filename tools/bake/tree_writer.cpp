/*
 * Bakes the catalogue's entries into files under an output directory, and can also draw its
 * pictures as one labelled contact sheet. BakeTree turns the selected entries into jobs, runs them
 * on a thread pool, and builds the atlas once they have all finished. Jobs report through a shared
 * sink, whose mutex guards the counts and error list. WriteContactSheet uses the same pool to
 * render thumbnails, then lays them out on the calling thread.
 */
#include "tree_writer.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "atlas.hpp"
#include "crop.hpp"
#include "kit.hpp"
#include "ogg.hpp"
#include "text.hpp"
#include "wav.hpp"

namespace fs = std::filesystem;

namespace bake {

namespace {

// Values too small to matter become a plain 0, so rounding noise such as -1e-17 does not reach the
// JSON as an exponent or a minus sign.
std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.6g", std::fabs(v) < 1e-9 ? 0.0 : v);
  return b;
}

// Workers take the next index from a shared counter, so each job runs once, started in list order.
// The caller works too, hence only threads - 1 are spawned. Joining before return is what lets
// jobs hold references to the caller's locals. An empty list spawns nothing.
void RunJobs(std::vector<std::function<void()>>& jobs, int threads) {
  if (threads <= 0) threads = int(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::min<int>(threads, int(jobs.size()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < jobs.size();) jobs[i]();
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

struct sink {
  std::mutex m;
  bake_report report;
  void Wrote(const fs::path& p) {
    std::error_code ec;
    // The size is read before taking the lock, so disk access does not hold up other jobs. If it
    // fails, the file still counts but adds no bytes.
    auto size = fs::file_size(p, ec);
    std::lock_guard<std::mutex> lock(m);
    report.files++;
    if (!ec) report.bytes += size;
  }
  void Error(std::string e) {
    std::lock_guard<std::mutex> lock(m);
    report.errors.push_back(std::move(e));
  }
};

bool WritePng(cairo_surface_t* s, const fs::path& p) {
  // Cairo may hold pending drawing, so it is flushed before the pixels are read.
  cairo_surface_flush(s);
  return cairo_surface_write_to_png(s, p.string().c_str()) == CAIRO_STATUS_SUCCESS;
}

bool WriteText(const fs::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
  return bool(out);
}

void MakeParent(const fs::path& p) {
  std::error_code ec;
  fs::create_directories(p.parent_path(), ec);
}

// Animation frames are stored cut to what they hold (most of a figure's canvas is clear); the
// metadata keeps the whole canvas's size and pivot, so the frames of a list still swap in place.
void SpriteFile(const asset_entry& e, int frame, const fs::path& base, sink& out, bool crop = false) {
  finished_picture f = DrawPicture(e, frame);
  fs::path png = base;
  png += ".png";
  fs::path meta = base;
  meta += ".sprite.json";
  MakeParent(png);
  std::string json = SpriteJson(f.shape);
  cairo_surface_t* pixels = f.pixels;
  if (crop) {
    const crop_box box = ContentBox(f.pixels);
    if (!box.whole) {
      pixels = CropSurface(f.pixels, box);
      // SpriteJson ends with a closing brace and a newline, so two characters from the end is just
      // inside the object.
      json.insert(json.size() - 2, "," + CropJson(box, cairo_image_surface_get_width(f.pixels),
                                                  cairo_image_surface_get_height(f.pixels)));
    }
  }
  const bool written = WritePng(pixels, png) && WriteText(meta, json);
  // Only a cropped copy is destroyed here; otherwise pixels is the picture's own surface.
  if (pixels != f.pixels) cairo_surface_destroy(pixels);
  if (!written) return out.Error("cannot write " + png.string());
  out.Wrote(png);
  out.Wrote(meta);
}

}  // namespace

std::string SpriteJson(const sprite_shape& s) {
  return "{\"size\":[" + Num(s.width) + "," + Num(s.height) + "],\"pivot\":[" + Num(s.pivotX) + "," + Num(s.pivotY) +
         "]}\n";
}

// A plain prefix test, not a folder test: "soundtrack/warehouse" also selects
// "soundtrack/warehouse-boss". An empty filter selects everything.
bool Matches(const asset_entry& e, const std::string& only) {
  return only.empty() || e.path.compare(0, only.size(), only) == 0;
}

bake_report BakeTree(const catalogue& cat, const bake_options& o) {
  sink out;
  fs::path root(o.outDir);
  // Sounds (the long music renders) go first so they overlap with the many small pictures.
  std::vector<std::function<void()>> jobs, pictures;
  // Jobs keep pointers to these entries and a reference to out, so both must outlive RunJobs.
  // Paths and frame numbers are captured by value because they change with each pass.
  for (const asset_entry& e : cat.Entries()) {
    if (!Matches(e, o.only)) continue;
    const asset_entry* ep = &e;
    fs::path base = root / e.path;
    switch (e.kind) {
      case asset_kind::sprite:
        pictures.push_back([ep, base, &out] {
          SpriteFile(*ep, 0, base, out);
          // A one-entry list is written twice: once at its own path and once as frame 0 in a
          // folder of that name.
          if (ep->oneEntryList) SpriteFile(*ep, 0, base / FrameName(0), out);
        });
        break;
      case asset_kind::frames:
        for (int i = 0; i < e.frames; ++i)
          pictures.push_back([ep, base, i, &out] { SpriteFile(*ep, i, base / FrameName(i), out, true); });
        break;
      case asset_kind::texture:
        pictures.push_back([ep, base, &out] {
          canvas c(ep->texWidth, ep->texHeight, ep->texWidth);
          ep->draw(c, 0);
          fs::path png = base;
          png += ".png";
          MakeParent(png);
          if (!WritePng(c.surface(), png)) return out.Error("cannot write " + png.string());
          out.Wrote(png);
        });
        break;
      case asset_kind::sound:
        jobs.push_back([ep, base, &out] {
          audio a = ep->sound();
          // Music is streamed while it plays, so it is stored compressed; effects are short and
          // played whole, so they stay plain samples.
          const bool music = ep->path.starts_with("soundtrack/");
          fs::path file = base;
          file += music ? ".ogg" : ".wav";
          MakeParent(file);
          // Empty audio counts as a failure and no file is opened for it. The copy in the other
          // format is removed only after a successful write, so a failed bake leaves it in place.
          const bool written = !a.samples.empty() && (music ? WriteOgg(file.string(), a) : WriteWav(file.string(), a));
          if (!written) return out.Error("cannot write " + file.string());
          // A tree baked before keeps no copy in the other format for the game to find first.
          fs::path other = base;
          other += music ? ".wav" : ".ogg";
          std::error_code ec;
          fs::remove(other, ec);
          out.Wrote(file);
        });
        break;
      case asset_kind::font:
        pictures.push_back([ep, base, &out] {
          fs::path dst = base;
          dst += ".ttf";
          MakeParent(dst);
          // The first source that exists decides the outcome: a failed copy ends the job with an
          // error and does not move on to the next source.
          for (auto& src : ep->fontSources) {
            std::error_code ec;
            if (!fs::exists(src, ec)) continue;
            fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
            if (ec) return out.Error("cannot copy " + src + ": " + ec.message());
            return out.Wrote(dst);
          }
          out.Error("no font file for " + ep->path + " (install the font packages)");
        });
        break;
    }
  }
  const bool anyPicture = !pictures.empty();
  jobs.insert(jobs.end(), pictures.begin(), pictures.end());
  RunJobs(jobs, o.jobs);
  // Font jobs sit in the pictures list too, so baking only a font also rebuilds the pages, while a
  // sounds-only bake skips them. The workers have been joined by now, so the report is changed
  // without the lock.
  if (anyPicture) {
    // The pages are made from the tree as it now stands, so a partial bake keeps them whole.
    atlas_report a = WriteAtlas(cat, o.outDir, o.jobs);
    out.report.files += a.files;
    out.report.bytes += a.bytes;
    out.report.errors.insert(out.report.errors.end(), a.errors.begin(), a.errors.end());
  }
  // Jobs finish in varying order; sorting gives the same error list for the same failures.
  std::sort(out.report.errors.begin(), out.report.errors.end());
  return out.report;
}

bool WriteContactSheet(const catalogue& cat, const std::string& file, const std::string& only, int jobs) {
  static constexpr int kCell = 200;
  struct cell {
    const asset_entry* e;
    int frame;
    std::string label;
    cairo_surface_t* picture = nullptr;
  };
  std::vector<cell> cells;
  for (const asset_entry& e : cat.Entries()) {
    if (!Matches(e, only)) continue;
    if (e.kind == asset_kind::sprite || e.kind == asset_kind::texture) cells.push_back({&e, 0, e.path});
    if (e.kind == asset_kind::frames)
      for (int i = 0; i < e.frames; ++i) cells.push_back({&e, i, e.path + "/" + FrameName(i)});
  }
  if (cells.empty()) return false;
  const int cw = kCell, ch = kCell, label = 30;
  // Using more columns than rows makes up for cells being taller than wide. For 200 cells the root
  // of 320 rounds up to 18 columns, and 12 rows hold them all.
  int cols = std::max(1, int(std::ceil(std::sqrt(cells.size() * 1.6))));
  int rows = int((cells.size() + size_t(cols) - 1) / size_t(cols));
  std::vector<std::function<void()>> work;
  // Each job writes only its own cell, so no lock is needed, but cells must not grow while these
  // references are held.
  for (auto& cl : cells)
    work.push_back([&cl] {
      const asset_entry& e = *cl.e;
      finished_picture f = DrawPicture(e, cl.frame);
      // Shrink at once: the sheet holds hundreds of cells. Stretched skies are shown at their
      // world proportions.
      int pw = cairo_image_surface_get_width(f.pixels), ph = cairo_image_surface_get_height(f.pixels);
      // A picture 500 pixels wide that stands for 20 units at 100 pixels per unit gets stretch 4.
      // If it is 1000 high, s is 192 / 2000 = 0.096 and the thumbnail is 192 by 96.
      double stretch = e.kind != asset_kind::texture && e.shape.columns > 0 ? e.shape.width * e.shape.ppu / pw : 1;
      double s = std::min(1.0, std::min((kCell - 8.0) / (pw * stretch), (kCell - 8.0) / ph));
      int sw = std::max(1, int(pw * stretch * s)), sh = std::max(1, int(ph * s));
      cl.picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sw, sh);
      cairo_t* small = cairo_create(cl.picture);
      cairo_scale(small, double(sw) / pw, double(sh) / ph);
      cairo_set_source_surface(small, f.pixels, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(small), CAIRO_FILTER_GOOD);
      cairo_paint(small);
      cairo_destroy(small);
      cairo_surface_flush(cl.picture);
    });
  RunJobs(work, jobs);
  canvas sheet(cols * cw, rows * (ch + label), 1);
  cairo_t* cr = sheet.cr();
  sheet.Fill([&] { sheet.Rect(0, 0, cols * cw, rows * (ch + label)); }, Hex(0x3a3f4b));
  for (size_t i = 0; i < cells.size(); ++i) {
    int col = int(i) % cols, row = int(i) / cols;
    // The sheet's y axis points up, so row 0 gets the largest y0: with 3 rows it is 2 * 230 = 460.
    double x0 = col * cw, y0 = (rows - 1 - row) * (ch + label);
    // Checkerboard so transparency and pale pictures show.
    for (int by = 0; by < ch; by += 20)
      for (int bx = 0; bx < cw; bx += 20)
        sheet.Fill([&] { sheet.Rect(x0 + bx, y0 + label + by, 20, 20); },
                   ((bx + by) / 20) % 2 ? Hex(0x8a8f99) : Hex(0x9da2ab));
    cairo_surface_t* p = cells[i].picture;
    int pw = cairo_image_surface_get_width(p), ph = cairo_image_surface_get_height(p);
    cairo_save(cr);
    // The origin moves to the thumbnail's top left corner, then y is flipped, because image rows
    // run downward while the sheet's y runs up.
    cairo_translate(cr, x0 + cw / 2.0 - pw / 2.0, y0 + label + ch / 2.0 + ph / 2.0);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, p, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(p);
    std::string text = cells[i].label;
    // Long labels shrink in half steps down to 7, and may still overrun the cell at that size.
    double size = 13;
    while (TextWidth(face::text, text, size) > cw - 6 && size > 7) size -= 0.5;
    sheet.Fill([&] { TextPath(sheet, face::text, text, x0 + 3, y0 + 9, size, 0); }, Hex(0xf2f2f2));
  }
  cairo_surface_flush(sheet.surface());
  fs::path out(file);
  if (out.has_parent_path()) {
    std::error_code ec;
    fs::create_directories(out.parent_path(), ec);
  }
  return cairo_surface_write_to_png(sheet.surface(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

}  // namespace bake
