#include "atlas.hpp"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <thread>

namespace fs = std::filesystem;

namespace bake {

namespace {

// A picture's copied edge on every side.
constexpr int kGutter = 1;

struct picture {
  std::string path;
  cairo_surface_t* pixels = nullptr;
  int width = 0, height = 0;
  int page = 0, x = 0, y = 0;  // the picture's own top-left corner on its page
};

struct page_size {
  int width = 0, height = 0;
};

struct group_result {
  std::vector<picture> placed;
  std::vector<page_size> pages;
  std::vector<std::string> errors;
};

std::vector<std::string> PicturePaths(const catalogue& cat) {
  std::vector<std::string> out;
  for (const asset_entry& e : cat.Entries()) {
    if (e.kind == asset_kind::sprite) {
      out.push_back(e.path);
      if (e.oneEntryList) out.push_back(e.path + "/" + FrameName(0));
    } else if (e.kind == asset_kind::frames) {
      for (int i = 0; i < e.frames; ++i) out.push_back(e.path + "/" + FrameName(i));
    }
  }
  return out;
}

int PowerOfTwo(int v) {
  int p = 1;
  while (p < v) p *= 2;
  return p;
}

// Shelves `width` wide, tallest pictures first (pictures of one figure are much alike, so
// shelves fill well), onto pages starting at `firstPage`; returns the number of pages used.
int Shelve(std::vector<picture*>& pictures, int width, int firstPage, std::vector<page_size>& pages) {
  int x = 0, y = 0, shelf = 0, page = firstPage;
  pages.resize(size_t(firstPage) + 1);
  for (picture* p : pictures) {
    const int w = p->width + 2 * kGutter, h = p->height + 2 * kGutter;
    if (x + w > width) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + h > kAtlasPage) {
      pages.push_back({});
      ++page;
      x = y = shelf = 0;
    }
    p->page = page;
    p->x = x + kGutter;
    p->y = y + kGutter;
    x += w;
    shelf = std::max(shelf, h);
    page_size& size = pages.back();
    size.width = std::max(size.width, x);
    size.height = std::max(size.height, y + h);
  }
  return page - firstPage + 1;
}

// Pages are a power of two on each side: a rectangle's edges are then exact fractions of its page,
// so every renderer maps them back to the very pixels the picture's own texture would give.
void Pack(std::vector<picture>& pictures, std::vector<page_size>& pages) {
  std::sort(pictures.begin(), pictures.end(), [](const picture& a, const picture& b) {
    if (a.height != b.height) return a.height > b.height;
    if (a.width != b.width) return a.width > b.width;
    return a.path < b.path;
  });
  std::vector<picture*> all;
  for (picture& p : pictures) all.push_back(&p);
  Shelve(all, kAtlasPage, 0, pages);
  // The last page is packed again at the narrowest width that keeps it one page and smallest.
  const int last = int(pages.size()) - 1;
  std::vector<picture*> rest;
  for (picture* p : all)
    if (p->page == last) rest.push_back(p);
  int bestWidth = kAtlasPage;
  long long bestArea = (long long)PowerOfTwo(pages[size_t(last)].width) * PowerOfTwo(pages[size_t(last)].height);
  for (int width = kAtlasPage / 2; width >= 16; width /= 2) {
    std::vector<page_size> trial;
    if (Shelve(rest, width, 0, trial) != 1) break;
    const long long area = (long long)PowerOfTwo(trial[0].width) * PowerOfTwo(trial[0].height);
    if (area <= bestArea) bestArea = area, bestWidth = width;
  }
  pages.resize(size_t(last));
  Shelve(rest, bestWidth, last, pages);
  for (page_size& p : pages) p = {PowerOfTwo(p.width), PowerOfTwo(p.height)};
}

// Premultiplied pixels are copied as they are, so the page's PNG holds the picture's own bytes.
void Compose(cairo_surface_t* page, const picture& p) {
  uint8_t* dst = cairo_image_surface_get_data(page);
  const int dstStride = cairo_image_surface_get_stride(page);
  cairo_surface_flush(p.pixels);
  const uint8_t* src = cairo_image_surface_get_data(p.pixels);
  const int srcStride = cairo_image_surface_get_stride(p.pixels);
  for (int gy = -kGutter; gy < p.height + kGutter; ++gy) {
    const int sy = std::clamp(gy, 0, p.height - 1);
    for (int gx = -kGutter; gx < p.width + kGutter; ++gx) {
      const int sx = std::clamp(gx, 0, p.width - 1);
      std::memcpy(dst + size_t(p.y + gy) * size_t(dstStride) + size_t(p.x + gx) * 4,
                  src + size_t(sy) * size_t(srcStride) + size_t(sx) * 4, 4);
    }
  }
  cairo_surface_mark_dirty(page);
}

std::string PageName(const std::string& group, int page) {
  std::string name = group;
  std::replace(name.begin(), name.end(), '/', '-');
  return "atlas/" + name + "-" + std::to_string(page);
}

group_result PackGroup(const std::string& group, const std::vector<std::string>& paths, const fs::path& root) {
  group_result r;
  for (const std::string& path : paths) {
    const fs::path file = root / (path + ".png");
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.string().c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
      r.errors.push_back("cannot read " + file.string() + " for the atlas");
      cairo_surface_destroy(s);
      continue;
    }
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // RGB pictures (skies, level pictures) are read as opaque ARGB: the same pixels.
    if (w > kAtlasLargest || h > kAtlasLargest || w <= 0 || h <= 0) {
      cairo_surface_destroy(s);
      continue;
    }
    r.placed.push_back({path, s, w, h});
  }
  if (r.placed.empty()) return r;
  Pack(r.placed, r.pages);
  for (size_t i = 0; i < r.pages.size(); ++i) {
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.pages[i].width, r.pages[i].height);
    // A new image surface is cleared to transparent black.
    for (const picture& p : r.placed)
      if (size_t(p.page) == i) Compose(page, p);
    const fs::path file = root / (PageName(group, int(i)) + ".png");
    if (cairo_surface_write_to_png(page, file.string().c_str()) != CAIRO_STATUS_SUCCESS)
      r.errors.push_back("cannot write " + file.string());
    cairo_surface_destroy(page);
  }
  for (picture& p : r.placed) {
    cairo_surface_destroy(p.pixels);
    p.pixels = nullptr;
  }
  return r;
}

