/*
 * Reads which rectangle of which atlas page holds each picture, and answers lookups by resource
 * path. Load empties the table first, then checks every sprite entry against the page sizes it has
 * just collected, so Find and NamesIn see only rectangles that lie within their page. Loading
 * again invalidates pointers that Find returned earlier.
 */
#include "platform/resources/atlas_table.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/io/json_text.hpp"
#include "platform/io/read_file.hpp"

namespace fs = std::filesystem;

namespace {
// Accepts exactly `n` integers from 0 to 65536. The upper limit also keeps the sums of offset and
// size in Load far from overflowing an int. On false, `out` may be partly filled.
bool Ints(const nlohmann::json& j, size_t n, int* out) {
  if (!j.is_array() || j.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (!j[i].is_number_integer()) return false;
    const long long v = j[i].get<long long>();
    if (v < 0 || v > 1 << 16) return false;
    out[i] = int(v);
  }
  return true;
}
// Page names are folders and names of the tree, never a way out of it.
bool PlainName(const std::string& s) { return !s.empty() && s.front() != '/' && s.find("..") == std::string::npos; }
}  // namespace

void atlas_table::Load(const fs::path& assetDir) {
  places_.clear();
  const fs::path file = assetDir / "atlas" / "table.json";
  file_text f = ReadWholeFile(file);
  // Having no table is normal and goes unlogged; the table just stays empty.
  if (f.result == file_text::status::missing) return;
  nlohmann::json j;
  std::string error;
  if (!f.ok() || !ParseJsonText(f.text, j, error) || !j.is_object()) {
    LogLine(file.string() + ": " + (f.ok() ? error.empty() ? "not an object" : error : f.reason) +
            "; pictures are drawn from their own files");
    return;
  }
  std::map<std::string, std::pair<int, int>> pages;
  if (auto p = j.find("pages"); p != j.end() && p->is_object())
    for (auto& [name, size] : p->items()) {
      int wh[2];
      if (PlainName(name) && Ints(size, 2, wh) && wh[0] > 0 && wh[1] > 0) pages[name] = {wh[0], wh[1]};
    }
  auto s = j.find("sprites");
  if (s == j.end() || !s->is_object()) return;
  for (auto& [path, e] : s->items()) {
    int r[4];
    // An entry that is malformed or names an unaccepted page becomes pages.end(), which the next
    // condition tests first, before it touches the entry or the page.
    const auto page = e.is_object() && e.contains("page") && e["page"].is_string()
                          ? pages.find(e["page"].get<std::string>())
                          : pages.end();
    if (page == pages.end() || !e.contains("rect") || !Ints(e["rect"], 4, r) || r[2] <= 0 || r[3] <= 0 ||
        r[0] + r[2] > page->second.first || r[1] + r[3] > page->second.second) {
      LogLine(file.string() + ": the entry for " + path + " does not fit a page; drawn from its own file");
      continue;
    }
    places_[path] = {
        (assetDir / (page->first + ".png")).string(), page->second.first, page->second.second, r[0], r[1], r[2], r[3]};
  }
}

const atlas_place* atlas_table::Find(const std::string& path) const {
  auto it = places_.find(path);
  return it == places_.end() ? nullptr : &it->second;
}

std::vector<std::string> atlas_table::NamesIn(const std::string& folder) const {
  std::vector<std::string> out;
  const std::string prefix = folder + "/";
  // The keys are sorted, so those sharing the prefix are adjacent. For "objects", "objects/crate"
  // gives "crate", while "objects/a/b" is skipped as it lies in a subfolder.
  for (auto it = places_.lower_bound(prefix); it != places_.end() && it->first.starts_with(prefix); ++it) {
    const std::string name = it->first.substr(prefix.size());
    if (name.find('/') == std::string::npos) out.push_back(name);
  }
  return out;
}
