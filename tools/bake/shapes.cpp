/*
 * Traces shapes from a centre or base point and a size, and paints them through the canvas. Each
 * outline is a lambda, so the passes that paint one shape trace exactly the same path. Angles are
 * in degrees and y grows upwards.
 */
#include "shapes.hpp"

#include <cmath>

#include "rng.hpp"

namespace bake {

void HeartShape(canvas& c, pt o, double r, const tone& t, bool gloss) {
  auto heart = [&] {
    cairo_t* cr = c.cr();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, o.x, o.y - r * 0.95);
    cairo_curve_to(cr, o.x - r * 0.6, o.y - r * 0.45, o.x - r * 1.05, o.y - r * 0.05, o.x - r * 1.0, o.y + r * 0.38);
    cairo_curve_to(cr, o.x - r * 0.95, o.y + r * 0.85, o.x - r * 0.3, o.y + r * 1.0, o.x, o.y + r * 0.55);
    cairo_curve_to(cr, o.x + r * 0.3, o.y + r * 1.0, o.x + r * 0.95, o.y + r * 0.85, o.x + r * 1.0, o.y + r * 0.38);
    cairo_curve_to(cr, o.x + r * 1.05, o.y - r * 0.05, o.x + r * 0.6, o.y - r * 0.45, o.x, o.y - r * 0.95);
    cairo_close_path(cr);
  };
  c.Toon(heart, t, c.line * 0.9, c.line * 1.6);
  if (gloss) c.Gloss(o + pt{-r * 0.5, r * 0.45}, r * 0.22, r * 0.13, 40, 0.8);
  c.Ink(heart);
}

void StarShape(canvas& c, pt o, double outer, double inner, int points, double rotation, const tone& t, bool outline) {
  std::vector<pt> p;
  // Tips and notches alternate: 5 points give 10 corners, 36 degrees apart, the even ones at
  // outer.
  for (int i = 0; i < points * 2; ++i) p.push_back(o + Dir(rotation + i * 180.0 / points) * (i % 2 ? inner : outer));
  auto star = [&] { c.RoundPoly(p, outer * 0.06); };
  if (outline) {
    c.Part(star, t);
  } else {
    c.Fill(star, t.base);
  }
}

void FlameShape(canvas& c, pt b, double w, double h, double lean, rgba colour) {
  c.Fill(
      [&] {
        // lean is a distance: the tip moves by all of it, the sides by 0.3 and 0.4 of it, the base
        // not at all.
        c.Smooth({b + pt{-w, 0}, b + pt{-w * 0.75 + lean * 0.3, h * 0.45}, b + pt{lean, h},
                  b + pt{w * 0.6 + lean * 0.4, h * 0.42}, b + pt{w, 0}, b + pt{0, -w * 0.45}});
      },
      colour);
}

void Puff(canvas& c, pt o, double r, const tone& t, uint64_t seed, double alpha, bool outline) {
  rng g(seed);
  std::vector<std::pair<pt, double>> blobs;
  blobs.push_back({o, r * 0.62});
  for (int i = 0; i < 6; ++i) {
    double a = i * 60 + g.Range(-20, 20);
    blobs.push_back({o + Dir(a) * (r * g.Range(0.35, 0.5)), r * g.Range(0.36, 0.5)});
  }
  auto cloud = [&] {
    for (auto& [p, rr] : blobs) c.Circle(p, rr);
  };
  c.Save();
  // The group applies alpha once to the finished cloud; painting each circle translucent would
  // show the overlaps.
  cairo_push_group(c.cr());
  // Stroked before the fill, which covers the arcs inside the cloud and leaves only the outer rim.
  if (outline) c.Stroke(cloud, kInk, c.line * 2);
  c.Toon(cloud, t, c.line * 0.8 + r * 0.05, c.line * 1.5 + r * 0.12);
  cairo_pop_group_to_source(c.cr());
  cairo_paint_with_alpha(c.cr(), alpha);
  c.Restore();
}

}  // namespace bake
