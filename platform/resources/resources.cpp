#include "platform/resources/resources.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/resources/template_data.hpp"
#include "platform/core/log.hpp"
#include "platform/io/json_text.hpp"
#include "platform/io/read_file.hpp"

namespace fs = std::filesystem;

namespace {
bool ReadAll(const fs::path& p, std::string& out) {
  file_text f = ReadWholeFile(p);
  // Missing files are counted by the caller; anything else is worth a line of its own.
  if (!f.ok() && f.result != file_text::status::missing) LogLine(p.string() + " " + f.reason);
  out = std::move(f.text);
  return f.ok();
}
uint32_t Be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint32_t Le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Reads [a, b] or [a, b, c, d] of numbers; false (and `out` untouched) for anything else.
template <size_t N>
bool Numbers(const nlohmann::json& j, const char* key, float (&out)[N]) {
  // The length must match exactly: a colour of three numbers is refused, not filled up. All
  // elements are checked before the first is written, which keeps `out` whole on failure.
  auto it = j.find(key);
  if (it == j.end() || !it->is_array() || it->size() != N) return false;
  for (auto& e : *it)
    if (!e.is_number()) return false;
  for (size_t i = 0; i < N; ++i) {
    // Clamped: converting a double beyond float's range is undefined.
    const double d = (*it)[i].template get<double>();
    out[i] = std::isnan(d) ? 0.0f : static_cast<float>(std::clamp(d, -double(FLT_MAX), double(FLT_MAX)));
  }
  return true;
}

// Resource paths are relative and never climb out of their root.
bool SafeRelative(const std::string& path) {
  if (path.empty() || path.front() == '/') return false;
  fs::path p(path);
  // Compares whole path components, so a name such as "a..b" passes, while "a/../b" is refused
  // even though it would stay inside the root.
  return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}
}  // namespace

bool ReadPngSize(const fs::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  // The first 24 bytes hold the 8-byte signature, the chunk's length and its "IHDR" tag at 12,
  // then the width at 16 and the height at 20. A shorter file fails the read.
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return false;
  width = static_cast<int>(Be32(h + 16));
  height = static_cast<int>(Be32(h + 20));
  return true;
}

double OggLengthSeconds(const fs::path& file, int& rate, int& channels);  // sound/ogg_info.cpp

// An .ogg extension selects the Ogg reader, whose negative length means failure; any other file
// must carry the RIFF and WAVE tags. For WAV, `out` is written only once the data chunk is found
// with a format already known.
bool ReadSoundInfo(const fs::path& file, sound_clip& out) {
  if (file.extension() == ".ogg") {
    double len = OggLengthSeconds(file, out.sampleRate, out.channels);
    if (len < 0) return false;
    out.length = len;
    return true;
  }
  // Only the chunk headers are read: the length follows from the format and the data chunk's
  // size, and music files run to megabytes.
  std::ifstream in(file, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12)) return false;
  if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
  in.seekg(0, std::ios::end);
  const uint64_t fileSize = static_cast<uint64_t>(in.tellg());
  int channels = 0, rate = 0, bits = 0;
  uint64_t pos = 12;
  // Walks the chunks, each an 8-byte header of tag and size followed by its body. The seek at the
  // top of each pass makes the position independent of how much of the last chunk was read.
  while (pos + 8 <= fileSize) {
    unsigned char head[8];
    in.seekg(static_cast<std::streamoff>(pos));
    if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
    const uint32_t size = Le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0 && size >= 16 && pos + 8 + 16 <= fileSize) {
      unsigned char body[16];
      if (!in.read(reinterpret_cast<char*>(body), 16)) return false;
      // Within the format chunk, the channel count is at byte 2, the sample rate at 4 and the bits
      // per sample at 14.
      channels = Le16(body + 2);
      rate = static_cast<int>(Le32(body + 4));
      bits = Le16(body + 14);
    } else if (std::memcmp(head, "data", 4) == 0) {
      // The format must come before the data; this also keeps zeros out of the division below.
      if (!channels || !rate || !bits) return false;
      // A truncated file plays what it holds.
      const uint64_t bytes = std::min<uint64_t>(size, fileSize - pos - 8);
      // For example, 176400 bytes of 16-bit stereo at 44100 Hz last 176400 / (2 * 2 * 44100) = 1
      // second.
      out.channels = channels;
      out.sampleRate = rate;
      // Samples narrower than a byte still take one, so the length stays finite.
      out.length = double(bytes) / (double(channels) * ((bits + 7) / 8) * rate);
      return true;
    }
    // Bodies are padded to an even length, so a size of 5 advances by 14. The 64-bit sum cannot
    // wrap for a size near the 32-bit limit.
    pos += 8 + uint64_t(size) + (size & 1);
  }
  return false;
}

