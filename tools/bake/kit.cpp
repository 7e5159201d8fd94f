/*
 * Draws vector shapes with cairo onto an in-memory picture and gives them a common cartoon look.
 * The shape methods only add to the current path; Fill, Stroke, Ink and Toon take a callback that
 * builds a path, clear what was there, and paint the result. Toon and Part may run the callback
 * several times, so it must produce the same outline on each call. Transforms and clips live in
 * the cairo context and follow its save and restore, while `line`, the outline width, is a plain
 * field the caller has to look after. Rim works differently: it edits the finished pixels of the
 * whole canvas.
 */
#include "kit.hpp"

#include <algorithm>
#include <cmath>

namespace bake {

const rgba kInk = {0.09, 0.07, 0.12, 1};
const rgba kRimLight = {1.0, 0.97, 0.9, 1};

// Takes 0xRRGGBB: 0xff8000 becomes red 1, green 128 / 255 = 0.502, blue 0.
rgba Hex(uint32_t rgb, double a) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// t = 0 gives a and t = 1 gives b, alpha included; t is not clamped, so values outside that range
// overshoot.
rgba Mix(rgba a, rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The white takes over the colour's own alpha, so lightening never changes how translucent it is.
// Red 0.5 at t = 0.32 becomes 0.66.
rgba Lighter(rgba c, double t) {
  rgba w = {1, 0.98, 0.92, c.a};
  return Mix(c, w, t);
}
rgba Darker(rgba c, double t) {
  // Shadows lean towards a cool purple rather than grey, which keeps colours saturated.
  rgba s = {0.12, 0.08, 0.22, c.a};
  return Mix(c, s, t);
}
rgba Alpha(rgba c, double a) { return {c.r, c.g, c.b, a}; }

tone Tone(rgba base, double light, double dark) { return {base, Lighter(base, light), Darker(base, dark)}; }
tone Tone(uint32_t hex, double light, double dark) { return Tone(Hex(hex), light, dark); }

pt Dir(double degrees) {
  double r = degrees * M_PI / 180;
  return {std::cos(r), std::sin(r)};
}
pt Rot(pt p, double degrees) {
  double r = degrees * M_PI / 180, c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}
pt Lerp(pt a, pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double Len(pt p) { return std::hypot(p.x, p.y); }

canvas::canvas(double widthUnits, double heightUnits, double pivotX, double pivotY, double ppu) {
  ppu_ = ppu;
  pw_ = std::max(1, int(std::lround(widthUnits * ppu)));
  ph_ = std::max(1, int(std::lround(heightUnits * ppu)));
  w_ = pw_ / ppu;
  h_ = ph_ / ppu;
  left_ = -pivotX * w_;
  bottom_ = -pivotY * h_;
  Setup();
}

canvas::canvas(int pixelWidth, int pixelHeight, double ppu) {
  ppu_ = ppu;
  pw_ = pixelWidth;
  ph_ = pixelHeight;
  w_ = pw_ / ppu;
  h_ = ph_ / ppu;
  left_ = 0;
  bottom_ = 0;
  Setup();
}

// Both constructors must have set the sizes, the origin and ppu_ before calling this, as the
// surface and the transform are built from them.
void canvas::Setup() {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw_, ph_);
  cr_ = cairo_create(surface_);
  // World to pixels: y up, origin at the pivot.
  cairo_translate(cr_, -left_ * ppu_, ph_ + bottom_ * ppu_);
  // The negative y scale turns the picture the right way up: y = bottom_ lands on pixel row ph_
  // and y = bottom_ + h_ on row 0.
  cairo_scale(cr_, ppu_, -ppu_);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
  line = 0.03 * h_;
}

canvas::~canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void canvas::Rect(double x, double y, double w, double h) { cairo_rectangle(cr_, x, y, w, h); }

// The radius is held to half the shorter side so the corners cannot overlap. The arcs run
// counter-clockwise from the bottom right, and cairo joins them with the straight sides.
void canvas::RoundRect(double x, double y, double w, double h, double r) {
  r = std::min({r, w / 2, h / 2});
  if (r <= 0) return Rect(x, y, w, h);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr_, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr_);
}

void canvas::Circle(pt c, double r) {
  // Starts afresh so cairo does not draw a line from the last point to the start of the arc.
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, c.x, c.y, r, 0, 2 * M_PI);
  cairo_close_path(cr_);
}

