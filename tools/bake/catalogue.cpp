#include "catalogue.hpp"

#include <cstdio>

namespace bake {

const char* KindName(asset_kind k) {
  switch (k) {
    case asset_kind::sprite: return "sprite";
    case asset_kind::frames: return "frames";
    case asset_kind::texture: return "texture";
    case asset_kind::sound: return "sound";
    case asset_kind::font: return "font";
  }
  return "?";
}

std::string FrameName(int i) {
  char b[16];
  std::snprintf(b, sizeof b, "%02d", i);
  return b;
}

void catalogue::Sprite(const std::string& path, sprite_shape shape, draw_fn draw) {
  asset_entry e;
  e.path = path;
  e.kind = asset_kind::sprite;
  e.family = family_;
  e.shape = shape;
  e.draw = std::move(draw);
  entries_.push_back(std::move(e));
}

void catalogue::OneEntryList(const std::string& path, sprite_shape shape, draw_fn draw) {
  Sprite(path, shape, std::move(draw));
  entries_.back().oneEntryList = true;
}

void catalogue::Frames(const std::string& folder, int count, sprite_shape shape, draw_fn draw) {
  asset_entry e;
  e.path = folder;
  e.kind = asset_kind::frames;
  e.family = family_;
  e.shape = shape;
  e.frames = count;
  e.draw = std::move(draw);
  entries_.push_back(std::move(e));
}

void catalogue::Texture(const std::string& path, int width, int height, draw_fn draw) {
  asset_entry e;
  e.path = path;
  e.kind = asset_kind::texture;
  e.family = family_;
  e.texWidth = width;
  e.texHeight = height;
  e.draw = std::move(draw);
  entries_.push_back(std::move(e));
}

void catalogue::Sound(const std::string& path, sound_fn make) {
  asset_entry e;
  e.path = path;
  e.kind = asset_kind::sound;
  e.family = family_;
  e.sound = std::move(make);
  entries_.push_back(std::move(e));
}

void catalogue::Font(const std::string& path, std::vector<std::string> sources) {
  asset_entry e;
  e.path = path;
  e.kind = asset_kind::font;
  e.family = family_;
  e.fontSources = std::move(sources);
  entries_.push_back(std::move(e));
}

const asset_entry* catalogue::Find(const std::string& path) const {
  for (auto& e : entries_)
    if (e.path == path) return &e;
  return nullptr;
}

const catalogue& Catalogue() {
  static const catalogue all = [] {
    catalogue c;
    AddCrates(c);
    AddHero(c);
    AddThugs(c);
    AddOrphans(c);
    AddObjects(c);
    AddEffects(c);
    AddMachinery(c);
    AddVehicles(c);
    AddScenery(c);
    AddInterface(c);
    AddSounds(c);
    AddMusic(c);
    AddFonts(c);
    return c;
  }();
  return all;
}

}  // namespace bake