std::set<std::string> resources::FilesInUse() const {
  // This cache holds each sprite once by path and once in every frame list it has handed out;
  // only holders beyond those count (else every list ever asked for would stay in use for good).
  std::unordered_map<const sprite*, long> own;
  for (const auto& [folder, list] : frames_)
    for (const sprite_ptr& s : list) ++own[s.get()];
  std::set<std::string> out;
  for (const auto& [path, s] : sprites_)
    if (s && s.use_count() > 1 + own[s.get()]) out.insert(s->file);
  for (const auto& [path, t] : textures_)
    if (t && t.use_count() > 1) out.insert(t->file);
  return out;
}

std::set<std::string> resources::SoundFilesInUse() const {
  std::set<std::string> out;
  for (const auto& [path, c] : sounds_)
    if (c && c.use_count() > 1) out.insert(c->file);
  return out;
}

std::vector<template_ptr> resources::Templates() const {
  std::vector<template_ptr> out;
  for (const auto& [path, t] : templates_)
    if (t) out.push_back(t);
  std::sort(out.begin(), out.end(), [](const template_ptr& a, const template_ptr& b) { return a->path < b->path; });
  return out;
}

void resources::SetRoots(fs::path assetDir, fs::path contentDir) {
  assetDir_ = std::move(assetDir);
  contentDir_ = std::move(contentDir);
  atlasRead_ = false;
}

const atlas_table& resources::atlas() {
  if (!atlasRead_) atlas_.Load(assetDir_);
  atlasRead_ = true;
  return atlas_;
}

bool resources::HasSprite(const std::string& path) {
  if (!SafeRelative(path)) return false;
  std::error_code ec;
  return atlas().Find(path) || fs::is_regular_file(assetDir_ / (path + ".png"), ec);
}

void resources::SayOnce(const std::string& line) {
  if (said_.size() >= 4096) return;  // content this broken has said enough
  if (said_.insert(line).second) LogLine(line);
}

void resources::Note(const std::string& kind, const std::string& path, bool found) {
  // The kind is part of the key, so the same path asked for as a sprite and as a texture counts
  // separately.
  std::string key = kind + ":" + path;
  requested_.insert(key);
  if (!found) missing_.insert(key);
}

sprite_ptr resources::Sprite(const std::string& path) {
  if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
  sprite_ptr result;
  fs::path png = assetDir_ / (path + ".png");
  int w = 0, h = 0;
  const atlas_place* place = SafeRelative(path) ? atlas().Find(path) : nullptr;
  if (place || (SafeRelative(path) && ReadPngSize(png, w, h))) {
    auto s = std::make_shared<sprite>();
    s->path = path;
    s->file = png.string();
    if (place) {
      // Drawn from its atlas page: the same pixels as its own file, in a texture shared with its
      // neighbours.
      s->file = place->pageFile;
      w = place->width;
      h = place->height;
      const float pw = float(place->pageWidth), ph = float(place->pageHeight);
      s->uvMin = {float(place->x) / pw, float(place->y) / ph};
      s->uvMax = {float(place->x + place->width) / pw, float(place->y + place->height) / ph};
    }
    s->pixelWidth = w;
    s->pixelHeight = h;
    // Without metadata a sprite is 64 pixels a unit with its pivot in the middle.
    s->size = {w / 64.0f, h / 64.0f};
    std::string meta;
    if (ReadAll(assetDir_ / (path + ".sprite.json"), meta)) {
      auto j = nlohmann::json::parse(meta, nullptr, false);
      float v[2];
      if (j.is_object() && Numbers(j, "size", v)) s->size = {v[0], v[1]};
      if (j.is_object() && Numbers(j, "pivot", v)) s->pivot = {v[0], v[1]};
      float c[4];
      // A crop that is not a box inside the rectangle is ignored: the picture fills it.
      if (j.is_object() && Numbers(j, "crop", c) && 0 <= c[0] && c[0] < c[2] && c[2] <= 1 && 0 <= c[1] && c[1] < c[3] &&
          c[3] <= 1) {
        s->cropMin = {c[0], c[1]};
        s->cropMax = {c[2], c[3]};
      }
    }
    result = s;
  }
  Note("sprite", path, result != nullptr);
  sprites_[path] = result;
  return result;
}