// Neither radius may be zero, since cairo rejects a scale it cannot invert and puts the context in
// an error state.
void canvas::Ellipse(pt c, double rx, double ry, double degrees) {
  cairo_save(cr_);
  cairo_translate(cr_, c.x, c.y);
  cairo_rotate(cr_, degrees * M_PI / 180);
  cairo_scale(cr_, rx, ry);
  cairo_new_sub_path(cr_);
  cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr_);
  // The matrix goes back but the path stays, so a later stroke has an even width instead of being
  // stretched with the ellipse.
  cairo_restore(cr_);
}

void canvas::Poly(const std::vector<pt>& pts, bool close) {
  if (pts.empty()) return;
  cairo_new_sub_path(cr_);
  cairo_move_to(cr_, pts[0].x, pts[0].y);
  for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr_, pts[i].x, pts[i].y);
  if (close) cairo_close_path(cr_);
}

void canvas::Smooth(const std::vector<pt>& p, bool close, double tension) {
  size_t n = p.size();
  if (n < 3) return Poly(p, close);
  auto at = [&](long i) -> pt {
    // A closed curve wraps round, so with four points index -1 is point 3; an open one repeats its
    // end points instead.
    if (close) return p[size_t((i % long(n) + long(n)) % long(n))];
    return p[size_t(std::clamp(i, 0L, long(n) - 1))];
  };
  cairo_new_sub_path(cr_);
  cairo_move_to(cr_, p[0].x, p[0].y);
  long segments = close ? long(n) : long(n) - 1;
  // The default tension 0.5 gives k = 1/3, so each control point lies a sixth of the way along the
  // chord between its point's neighbours, the Catmull-Rom curve. Tension 0 gives straight lines.
  double k = tension / 3.0 * 2.0;
  for (long i = 0; i < segments; ++i) {
    pt p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    pt c1 = p1 + (p2 - p0) * (k / 2);
    pt c2 = p2 - (p3 - p1) * (k / 2);
    cairo_curve_to(cr_, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  if (close) cairo_close_path(cr_);
}

void canvas::Capsule(pt a, pt b, double ra, double rb) {
  pt d = b - a;
  double len = Len(d);
  // Without a length there is no direction for the tangents, so the larger end circle stands for
  // both.
  if (len < 1e-6) return Circle(a, std::max(ra, rb));
  double ang = std::atan2(d.y, d.x);
  // Outer tangents of the two end circles.
  double phi = std::acos(std::clamp((ra - rb) / len, -0.99, 0.99));
  cairo_new_sub_path(cr_);
  // The end arc spans 2 phi and the start arc the rest of the turn; cairo adds the tangent sides
  // between them. Equal radii give phi = 90 degrees and two half circles. With ra = 0.3, rb = 0.1
  // and length 1, phi is about 78.5 degrees. The clamp above keeps acos defined when one circle
  // swallows the other.
  cairo_arc(cr_, b.x, b.y, rb, ang - phi, ang + phi);
  cairo_arc(cr_, a.x, a.y, ra, ang + phi, ang + 2 * M_PI - phi);
  cairo_close_path(cr_);
}

void canvas::RoundPoly(const std::vector<pt>& p, double r) {
  size_t n = p.size();
  if (n < 3) return Poly(p, true);
  cairo_new_sub_path(cr_);
  for (size_t i = 0; i < n; ++i) {
    pt prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
    // Each cut stops at the middle of its edge, so neighbouring corners cannot cross: r = 0.5 on
    // an edge of 0.6 is cut back to 0.3.
    double a = std::min(r, Len(cur - prev) / 2), b = std::min(r, Len(next - cur) / 2);
    // The floor avoids dividing by zero when two points coincide.
    pt in = cur + (prev - cur) * (a / std::max(1e-9, Len(prev - cur)));
    pt out = cur + (next - cur) * (b / std::max(1e-9, Len(next - cur)));
    if (i == 0) cairo_move_to(cr_, in.x, in.y);
    else cairo_line_to(cr_, in.x, in.y);
    // With 0.55, a right-angled corner with equal cuts comes very close to a quarter circle.
    cairo_curve_to(cr_, in.x + (cur.x - in.x) * 0.55, in.y + (cur.y - in.y) * 0.55, out.x + (cur.x - out.x) * 0.55,
                   out.y + (cur.y - out.y) * 0.55, out.x, out.y);
  }
  cairo_close_path(cr_);
}

// The order of the angles picks the direction: counter-clockwise when toDeg is not below fromDeg,
// clockwise otherwise. The arc stays open.
void canvas::Arc(pt c, double r, double fromDeg, double toDeg) {
  cairo_new_sub_path(cr_);
  if (toDeg >= fromDeg) cairo_arc(cr_, c.x, c.y, r, fromDeg * M_PI / 180, toDeg * M_PI / 180);
  else cairo_arc_negative(cr_, c.x, c.y, r, fromDeg * M_PI / 180, toDeg * M_PI / 180);
}

void canvas::Fill(const path_fn& path, rgba c) {
  cairo_new_path(cr_);
  path();
  Source(c);
  cairo_fill(cr_);
}

// Cairo reads the width in the coordinates current at the stroke, so a Scale in force thickens or
// thins the line too.
void canvas::Stroke(const path_fn& path, rgba c, double width) {
  cairo_new_path(cr_);
  path();
  Source(c);
  cairo_set_line_width(cr_, width);
  cairo_stroke(cr_);
}

// Call it once the figure is complete, since later drawing gets no rim. It ignores the current
// clip and transform, and the width is converted by ppu_ alone, to at least one pixel.
void canvas::Rim(rgba c, double width) {
  if (stamping > 0) return;
  // Pending drawing has to reach the pixels before they are read directly.
  cairo_surface_flush(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  unsigned char* d = cairo_image_surface_get_data(surface_);
  const int r = std::max(1, int(std::lround(width * ppu_)));
  std::vector<uint8_t> alpha(size_t(pw_) * size_t(ph_)), grown(alpha.size());
  for (int y = 0; y < ph_; ++y)
    for (int x = 0; x < pw_; ++x)
      alpha[size_t(y) * pw_ + x] = uint8_t(reinterpret_cast<uint32_t*>(d + size_t(y) * stride)[x] >> 24);
  // Grown by a disc: the row half-widths of a circle of radius r.
  std::vector<int> half(size_t(2 * r + 1));
  // For r = 2 the half-widths are 0, 2, 2, 2, 0.
  for (int dy = -r; dy <= r; ++dy) half[size_t(dy + r)] = int(std::sqrt(double(r * r - dy * dy)) + 0.5);
  for (int y = 0; y < ph_; ++y)
    for (int x = 0; x < pw_; ++x) {
      int best = 0;
      for (int dy = -r; dy <= r && best < 255; ++dy) {
        const int yy = y + dy;
        if (yy < 0 || yy >= ph_) continue;
        const int h = half[size_t(dy + r)];
        const uint8_t* row = &alpha[size_t(yy) * pw_];
        // Takes the largest alpha under the disc, so soft edges stay soft in the grown shape.
        // Reading the copy in `alpha` keeps the rim from growing out of itself.
        for (int xx = std::max(0, x - h); xx <= std::min(pw_ - 1, x + h); ++xx) best = std::max(best, int(row[xx]));
      }
      grown[size_t(y) * pw_ + x] = uint8_t(best);
    }
  // Under the picture: out = picture + (1 - its alpha) * rim (premultiplied).
  for (int y = 0; y < ph_; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(d + size_t(y) * stride);
    for (int x = 0; x < pw_; ++x) {
      const uint32_t v = row[x];
      // An opaque pixel gives under = 0 and stays as it is; a clear one next to the figure takes
      // the full rim colour.
      const double a = (v >> 24) / 255.0, under = (1 - a) * grown[size_t(y) * pw_ + x] / 255.0 * c.a;
      auto ch = [&](int shift, double col) {
        // The clamp keeps a rounded sum above 255 from spilling into the neighbouring channel.
        return uint32_t(std::clamp(std::lround(((v >> shift) & 255) + under * col * 255), 0l, 255l)) << shift;
      };
      row[x] = ch(24, 1.0) | ch(16, c.r) | ch(8, c.g) | ch(0, c.b);
    }
  }
  cairo_surface_mark_dirty(surface_);
}

// The stroke is centred on the path, so half its width falls inside the shape.
void canvas::Ink(const path_fn& path, double widthScale) { Stroke(path, kInk, line * widthScale); }

void canvas::Toon(const path_fn& path, const tone& t, double lightWidth, double darkWidth) {
  if (lightWidth < 0) lightWidth = line * 0.9;
  if (darkWidth < 0) darkWidth = line * 1.6;
  // Offsets follow the picture's up-left whatever the current rotation or mirror.
  double ux = -1, uy = -1;
  // One pixel left and up on the picture, expressed in the current coordinates and then brought to
  // length 1. Without a rotation it is (-0.707, 0.707), so a width of 0.1 shifts the shape about
  // 0.07 each way.
  cairo_device_to_user_distance(cr_, &ux, &uy);
  double ul = std::max(1e-12, std::hypot(ux, uy));
  ux /= ul;
  uy /= ul;
  // The three tones replace one another inside a group, so a translucent part stays as
  // translucent as its colours say, then the group goes over what is below.
  cairo_save(cr_);
  cairo_new_path(cr_);
  path();
  cairo_clip(cr_);
  cairo_push_group(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
  Source(t.dark);
  cairo_paint(cr_);
  // The shape shifted up-left leaves the dark crescent on the bottom right ...
  cairo_save(cr_);
  cairo_translate(cr_, ux * darkWidth, uy * darkWidth);
  cairo_new_path(cr_);
  path();
  cairo_restore(cr_);
  // Clips only ever narrow: light fills what the shape shares with its first shifted copy, and
  // base what it shares with both.
  cairo_clip(cr_);
  Source(t.light);
  cairo_paint(cr_);
  // ... and shifted down-right leaves the light edge on the top left.
  cairo_save(cr_);
  cairo_translate(cr_, -ux * lightWidth, -uy * lightWidth);
  cairo_new_path(cr_);
  path();
  cairo_restore(cr_);
  cairo_clip(cr_);
  Source(t.base);
  cairo_paint(cr_);
  cairo_reset_clip(cr_);
  // Popping the group also brings back the clip from before it, so the finished tones are painted
  // within the shape.
  cairo_pop_group_to_source(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  cairo_paint(cr_);
  cairo_restore(cr_);
}

void canvas::Part(const path_fn& path, const tone& t, double lightWidth, double darkWidth) {
  Toon(path, t, lightWidth, darkWidth);
  // Inked last so the outline covers the edges of the tones.
  Ink(path);
}

// Transforms, clips and colours set inside `draw` are undone afterwards, but a changed `line` is
// not.
void canvas::Clipped(const path_fn& clip, const std::function<void()>& draw) {
  cairo_save(cr_);
  cairo_new_path(cr_);
  clip();
  cairo_clip(cr_);
  draw();
  cairo_restore(cr_);
}

void canvas::Gloss(pt c, double rx, double ry, double degrees, double alpha) {
  Fill([&] { Ellipse(c, rx, ry, degrees); }, {1, 1, 1, alpha});
}

void canvas::Rotate(double degrees) { cairo_rotate(cr_, degrees * M_PI / 180); }

void canvas::VerticalGradient(const std::vector<std::pair<double, rgba>>& stops) {
  // The ends are the canvas's bounds in current coordinates, so a transform in force moves the
  // gradient with it.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, bottom_, 0, bottom_ + h_);
  for (auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(g, at, c.r, c.g, c.b, c.a);
  cairo_save(cr_);
  cairo_set_source(cr_, g);
  cairo_paint(cr_);
  cairo_restore(cr_);
  cairo_pattern_destroy(g);
}

}  // namespace bake
