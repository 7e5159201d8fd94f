#include "platform/render/ui_painter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/scene_painter.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/ui_components.hpp"

namespace {
// Canvas space to output pixels (origin top-left, y down).
struct canvas_to_output {
  const ui_canvas* c;
  float k = 1;          // screen-space: output pixels per reference pixel
  float outHeight = 0;  // screen-space: output height
  const world_view* view;

  vec2 operator()(vec2 p) const {
    // Flips y: with k = 2 and an output 1080 high, the canvas point (10, 20) lands on (20, 1040).
    if (c->screenSpace) return {p.x * k, outHeight - p.y * k};
    float ppu = c->worldPixelsPerUnit > 1e-6f ? c->worldPixelsPerUnit : 1.0f;
    // The canvas is centred on its object: at 100 pixels per unit, the corner (0, 0) of a 200 by
    // 100 canvas becomes (-1, -0.5) in local units.
    vec2 local = (p - c->worldSize * 0.5f) / ppu;
    return view->ToPixels(c->transform().ToWorld({local, 0}).xy());
  }
  // Output pixels per reference pixel along y (texts pick their font size from it).
  float PixelsPerReference() const {
    if (c->screenSpace) return k;
    // Measures one reference pixel after mapping, so the object's pose and the view's zoom are
    // both counted.
    vec2 a = (*this)({0, 0}), b = (*this)({0, 1});
    return (b - a).magnitude();
  }
};

// `uvMin`/`uvMax`: the picture's rectangle in the texture (part of an atlas page), from its top left.
void Quad(draw_target& t, SDL_Texture* tex, const canvas_to_output& map, const rect& area, rgba8 col,
          vec2 uvMin = {0, 0}, vec2 uvMax = {1, 1}) {
  vec2 p[4] = {map({area.xMin, area.yMin}), map({area.xMax, area.yMin}), map({area.xMax, area.yMax}),
               map({area.xMin, area.yMax})};
  const float u[4] = {uvMin.x, uvMax.x, uvMax.x, uvMin.x}, v[4] = {uvMax.y, uvMax.y, uvMin.y, uvMin.y};
  draw_vertex q[4];
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(p[i].x) || !std::isfinite(p[i].y)) return;
    q[i] = {p[i].x, p[i].y, col.r, col.g, col.b, col.a, u[i], v[i]};
  }
  t.batch.Quad(tex, q);
}

const std::filesystem::path& FontFile(draw_target& t, resources& res, const std::string& path) {
  auto it = t.fontFiles.find(path);
  // An empty path is kept as well, so a missing font is looked up and logged once per target, not
  // every frame.
  if (it == t.fontFiles.end()) {
    it = t.fontFiles.emplace(path, res.Font(path)).first;
    if (it->second.empty()) LogLine("the font " + path + " is missing; texts in it are not drawn");
  }
  return it->second;
}

// A button that cannot be pressed dims with everything drawn on it: its icon, label and badge.
bool Dimmed(const scene_object& o) {
  for (const scene_object* p = &o; p; p = p->parent()) {
    const ui_button* b = p->FindBehaviour<ui_button>();
    if (b && b->enabled() && !b->interactable) return true;
    if (p->FindBehaviour<ui_canvas>()) break;
  }
  return false;
}

text_cache::align AlignOf(const std::string& a) {
  if (a == "left") return text_cache::align::left;
  if (a == "right") return text_cache::align::right;
  return text_cache::align::center;
}
}  // namespace

void PaintCanvas(draw_target& t, const ui_canvas& c, const scene&, resources& res, const screen_info& screen, int scale,
                 const world_view& view) {
  float sf = c.scaleFactor > 1e-6f ? c.scaleFactor : 1.0f;
  canvas_to_output map{&c, sf * float(scale), float(screen.height * scale), &view};
  float perRef = map.PixelsPerReference();
  LayoutCanvas(c, CanvasSize(c, screen), t.widgets);
  for (const placed_widget& w : t.widgets) {
    const scene_object& o = *w.object;
    const bool dimmed = Dimmed(o);
    if (w.area.width() <= 0 || w.area.height() <= 0) continue;  // scaled to nothing (an empty health bar)

    if (const ui_image* img = o.FindBehaviour<ui_image>(); img && img->enabled()) {
      color col = img->color;
      if (img->material) col = Multiply(col, img->material->tint);
      if (dimmed) col = Multiply(col, ui_button::kDimmed);
      rgba8 c8 = ToRgba8(col);
      if (c8.a > 0) {
        SDL_Texture* tex = img->sprite ? t.textures.Get(img->sprite->file) : nullptr;
        // No sprite draws a plain rectangle of the colour; a picture that failed to load, nothing.
        rect area = w.area;
        if (img->sprite) {
          const sprite& sp = *img->sprite;
          const float width = area.width(), height = area.height();
          area = {area.xMin + sp.cropMin.x * width, area.yMin + sp.cropMin.y * height, area.xMin + sp.cropMax.x * width,
                  area.yMin + sp.cropMax.y * height};
        }
        if (!img->sprite) Quad(t, nullptr, map, area, c8);
        else if (tex) Quad(t, tex, map, area, c8, img->sprite->uvMin, img->sprite->uvMax);
      }
    }

    if (const ui_text* txt = o.FindBehaviour<ui_text>(); txt && txt->enabled() && !txt->text.empty()) {
      color col = dimmed ? Multiply(txt->color, ui_button::kDimmed) : txt->color;
      rgba8 c8 = ToRgba8(col);
      if (c8.a == 0) continue;
      const std::filesystem::path& font = FontFile(t, res, txt->font);
      if (font.empty()) continue;
      float refToPx = perRef * std::fabs(w.scale.y);
      // Clamped as floats: a float past int's range (a huge scale or size) must not be cast.
      float size = float(txt->fontSize) * refToPx;
      if (!(size >= 0.5f)) continue;
      int px = static_cast<int>(std::lround(std::min(size, 512.0f)));
      text_cache::align a = AlignOf(txt->alignment);
      float wrapPx = w.area.width() * perRef;
      int wrap = wrapPx > 0 ? static_cast<int>(std::min(wrapPx, 16384.0f)) : 0;
      text_cache::rendered r = t.texts.Get(font.string(), px, txt->text, wrap, a);
      if (!r.texture || perRef <= 0) continue;
      // The rendered text in canvas space: aligned across the rectangle, centred up and down.
      float tw = float(r.width) / perRef, th = float(r.height) / perRef;
      float x0 = a == text_cache::align::left    ? w.area.xMin
                 : a == text_cache::align::right ? w.area.xMax - tw
                                                 : (w.area.xMin + w.area.xMax - tw) * 0.5f;
      float y0 = (w.area.yMin + w.area.yMax - th) * 0.5f;
      Quad(t, r.texture, map, {x0, y0, x0 + tw, y0 + th}, c8);
    }
  }
}