frame_list resources::Frames(const std::string& folder) {
  if (auto it = frames_.find(folder); it != frames_.end()) return it->second;
  frame_list list;
  std::error_code ec;
  fs::path dir = assetDir_ / folder;
  if (SafeRelative(folder) && fs::is_directory(dir, ec)) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir, ec))
      if (e.path().extension() == ".png") names.push_back(e.path().stem().string());
    // Frames kept only on atlas pages count as much as those with files of their own.
    for (std::string& n : atlas().NamesIn(folder)) names.push_back(std::move(n));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (auto& n : names)
      if (auto s = Sprite(folder + "/" + n)) list.push_back(s);
  }
  Note("frames", folder, !list.empty());
  frames_[folder] = list;
  return list;
}

texture_ptr resources::Texture(const std::string& path) {
  if (auto it = textures_.find(path); it != textures_.end()) return it->second;
  texture_ptr result;
  fs::path png = assetDir_ / (path + ".png");
  int w = 0, h = 0;
  if (SafeRelative(path) && ReadPngSize(png, w, h))
    result = std::make_shared<texture>(texture{path, png.string(), w, h});
  Note("texture", path, result != nullptr);
  textures_[path] = result;
  return result;
}

sound_ptr resources::Sound(const std::string& path) {
  if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
  sound_ptr result;
  if (SafeRelative(path)) {
    for (const char* ext : {".ogg", ".wav"}) {
      fs::path f = assetDir_ / (path + ext);
      sound_clip clip;
      if (ReadSoundInfo(f, clip)) {
        clip.path = path;
        clip.file = f.string();
        result = std::make_shared<sound_clip>(clip);
        break;
      }
    }
  }
  Note("sound", path, result != nullptr);
  sounds_[path] = result;
  return result;
}

material_ptr resources::Material(const std::string& path) {
  if (auto it = materials_.find(path); it != materials_.end()) return it->second;
  material_ptr result;
  std::string text;
  // An absent file passes without a log line here, while broken JSON or a non-object is logged;
  // all of them end as a null material noted as missing.
  if (SafeRelative(path) && ReadAll(contentDir_ / (path + ".json"), text)) {
    nlohmann::json j;
    std::string parseError;
    if (!ParseJsonText(text, j, parseError)) {
      LogLine(path + ".json: " + parseError);
    } else if (j.is_object()) {
      result = std::make_shared<material>();
      result->path = path;
      float c[4];
      if (Numbers(j, "color", c)) result->tint = {c[0], c[1], c[2], c[3]};
      // A texture that cannot be found leaves the pointer null but the material is still usable,
      // and the miss is noted under the texture's own path.
      if (auto t = j.find("texture"); t != j.end() && t->is_string()) result->texture = Texture(t->get<std::string>());
    } else {
      LogLine(path + ".json: not a material (expected a JSON object)");
    }
  }
  Note("material", path, result != nullptr);
  materials_[path] = result;
  return result;
}

template_ptr resources::Template(const std::string& path) {
  if (auto it = templates_.find(path); it != templates_.end()) return it->second;
  template_ptr result;
  if (SafeRelative(path)) {
    fs::path file = contentDir_ / (path + ".json");
    if (auto data = ParseTemplateFile(file, path))
      result = std::make_shared<template_asset>(template_asset{path, data});
    // A copy asked for and never made can leave a level that cannot be won (its orphans never
    // appear): said once, as the lookup is remembered.
    std::error_code ec;
    if (!result && !fs::exists(file, ec)) LogLine(file.string() + ": no such template");
  }
  Note("template", path, result != nullptr);
  templates_[path] = result;
  return result;
}

// Nothing is cached, so each call checks the disk and notes the outcome again; the painter keeps
// the answer in its target. The error_code form makes a failed check count as not found instead of
// throwing.
fs::path resources::Font(const std::string& path) {
  fs::path f = assetDir_ / (path + ".ttf");
  std::error_code ec;
  bool found = SafeRelative(path) && fs::exists(f, ec);
  Note("font", path, found);
  return found ? f : fs::path{};
}
