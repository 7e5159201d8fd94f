#pragma once
// The drawing kit: a cairo canvas in world units (y up, origin at the sprite's pivot) and the
// house style every picture shares: bold dark outlines, two-tone shading with the light from the
// top left, flat saturated fills.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bake {

struct rgba {
  double r = 0, g = 0, b = 0, a = 1;
};
rgba Hex(uint32_t rgb, double a = 1);
rgba Mix(rgba a, rgba b, double t);
rgba Lighter(rgba c, double t);  // towards white
rgba Darker(rgba c, double t);   // towards a cool shadow
rgba Alpha(rgba c, double a);

// Base, light edge and dark side of one material.
struct tone {
  rgba base, light, dark;
};
tone Tone(rgba base, double light = 0.32, double dark = 0.32);
tone Tone(uint32_t hex, double light = 0.32, double dark = 0.32);

extern const rgba kInk;  // the outline colour of every picture
// The light rim outside the outline of the hero and the orphans (Rim), so they read on any backdrop.
extern const rgba kRimLight;

struct pt {
  double x = 0, y = 0;
};
inline pt operator+(pt a, pt b) { return {a.x + b.x, a.y + b.y}; }
inline pt operator-(pt a, pt b) { return {a.x - b.x, a.y - b.y}; }
inline pt operator*(pt a, double s) { return {a.x * s, a.y * s}; }
pt Dir(double degrees);        // unit vector, 0 = +x, counter-clockwise
pt Rot(pt p, double degrees);  // rotated about the origin
pt Lerp(pt a, pt b, double t);
double Len(pt p);

using path_fn = std::function<void()>;

class canvas {
 public:
  // widthUnits × heightUnits world units at ppu pixels a unit; the pivot is normalised with
  // (0, 0) at the bottom left. Drawing coordinates have their origin at the pivot.
  canvas(double widthUnits, double heightUnits, double pivotX, double pivotY, double ppu);
  // A raw picture (texture) in pixels, drawn in unit coordinates 0..w × 0..h with y up.
  canvas(int pixelWidth, int pixelHeight, double ppu);
  ~canvas();
  canvas(const canvas&) = delete;
  canvas& operator=(const canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int PixelWidth() const { return pw_; }
  int PixelHeight() const { return ph_; }
  double Ppu() const { return ppu_; }
  // World-space bounds of the canvas.
  double Left() const { return left_; }
  double Bottom() const { return bottom_; }
  double Width() const { return w_; }
  double Height() const { return h_; }

  // Outline width in world units; pictures set it from the height of what they draw.
  double line = 0.1;
  // Drawing another sprite's picture into this one (a stamp): a rim would ring everything on this
  // canvas, not the stamped figure, so it is left out.
  int stamping = 0;
  void LineFor(double objectHeight) { line = 0.03 * objectHeight; }

  // Paths (added to the current cairo path, world units).
  void Rect(double x, double y, double w, double h);
  void RoundRect(double x, double y, double w, double h, double r);
  void Circle(pt c, double r);
  void Ellipse(pt c, double rx, double ry, double degrees = 0);
  void Poly(const std::vector<pt>& pts, bool close = true);
  void Smooth(const std::vector<pt>& pts, bool close = true, double tension = 0.5);  // rounded polygon through points
  void Capsule(pt a, pt b, double ra, double rb);                                    // tapered limb
  void RoundPoly(const std::vector<pt>& pts, double r);                              // polygon with rounded corners
  void Arc(pt c, double r, double fromDeg, double toDeg);

  // House style.
  void Fill(const path_fn& path, rgba c);
  void Stroke(const path_fn& path, rgba c, double width);
  void Ink(const path_fn& path, double widthScale = 1);  // the dark outline
  // Two-tone fill: dark side towards the bottom right, light edge towards the top left.
  void Toon(const path_fn& path, const tone& t, double lightWidth = -1, double darkWidth = -1);
  // Toon fill plus outline: the usual way to draw a part.
  void Part(const path_fn& path, const tone& t, double lightWidth = -1, double darkWidth = -1);
  // Fill inside a clip of another path (details that must not spill over the outline).
  void Clipped(const path_fn& clip, const std::function<void()>& draw);
  void Gloss(pt c, double rx, double ry, double degrees = 0, double alpha = 0.75);
  // A band of `c` `width` units wide round everything drawn so far, under it: a figure's rim,
  // which keeps a dark outline apart from a dark or mid-tone backdrop.
  void Rim(rgba c, double width);

  void Save() { cairo_save(cr_); }
  void Restore() { cairo_restore(cr_); }
  void Translate(double x, double y) { cairo_translate(cr_, x, y); }
  void Rotate(double degrees);
  void Scale(double sx, double sy) { cairo_scale(cr_, sx, sy); }
  void Source(rgba c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }
  // Vertical gradient over the whole canvas, stops from bottom (0) to top (1).
  void VerticalGradient(const std::vector<std::pair<double, rgba>>& stops);

 private:
  void Setup();
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  int pw_ = 0, ph_ = 0;
  double ppu_ = 64, w_ = 0, h_ = 0, left_ = 0, bottom_ = 0;
};

}  // namespace bake