bool WriteTable(const fs::path& file, const std::map<std::string, group_result>& groups) {
  std::string text = "{\"pages\":{";
  bool first = true;
  for (const auto& [group, r] : groups)
    for (size_t i = 0; i < r.pages.size(); ++i) {
      text += (first ? "\n\"" : ",\n\"") + PageName(group, int(i)) + "\":[" + std::to_string(r.pages[i].width) + "," +
              std::to_string(r.pages[i].height) + "]";
      first = false;
    }
  text += "},\n\"sprites\":{";
  std::map<std::string, std::string> sprites;  // in path order, whatever the groups
  for (const auto& [group, r] : groups)
    for (const picture& p : r.placed)
      sprites[p.path] = "{\"page\":\"" + PageName(group, p.page) + "\",\"rect\":[" + std::to_string(p.x) + "," +
                        std::to_string(p.y) + "," + std::to_string(p.width) + "," + std::to_string(p.height) + "]}";
  first = true;
  for (const auto& [path, entry] : sprites) {
    text += (first ? "\n\"" : ",\n\"") + path + "\":" + entry;
    first = false;
  }
  text += "}}\n";
  std::ofstream out(file, std::ios::binary);
  out << text;
  return bool(out);
}

}  // namespace

std::string AtlasGroup(const std::string& path) {
  // The first `n` folders of the path (fewer when the path has fewer).
  auto folders = [&](int n) {
    size_t last = std::string::npos;
    int seen = 0;
    for (size_t i = 0; i < path.size(); ++i)
      if (path[i] == '/') {
        if (++seen == n) return path.substr(0, i);
        last = i;
      }
    return last == std::string::npos ? path : path.substr(0, last);
  };
  // Thug figures come in four kinds, and a level shows two of them.
  if (path.starts_with("characters/thug/")) return folders(3);
  if (path.starts_with("characters/") || path.starts_with("levels/") || path.starts_with("splash/")) return folders(2);
  return folders(1);
}

atlas_report WriteAtlas(const catalogue& cat, const std::string& rootDir, int jobs) {
  atlas_report report;
  const fs::path root(rootDir);
  std::map<std::string, std::vector<std::string>> byGroup;
  std::error_code ec;
  for (const std::string& path : PicturePaths(cat))
    if (fs::is_regular_file(root / (path + ".png"), ec)) byGroup[AtlasGroup(path)].push_back(path);
  fs::create_directories(root / "atlas", ec);

  std::map<std::string, group_result> groups;
  for (const auto& [group, paths] : byGroup) groups[group];
  std::vector<std::pair<const std::string*, const std::vector<std::string>*>> work;
  for (const auto& [group, paths] : byGroup) work.push_back({&group, &paths});
  std::atomic<size_t> next{0};
  auto run = [&] {
    // Each group writes its own entry of the map, made before the threads start.
    for (size_t i; (i = next++) < work.size();)
      groups.at(*work[i].first) = PackGroup(*work[i].first, *work[i].second, root);
  };
  int threads = jobs > 0 ? jobs : int(std::max(1u, std::thread::hardware_concurrency()));
  threads = std::max(1, std::min<int>(threads, int(work.size())));
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(run);
  run();
  for (auto& t : pool) t.join();

  std::set<fs::path> written;
  for (const auto& [group, r] : groups) {
    report.errors.insert(report.errors.end(), r.errors.begin(), r.errors.end());
    for (size_t i = 0; i < r.pages.size(); ++i) written.insert(root / (PageName(group, int(i)) + ".png"));
  }
  const fs::path table = root / "atlas" / "table.json";
  if (!WriteTable(table, groups)) report.errors.push_back("cannot write " + table.string());
  written.insert(table);
  // Pages of groups that shrank or went away.
  std::vector<fs::path> stale;
  for (const auto& f : fs::directory_iterator(root / "atlas", ec))
    if (!written.count(f.path())) stale.push_back(f.path());
  for (const fs::path& f : stale) fs::remove(f, ec);
  for (const fs::path& f : written) {
    auto size = fs::file_size(f, ec);
    if (ec) continue;
    report.files++;
    report.bytes += size;
  }
  return report;
}

}  // namespace bake
