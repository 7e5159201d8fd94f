/*
 * Keeps the list of everything the bake can make and turns a picture entry into pixels.
 * Catalogue() fills one list by passing it through the Add functions, and each entry is stamped
 * with the family_ held at that moment, so a family must be named before its entries. Entries
 * store callbacks instead of pictures; DrawPicture later makes a canvas, runs the callback on it
 * and returns the surface with its final shape.
 */
#include "catalogue.hpp"

#include <cstdio>

#include "kit.hpp"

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

// Pads to two digits, so names sort in frame order up to 99: 3 becomes "03", while 100 stays
// "100".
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
  // Relies on Sprite having just appended its entry, which makes it the last one.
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

sprite_shape Padded(sprite_shape s, double units) { return Padded(s, units, units); }

sprite_shape Padded(sprite_shape s, double dx, double dy) { return Grown(s, dx, dy, dx, dy); }

// Moves the edges while the origin stays put on the drawing, so the pivot is worked out before the
// size changes. Width 2 with pivot 0.5, grown by 1 on the left, gives (1 + 1) / 3 = 0.67. Negative
// amounts trim.
sprite_shape Grown(sprite_shape s, double left, double bottom, double right, double top) {
  s.pivotX = (s.pivotX * s.width + left) / (s.width + left + right);
  s.pivotY = (s.pivotY * s.height + bottom) / (s.height + bottom + top);
  s.width += left + right;
  s.height += bottom + top;
  return s;
}

std::unique_ptr<canvas> MakeCanvas(const asset_entry& e) {
  if (e.kind == asset_kind::texture) return std::make_unique<canvas>(e.texWidth, e.texHeight, e.texWidth);
  const sprite_shape& s = e.shape;
  // A pixel column count, when given, overrides the width: 96 columns at 48 per unit make 2 units.
  double width = s.columns > 0 ? s.columns / s.ppu : s.width;
  return std::make_unique<canvas>(width, s.height, s.pivotX, s.pivotY, s.ppu);
}

finished_picture::finished_picture(finished_picture&& o) noexcept
    : drawn(std::move(o.drawn)), pixels(o.pixels), shape(o.shape) {
  // Leaves the source empty, so the surface reference is released once.
  o.pixels = nullptr;
}

finished_picture::~finished_picture() {
  if (pixels) cairo_surface_destroy(pixels);
}

finished_picture DrawPicture(const asset_entry& e, int frame) {
  finished_picture f;
  f.drawn = MakeCanvas(e);
  e.draw(*f.drawn, frame);
  canvas& c = *f.drawn;
  cairo_surface_flush(c.surface());
  f.shape = e.shape;
  f.shape.width = e.shape.columns > 0 ? e.shape.width : c.Width();
  f.shape.height = c.Height();
  // Takes a reference of its own, which the destructor gives back separately from the canvas.
  f.pixels = cairo_surface_reference(c.surface());
  if (!e.shape.trimTop) return f;
  int w = c.PixelWidth(), h = c.PixelHeight(), stride = cairo_image_surface_get_stride(c.surface());
  const unsigned char* d = cairo_image_surface_get_data(c.surface());
  int top = 0;
  // Stops before the last row, so a fully transparent picture still keeps one row and the crop
  // never has zero height.
  for (; top < h - 1; ++top) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(d + size_t(top) * size_t(stride));
    bool empty = true;
    // Alpha is the top byte of an ARGB32 pixel; one non-zero value ends the scan.
    for (int x = 0; x < w && empty; ++x) empty = (row[x] >> 24) == 0;
    if (!empty) break;
  }
  if (top == 0) return f;
  cairo_surface_t* crop = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h - top);
  cairo_t* cr = cairo_create(crop);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, c.surface(), 0, -top);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(crop);
  // Gives up the reference to the full surface before the crop takes its place; the canvas still
  // holds its own.
  cairo_surface_destroy(f.pixels);
  f.pixels = crop;
  // Same pivot point in the picture: it sits pivotY × old height above the bottom row.
  double oldH = c.Height(), newH = (h - top) / c.Ppu();
  f.shape.height = newH;
  // With height 4 and pivot 0.5, trimming to 3.2 gives 0.5 * 4 / 3.2 = 0.625, still 2 units above
  // the bottom.
  f.shape.pivotY = e.shape.pivotY * oldH / newH;
  return f;
}

// A linear search where the first match wins. The pointer leads into the list itself, so adding
// entries could invalidate it.
const asset_entry* catalogue::Find(const std::string& path) const {
  for (auto& e : entries_)
    if (e.path == path) return &e;
  return nullptr;
}

const catalogue& Catalogue() {
  // Built on the first call and shared afterwards. The order of the calls sets the order of the
  // entries.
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
