#pragma once
// Every asset the baker writes, as data: resource path, kind and how to make it. Tests and the
// game's own resource checks read the same list.
#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bake {

class canvas;

enum class asset_kind { sprite, frames, texture, sound, font };
const char* KindName(asset_kind k);

// Size in world units, pivot normalised with (0, 0) at the bottom left, pixels per unit.
struct sprite_shape {
  double width = 1, height = 1;
  double pivotX = 0.5, pivotY = 0.5;
  double ppu = 64;
  // Pictures with one colour per row (skies) are drawn this many pixels wide and stretched to
  // `width` when drawn; 0 draws them at ppu like any other.
  int columns = 0;
  // Cut the empty rows above the content; the metadata keeps the rest where it was.
  bool trimTop = false;
};

// The same placement on a canvas grown by `units` on every side (the pivot stays on the same
// point of the picture), for pictures whose outline or glow reached the edge.
sprite_shape Padded(sprite_shape s, double units);
// Only wider or taller.
sprite_shape Padded(sprite_shape s, double dx, double dy);
// Grown by different amounts on each side.
sprite_shape Grown(sprite_shape s, double left, double bottom, double right, double top);

struct audio {
  int rate = 44100;
  std::vector<float> samples;  // mono, -1..1
};

using draw_fn = std::function<void(canvas&, int frame)>;
using sound_fn = std::function<audio()>;

struct asset_entry {
  std::string path;  // resource path; the folder for a frame list
  asset_kind kind = asset_kind::sprite;
  std::string family;               // for the contact sheet and the README
  sprite_shape shape;               // sprites and frame lists
  int frames = 1;                   // frame lists: number of frames, written 00, 01, ...
  bool oneEntryList = false;        // a one-entry frame list: also written as a folder with one frame
  int texWidth = 0, texHeight = 0;  // textures, in pixels
  draw_fn draw;
  sound_fn sound;
  std::vector<std::string> fontSources;  // fonts: candidate files, first existing one is copied
};

class catalogue {
 public:
  void Family(std::string name) { family_ = std::move(name); }
  void Sprite(const std::string& path, sprite_shape shape, draw_fn draw);
  void OneEntryList(const std::string& path, sprite_shape shape, draw_fn draw);
  void Frames(const std::string& folder, int count, sprite_shape shape, draw_fn draw);
  void Texture(const std::string& path, int width, int height, draw_fn draw);
  void Sound(const std::string& path, sound_fn make);
  void Font(const std::string& path, std::vector<std::string> sources);

  const std::vector<asset_entry>& Entries() const { return entries_; }
  const asset_entry* Find(const std::string& path) const;

 private:
  std::vector<asset_entry> entries_;
  std::string family_;
};

// The whole game's catalogue, built once.
const catalogue& Catalogue();

// The canvas an entry's pictures are drawn on.
std::unique_ptr<canvas> MakeCanvas(const asset_entry& e);

// One finished picture: the drawn pixels (cropped when the entry asks) and the metadata that
// keeps them where the uncropped picture would be.
struct finished_picture {
  std::unique_ptr<canvas> drawn;
  cairo_surface_t* pixels = nullptr;  // owned; the canvas surface or a crop of it
  sprite_shape shape;                 // real size and pivot
  finished_picture() = default;
  finished_picture(finished_picture&& o) noexcept;
  ~finished_picture();
};
finished_picture DrawPicture(const asset_entry& e, int frame);

// Frame file name for index i of a frame list ("00", "01", ...).
std::string FrameName(int i);

// Families, one per source file.
void AddCrates(catalogue& c);
void AddHero(catalogue& c);
void AddThugs(catalogue& c);
void AddOrphans(catalogue& c);
void AddObjects(catalogue& c);
void AddEffects(catalogue& c);
void AddMachinery(catalogue& c);
void AddVehicles(catalogue& c);
void AddScenery(catalogue& c);
void AddInterface(catalogue& c);
void AddSounds(catalogue& c);
void AddMusic(catalogue& c);
void AddFonts(catalogue& c);

}  // namespace bake
