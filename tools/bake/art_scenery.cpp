// Scenery: skies, parallax layers that fade towards the sky with distance, floors, walls,
// doors, platforms, roads, water and containers, in each level's palette.
#include <cmath>
#include <functional>

#include "catalogue.hpp"
#include "rng.hpp"
#include "scenery.hpp"
#include "shapes.hpp"

namespace bake {

namespace {

constexpr double W = kLayerWidth, HL = kLayerHeight;

struct layer_look {
  tone body;
  rgba edge;
  double lineScale;
  rgba glow;
  double fade;
};

layer_look LookOf(const palette& p, layer l) {
  layer_look s;
  rgba base = l == layer::far ? p.far : l == layer::mid ? p.mid : p.near;
  s.fade = l == layer::far ? 0.5 : l == layer::mid ? 0.25 : 0.0;
  rgba col = Mix(base, p.horizon, s.fade);
  s.body = Tone(col, 0.12 + 0.08 * (1 - s.fade), 0.18 * (1 - s.fade) + 0.05);
  s.edge = l == layer::near ? kInk : Mix(Darker(col, 0.35), p.horizon, s.fade * 0.5);
  s.lineScale = l == layer::far ? 0.35 : l == layer::mid ? 0.6 : 0.8;
  s.glow = Mix(p.glow, col, 0.25 + s.fade);
  return s;
}

// Calls draw for the copies of a feature at x - W, x and x + W, so layers tile seamlessly.
void Tile(const std::function<void(double)>& draw) {
  for (double o : {-W, 0.0, W}) draw(o);
}

void Shape(canvas& c, const layer_look& s, const path_fn& path) {
  c.Toon(path, s.body, c.line * 0.8, c.line * 1.2);
  c.Stroke(path, s.edge, c.line * s.lineScale);
}

// A periodic ridge: sum of sines with whole periods across the layer.
double Ridge(double x, uint64_t seed, double base, double amp) {
  rng r(seed);
  double y = base;
  for (int k = 1; k <= 5; ++k) {
    double a = r.Range(0.3, 1.0) * amp / k, ph = r.Range(0, 6.28);
    int periods = k + r.Int(0, 2);
    y += a * std::sin(2 * M_PI * periods * (x + W / 2) / W + ph);
  }
  return y;
}

void RidgeShape(canvas& c, const layer_look& s, uint64_t seed, double base, double amp, bool sharp) {
  auto path = [&] {
    std::vector<pt> pts;
    for (int i = 0; i <= 96; ++i) {
      double x = -W / 2 - 1 + (W + 2) * i / 96.0;
      double y = Ridge(x, seed, base, amp);
      if (sharp && i % 2) y += amp * 0.35;
      pts.push_back({x, y});
    }
    pts.push_back({W / 2 + 1, -1});
    pts.push_back({-W / 2 - 1, -1});
    c.Poly(pts);
  };
  Shape(c, s, path);
}

void Windows(canvas& c, const layer_look& s, double x, double y, double w, double h, double cell, uint64_t seed) {
  rng r(seed);
  for (double wy = y + cell * 0.6; wy + cell * 0.5 < y + h; wy += cell * 1.4)
    for (double wx = x + cell * 0.5; wx + cell * 0.6 < x + w; wx += cell * 1.3)
      if (r.Chance(0.6)) c.Fill([&] { c.Rect(wx, wy, cell * 0.6, cell * 0.7); }, Alpha(s.glow, r.Chance(0.5) ? 0.95 : 0.55));
}

void Building(canvas& c, const layer_look& s, double x, double w, double h, int roof, uint64_t seed) {
  auto body = [&] {
    if (roof == 1) {  // saw-tooth factory roof
      std::vector<pt> p = {{x, 0}, {x, h}};
      int teeth = std::max(2, int(w / 1.6));
      for (int i = 0; i < teeth; ++i) {
        double a = x + w * i / teeth, b = x + w * (i + 1) / teeth;
        p.push_back({a, h + 1.0});
        p.push_back({b, h});
      }
      p.push_back({x + w, 0});
      c.Poly(p);
    } else if (roof == 2) {  // gable
      c.Poly({{x, 0}, {x, h}, {x + w / 2, h + w * 0.3}, {x + w, h}, {x + w, 0}});
    } else {
      c.Rect(x, 0, w, h);
    }
  };
  Shape(c, s, body);
  c.Clipped(body, [&] { Windows(c, s, x + 0.3, 1.0, w - 0.6, h - 1.4, 0.6, seed); });
}

void Chimney(canvas& c, const layer_look& s, double x, double w, double h, const palette& p) {
  auto stack = [&] { c.Poly({{x - w / 2, 0}, {x - w * 0.4, h}, {x + w * 0.4, h}, {x + w / 2, 0}}); };
  Shape(c, s, stack);
  c.Clipped(stack, [&] {
    for (double y : {h * 0.75, h * 0.82}) c.Fill([&] { c.Rect(x - w, y, 2 * w, 0.35); }, Alpha(Mix(p.accent2, s.body.base, s.fade + 0.2), 0.9));
  });
}

void Tank(canvas& c, const layer_look& s, double x, double r, double h) {
  for (double lx : {x - r * 0.7, x + r * 0.7}) Shape(c, s, [&] { c.Rect(lx - 0.1, 0, 0.2, h); });
  Shape(c, s, [&] { c.RoundRect(x - r, h, 2 * r, r * 1.5, r * 0.5); });
}

void Crane(canvas& c, const layer_look& s, double x, double h, double boom) {
  Shape(c, s, [&] { c.Poly({{x - 0.6, 0}, {x - 0.25, h}, {x + 0.25, h}, {x + 0.6, 0}}); });
  Shape(c, s, [&] { c.Poly({{x - boom * 0.25, h}, {x + boom, h + 0.2}, {x + boom, h + 0.7}, {x - boom * 0.25, h + 0.8}}); });
  Shape(c, s, [&] { c.Rect(x - 0.5, h + 0.7, 1.0, 1.2); });
  c.Stroke([&] { c.Poly({{x + boom * 0.7, h + 0.2}, {x + boom * 0.7, h - 3}}, false); }, s.edge, c.line * 0.5);
}

void Containers(canvas& c, const layer_look& s, double x, int cols, int rows, const palette& p, uint64_t seed) {
  rng r(seed);
  const rgba colours[] = {p.accent, p.accent2, p.metal, p.groundAccent};
  for (int i = 0; i < cols; ++i) {
    int hgt = 1 + r.Int(0, rows);
    for (int j = 0; j < hgt; ++j) {
      double cx = x + i * 3.1, cy = j * 1.3;
      rgba col = Mix(colours[r.Int(0, 4)], s.body.base, 0.35 + s.fade * 0.6);
      auto box = [&] { c.Rect(cx, cy, 3.0, 1.25); };
      c.Toon(box, Tone(col, 0.15, 0.2), c.line * 0.8, c.line * 1.2);
      c.Clipped(box, [&] {
        for (int k = 1; k < 8; ++k) c.Fill([&] { c.Rect(cx + k * 0.37, cy, 0.06, 1.25); }, Alpha(Darker(col, 0.3), 0.6));
      });
      c.Stroke(box, s.edge, c.line * s.lineScale);
    }
  }
}

void Tree(canvas& c, const layer_look& s, double x, double h, bool pine) {
  Shape(c, s, [&] { c.Rect(x - 0.15, 0, 0.3, h * 0.5); });
  if (pine)
    Shape(c, s, [&] { c.Poly({{x - h * 0.3, h * 0.3}, {x, h}, {x + h * 0.3, h * 0.3}}); });
  else
    Shape(c, s, [&] { c.Circle({x, h * 0.7}, h * 0.28); c.Circle({x - h * 0.18, h * 0.55}, h * 0.2); c.Circle({x + h * 0.2, h * 0.58}, h * 0.2); });
}

void Lamp(canvas& c, const layer_look& s, double x, double h) {
  Shape(c, s, [&] { c.Rect(x - 0.1, 0, 0.2, h); });
  Shape(c, s, [&] { c.Poly({{x, h}, {x + 1.0, h + 0.3}, {x + 1.0, h + 0.1}, {x, h - 0.15}}); });
  c.Fill([&] { c.Ellipse({x + 0.95, h + 0.05}, 0.25, 0.12); }, s.glow);
  c.Fill([&] { c.Poly({{x + 0.75, h}, {x + 1.15, h}, {x + 2.2, 0}, {x - 0.3, 0}}); }, Alpha(s.glow, 0.12));
}

void Pillar(canvas& c, const layer_look& s, double x, double w, const palette& p) {
  Shape(c, s, [&] { c.Rect(x - w / 2, 0, w, HL + 1); });
  c.Fill([&] { c.Rect(x - w / 2, 2.0, w, 0.4); }, Alpha(Mix(p.accent, s.body.base, 0.3 + s.fade), 0.9));
}

void Rack(canvas& c, const layer_look& s, double x, double w, double h, const palette& p, uint64_t seed) {
  rng r(seed);
  for (double px : {x, x + w}) Shape(c, s, [&] { c.Rect(px - 0.15, 0, 0.3, h); });
  for (double y = 0.2; y < h; y += 2.2) {
    Shape(c, s, [&] { c.Rect(x - 0.2, y, w + 0.4, 0.25); });
    if (y + 2.2 > h) break;
    for (double bx = x + 0.3; bx + 1.2 < x + w; bx += r.Range(1.3, 1.9)) {
      double bh = r.Range(1.0, 1.8), bw = r.Range(0.9, 1.4);
      rgba col = Mix(Hex(0xb98a50), s.body.base, 0.45 + s.fade * 0.5);
      if (r.Chance(0.25)) col = Mix(p.accent, s.body.base, 0.5 + s.fade * 0.4);
      auto box = [&] { c.Rect(bx, y + 0.25, bw, bh); };
      c.Toon(box, Tone(col, 0.15, 0.2), c.line * 0.8, c.line * 1.2);
      c.Stroke(box, s.edge, c.line * s.lineScale * 0.8);
    }
  }
}

void Pagoda(canvas& c, const layer_look& s, double x, double h) {
  for (int k = 0; k < 3; ++k) {
    double y = k * h / 3, w = 4 - k * 0.9;
    Shape(c, s, [&] { c.Rect(x - w * 0.35, y, w * 0.7, h / 3); });
    Shape(c, s, [&] { c.Poly({{x - w * 0.65, y + h / 3 - 0.2}, {x + w * 0.65, y + h / 3 - 0.2}, {x + w * 0.4, y + h / 3 + 0.5}, {x - w * 0.4, y + h / 3 + 0.5}}); });
  }
  Shape(c, s, [&] { c.Rect(x - 0.08, h + 0.5, 0.16, 1.0); });
}

void Ship(canvas& c, const layer_look& s, double x, double len, const palette& p) {
  Shape(c, s, [&] { c.Poly({{x, 0}, {x + len, 0}, {x + len + 1, 2}, {x - 0.6, 2}}); });
  Shape(c, s, [&] { c.Rect(x + 0.5, 2, 2.0, 2.2); });
  Containers(c, s, x + 2.8, int((len - 3) / 3.1), 2, p, uint64_t(x * 10 + 1000));
}

void LayerTheme(canvas& c, const palette& p, layer which) {
  layer_look s = LookOf(p, which);
  rng r(SeedOf(p.scene.c_str()) + uint64_t(which) * 7);
  int k = int(which);
  switch (p.look) {
    case theme::dojo:
      if (which == layer::far) {
        RidgeShape(c, s, 11, 7, 4, true);
        Tile([&](double o) { Pagoda(c, s, o + 8, 6); });
      } else if (which == layer::mid) {
        RidgeShape(c, s, 12, 2.5, 1.2, false);
        for (int i = 0; i < 9; ++i) {
          double x = -W / 2 + i * 5.3 + r.Range(0, 2);
          double h = r.Range(4, 7);
          bool pine = r.Chance(0.5);
          Tile([&](double o) { Tree(c, s, o + x, h, pine); });
        }
      } else {
        for (int i = 0; i < 6; ++i) {
          double x = -W / 2 + i * 8 + 2;
          Tile([&](double o) {
            Shape(c, s, [&] { c.Rect(o + x - 0.25, 0, 0.5, 2.6); });
            Shape(c, s, [&] { c.RoundRect(o + x - 0.55, 2.6, 1.1, 1.3, 0.4); });
            c.Fill([&] { c.RoundRect(o + x - 0.35, 2.85, 0.7, 0.8, 0.3); }, Alpha(s.glow, 0.8));
          });
        }
      }
      break;
    case theme::factory:
    case theme::dock:
      if (which == layer::far) {
        for (int i = 0; i < 8; ++i) {
          double x = -W / 2 + i * 6 + r.Range(-0.5, 0.5), w = r.Range(4, 5.8), h = r.Range(5, 9);
          int roof = r.Int(0, 3);
          uint64_t seed = uint64_t(i) + 40;
          Tile([&](double o) { Building(c, s, o + x, w, h, roof, seed); });
        }
        for (int i = 0; i < 3; ++i) {
          double x = -W / 2 + 5 + i * 16;
          Tile([&](double o) { Chimney(c, s, o + x, 1.2, 10.5, p); });
        }
      } else if (which == layer::mid) {
        for (int i = 0; i < 5; ++i) {
          double x = -W / 2 + i * 9.6 + r.Range(0, 1), w = r.Range(6, 8), h = r.Range(3.5, 5.5);
          uint64_t seed = uint64_t(i) + 80;
          Tile([&](double o) { Building(c, s, o + x, w, h, 1, seed); });
        }
        Tile([&](double o) { Tank(c, s, o - 12, 1.6, 4.5); Tank(c, s, o + 14, 1.3, 5.5); });
      } else {
        // Girders and pipes in the foreground.
        Tile([&](double o) {
          Shape(c, s, [&] { c.Rect(o - W / 2, 7.6, W, 0.6); });
          for (int i = 0; i < 4; ++i) {
            double x = o - W / 2 + i * 12 + 3;
            Shape(c, s, [&] { c.Rect(x - 0.35, 0, 0.7, 8.1); });
            c.Stroke([&] { c.Poly({{x - 0.35, 1}, {x + 0.35, 2.3}, {x - 0.35, 3.6}, {x + 0.35, 4.9}, {x - 0.35, 6.2}, {x + 0.35, 7.6}}, false); }, s.edge, c.line * 0.6);
          }
          Shape(c, s, [&] { c.RoundRect(o - W / 2, 6.2, W, 0.7, 0.35); });
        });
        if (p.look == theme::dock)
          for (int i = 0; i < 3; ++i) Tile([&](double o) { Lamp(c, s, o - W / 2 + 6 + i * 16, 6); });
      }
      break;
    case theme::road:
      if (which == layer::far) {
        c.Fill([&] { c.Circle({6, 9.5}, 2.2); }, Alpha(Lighter(p.accent, 0.4), 0.7));
        RidgeShape(c, s, 21, 6, 3.5, false);
      } else if (which == layer::mid) {
        if (p.scene == "semi-trucks") {
          for (int i = 0; i < 12; ++i) {
            double x = -W / 2 + i * 4 + r.Range(0, 0.6), w = r.Range(2.5, 3.6), h = r.Range(3, 10);
            uint64_t seed = uint64_t(i) + 120;
            Tile([&](double o) { Building(c, s, o + x, w, h, 0, seed); });
          }
        } else {
          RidgeShape(c, s, 22, 2.5, 1.5, false);
          // Telegraph poles with sagging wires, spaced so the wires tile.
          for (int i = 0; i < 6; ++i) {
            double x = -W / 2 + i * 8 + 2;
            Tile([&](double o) {
              Shape(c, s, [&] { c.Rect(o + x - 0.14, 0, 0.28, 7.5); });
              Shape(c, s, [&] { c.Rect(o + x - 1.0, 6.8, 2.0, 0.22); });
              for (double dx : {-0.8, 0.8})
                c.Stroke([&] {
                  pt a = {o + x + dx, 6.95}, b = {o + x + 8 + dx, 6.95};
                  cairo_move_to(c.cr(), a.x, a.y);
                  cairo_curve_to(c.cr(), a.x + 2.5, a.y - 0.9, b.x - 2.5, b.y - 0.9, b.x, b.y);
                }, s.edge, c.line * 0.35);
            });
          }
        }
      } else {
        for (int i = 0; i < 4; ++i) Tile([&](double o) { Lamp(c, s, o - W / 2 + 4 + i * 12, 5.5); });
        for (int i = 0; i < 12; ++i) {
          double x = -W / 2 + i * 4 + 1;
          Tile([&](double o) { Shape(c, s, [&] { c.Rect(o + x - 0.1, 0, 0.2, 1.3); }); });
        }
        Tile([&](double o) { Shape(c, s, [&] { c.Rect(o - W / 2, 0.9, W, 0.18); }); });
      }
      break;
    case theme::rail:
      if (which == layer::far) {
        RidgeShape(c, s, 31, 5, 2.5, false);
        Tile([&](double o) { Crane(c, s, o - 10, 9, 7); Crane(c, s, o + 13, 10, 6); });
      } else if (which == layer::mid) {
        for (int i = 0; i < 4; ++i) {
          double x = -W / 2 + i * 12 + r.Range(0, 2);
          int cols = 2 + r.Int(0, 2);
          uint64_t seed = uint64_t(i) + 300;
          Tile([&](double o) { Containers(c, s, o + x, cols, 3, p, seed); });
        }
      } else {
        for (int i = 0; i < 6; ++i) {
          double x = -W / 2 + i * 8 + 2;
          Tile([&](double o) {
            Shape(c, s, [&] { c.Rect(o + x - 0.12, 0, 0.24, 4.5); });
            Shape(c, s, [&] { c.RoundRect(o + x - 0.45, 4.2, 0.9, 1.6, 0.3); });
            c.Fill([&] { c.Circle({o + x, 5.35}, 0.22); }, Hex(0xff4a3a));
            c.Fill([&] { c.Circle({o + x, 4.7}, 0.22); }, Alpha(Hex(0x5cff8a), 0.7));
          });
        }
        Tile([&](double o) {
          for (int i = 0; i < 48; ++i) c.Stroke([&] { c.Poly({{o - W / 2 + i, 0}, {o - W / 2 + i, 2.2}}, false); }, s.edge, c.line * 0.4);
          Shape(c, s, [&] { c.Rect(o - W / 2, 2.0, W, 0.15); });
        });
      }
      break;
    case theme::sea:
      if (which == layer::far) {
        c.Fill([&] { c.Circle({-4, 6}, 3.2); }, Alpha(Lighter(p.accent, 0.35), 0.8));
        RidgeShape(c, s, 41, 3, 1.6, false);
        if (p.scene != "cargo-ship") Tile([&](double o) { Crane(c, s, o + 12, 7, 5); Crane(c, s, o - 14, 8, 6); });
      } else if (which == layer::mid) {
        Tile([&](double o) { Ship(c, s, o - 18, 14, p); });
        if (p.scene == "cargo-ship") {
          // Open sea: other freighters on the horizon.
          Tile([&](double o) { Ship(c, s, o + 6, 11, p); });
        } else if (p.scene == "whaves") {
          // Wharf sheds along the quay.
          Tile([&](double o) { Building(c, s, o + 2, 8, 4, 2, 410); Building(c, s, o + 12, 9, 3.2, 1, 411); });
        } else {
          // The shipyard's slipway: a hull on the stocks under a gantry.
          Tile([&](double at) {
            double o = at + 4;
            Shape(c, s, [&] { c.Poly({{o + 1, 0}, {o + 15, 0}, {o + 16.5, 4}, {o + 0.2, 4}}); });
            for (double x : {o + 0.5, o + 16}) Shape(c, s, [&] { c.Rect(x - 0.3, 0, 0.6, 8.5); });
            Shape(c, s, [&] { c.Rect(o - 0.5, 8.2, 17.5, 0.7); });
          });
        }
      } else {
        for (int i = 0; i < 6; ++i) {
          double x = -W / 2 + i * 8 + 3;
          Tile([&](double o) {
            Shape(c, s, [&] { c.RoundRect(o + x - 0.35, 0, 0.7, 2.6, 0.2); });
            Shape(c, s, [&] { c.Rect(o + x - 0.5, 2.4, 1.0, 0.3); });
          });
        }
        Tile([&](double o) {
          for (int i = 0; i < 3; ++i) {
            pt b = {o - W / 2 + 7 + i * 16, 0.6};
            Shape(c, s, [&] { c.RoundRect(b.x - 0.5, b.y, 1.0, 1.3, 0.4); });
            c.Fill([&] { c.Rect(b.x - 0.5, b.y + 0.5, 1.0, 0.3); }, Mix(p.accent, s.body.base, 0.2));
          }
        });
      }
      break;
    case theme::warehouse:
      if (which == layer::far) {
        Tile([&](double o) {
          Shape(c, s, [&] { c.Rect(o - W / 2, 0, W, HL); });
          for (int i = 0; i < 6; ++i) c.Fill([&] { c.Rect(o - W / 2 + 2 + i * 8, 11, 4, 3); }, Alpha(s.glow, 0.35));
        });
      } else if (which == layer::mid) {
        for (int i = 0; i < 4; ++i) {
          double x = -W / 2 + i * 12 + 1;
          uint64_t seed = uint64_t(i) + 500;
          Tile([&](double o) { Rack(c, s, o + x, 9, 9, p, seed); });
        }
      } else {
        for (int i = 0; i < 3; ++i) {
          double x = -W / 2 + 8 + i * 16;
          Tile([&](double o) {
            Pillar(c, s, o + x, 1.4, p);
            c.Stroke([&] { c.Poly({{o + x + 5, HL}, {o + x + 5, 14}}, false); }, s.edge, c.line * 0.5);
            Shape(c, s, [&] { c.Poly({{o + x + 4, 13}, {o + x + 6, 13}, {o + x + 5.6, 14}, {o + x + 4.4, 14}}); });
            c.Fill([&] { c.Poly({{o + x + 4.2, 13}, {o + x + 5.8, 13}, {o + x + 8, 0}, {o + x + 2, 0}}); }, Alpha(s.glow, 0.1));
          });
        }
      }
      break;
    case theme::bonus:
      if (which == layer::far) {
        Tile([&](double o) {
          Shape(c, s, [&] { c.Rect(o - W / 2, 0, W, HL); });
          for (int i = 0; i < 4; ++i) {
            pt v = {o - W / 2 + 6 + i * 12, 9};
            c.Stroke([&] { c.Circle(v, 3); }, Alpha(s.glow, 0.5), 0.3);
            c.Stroke([&] { c.Circle(v, 2.2); }, Alpha(s.glow, 0.3), 0.15);
          }
        });
      } else if (which == layer::mid) {
        for (int i = 0; i < 8; ++i) {
          double x = -W / 2 + i * 6 + r.Range(0, 2);
          int h = 3 + r.Int(0, 6);
          Tile([&](double o) {
            for (int j = 0; j < h; ++j) Shape(c, s, [&] { c.Ellipse({o + x, 0.3 + j * 0.42}, 1.0, 0.28); });
          });
        }
        RidgeShape(c, s, 61, 1.5, 0.8, false);
      } else {
        for (int i = 0; i < 3; ++i) Tile([&](double o) { Pillar(c, s, o - W / 2 + 8 + i * 16, 1.6, p); });
        // Stacked gold bars along the vault floor between the pillars.
        for (int i = 0; i < 6; ++i) {
          double x = -W / 2 + 1.5 + i * 8;
          Tile([&](double o) {
            for (int row = 0; row < 3; ++row)
              for (int k = 0; k < 3 - row; ++k) {
                double bx = o + x + k * 1.3 + row * 0.65;
                Shape(c, s, [&] { c.Poly({{bx, row * 0.55}, {bx + 1.2, row * 0.55}, {bx + 1.05, row * 0.55 + 0.5}, {bx + 0.15, row * 0.55 + 0.5}}); });
              }
          });
        }
      }
      break;
  }
  (void)k;
}

// One colour per row: baked a few pixels wide and stretched across the view.
void Sky(canvas& c, const palette& p) { c.VerticalGradient({{0, p.skyBottom}, {0.45, p.horizon}, {1, p.skyTop}}); }

// Outdoor skies carry a few clouds; they live on the far layer since the sky is one colour a row.
void Clouds(canvas& c, const palette& p) {
  if (p.indoor) return;
  rng r(SeedOf(p.scene.c_str()));
  for (int i = 0; i < 5; ++i) {
    double x = -W / 2 + r.Range(0, W), y = HL * r.Range(0.55, 0.8);
    double w = r.Range(2, 4);
    Tile([&](double o) {
      pt at{o + x, y};
      c.Fill([&] { c.Ellipse(at, w, 0.35); c.Ellipse(at + pt{w * 0.3, 0.25}, w * 0.5, 0.4); }, Alpha(Lighter(p.horizon, 0.3), 0.35));
    });
  }
}

// Ground details along a strip that scrolls: stones, tufts and posts, periodic across W.
void StripDetails(canvas& c, const layer_look& s, const palette& p, layer which, double top) {
  rng r(SeedOf(p.scene.c_str()) + 900 + uint64_t(which));
  int n = which == layer::near ? 16 : which == layer::mid ? 24 : 32;
  for (int i = 0; i < n; ++i) {
    double x = -W / 2 + W * i / n + r.Range(0, W / n * 0.6);
    double size = which == layer::near ? 0.35 : which == layer::mid ? 0.25 : 0.15;
    int kind = r.Int(0, 3);
    Tile([&](double o) {
      if (kind == 0)
        Shape(c, s, [&] { c.Ellipse({o + x, top - 0.6}, size * 1.4, size * 0.6); });
      else if (kind == 1)
        Shape(c, s, [&] { c.Poly({{o + x - size, top}, {o + x - size * 0.3, top + size * 2.2}, {o + x, top + size * 0.8}, {o + x + size * 0.4, top + size * 2.4}, {o + x + size, top}}); });
      else
        Shape(c, s, [&] { c.Rect(o + x - 0.08, top, 0.16, size * 5); });
    });
  }
}

}  // namespace

void DrawSky(canvas& c, const palette& p, double, double) { Sky(c, p); }

void DrawLayer(canvas& c, const palette& p, layer which) {
  c.line = 0.12;
  if (which == layer::far) Clouds(c, p);
  LayerTheme(c, p, which);
}

void DrawLayerRoad(canvas& c, const palette& p, layer which) {
  c.line = 0.1;
  layer_look s = LookOf(p, which);
  rgba g = p.look == theme::sea ? p.accent2 : p.look == theme::rail ? Hex(0x8a7a4a) : Hex(0x8a6a58);
  tone band = Tone(Mix(Mix(g, s.body.base, 0.5), p.horizon, s.fade), 0.12, 0.2);
  auto strip = [&] { c.Rect(-W / 2 - 1, -2, W + 2, 3.2); };
  c.Toon(strip, band, 0.15, 0.3);
  c.Stroke([&] { c.Poly({{-W / 2 - 1, 1.2}, {W / 2 + 1, 1.2}}, false); }, s.edge, c.line * s.lineScale);
  if (p.look == theme::sea) {
    Tile([&](double o) {
      for (int i = 0; i < 16; ++i) {
        double x = o - W / 2 + i * 3;
        c.Stroke([&] { c.Arc({x + 1.5, 1.2}, 1.5, 200, 340); }, Alpha(Lighter(band.base, 0.5), 0.8), 0.12);
      }
    });
  } else {
    StripDetails(c, s, p, which, 1.2);
  }
}

void DrawRoad(canvas& c, const palette& p) {
  c.LineFor(4);
  if (p.look == theme::rail) {
    // Ballast, sleepers and the rails the wagons ride on.
    c.Part([&] { c.Rect(-W / 2 - 1, -2, W + 2, 3.2); }, Tone(0x7d7064, 0.2, 0.3));
    rng r(7);
    for (int i = 0; i < 300; ++i) {
      double x = r.Range(-W / 2, W / 2), y = r.Range(-1.9, 1.0);
      Tile([&](double o) { c.Fill([&] { c.Circle({o + x, y}, r.Range(0.06, 0.14)); }, Hex(r.Chance(0.5) ? 0x5e5248 : 0x9a8c7e)); });
    }
    for (int i = 0; i < 48; ++i) c.Part([&] { c.Rect(-W / 2 + i + 0.2, 0.9, 0.6, 0.4); }, Tone(0x5a3a26, 0.2, 0.3));
    c.Part([&] { c.Rect(-W / 2 - 1, 1.3, W + 2, 0.45); }, Tone(0xaeb6c2, 0.45, 0.35));
    c.Fill([&] { c.Rect(-W / 2 - 1, -2, W + 2, 0.02); }, Hex(0x000000, 0));
    return;
  }
  if (p.look == theme::sea) return DrawWater(c, p, 2, -2);
  // Asphalt with a kerb on top and a dashed centre line.
  c.Part([&] { c.Rect(-W / 2 - 1, -2, W + 2, 3.6); }, Tone(p.ground, 0.15, 0.3));
  for (int i = 0; i < 12; ++i) c.Fill([&] { c.RoundRect(-W / 2 + i * 4 + 0.5, -0.4, 2.2, 0.25, 0.1); }, p.groundAccent);
  c.Part([&] { c.Rect(-W / 2 - 1, 1.55, W + 2, 0.45); }, Tone(0xb9b3a8, 0.35, 0.3));
  for (int i = 0; i < 24; ++i) c.Fill([&] { c.Rect(-W / 2 + i * 2, 1.55, 1.0, 0.45); }, Alpha(p.accent, 0.8));
  rng r(8);
  for (int i = 0; i < 60; ++i) {
    double x = r.Range(-W / 2, W / 2), y = r.Range(-1.8, 1.3);
    Tile([&](double o) { c.Fill([&] { c.Circle({o + x, y}, 0.06); }, Hex(0x000000, 0.25)); });
  }
}

void DrawWater(canvas& c, const palette& p, double surface, double bottom) {
  c.LineFor(4);
  double top = surface - 0.6;
  auto sea = [&] {
    std::vector<pt> pts;
    for (int i = 0; i <= 96; ++i) {
      double x = -W / 2 - 1 + (W + 2) * i / 96.0;
      pts.push_back({x, top - 0.25 + 0.25 * std::sin(2 * M_PI * 16 * (x + W / 2) / W)});
    }
    pts.push_back({W / 2 + 1, bottom - 1});
    pts.push_back({-W / 2 - 1, bottom - 1});
    c.Poly(pts);
  };
  c.Toon(sea, Tone(p.groundAccent, 0.3, 0.4), 0.15, 0.3);
  c.Clipped(sea, [&] {
    for (int band = 1; band <= 3; ++band)
      c.Fill([&] { c.Rect(-W / 2 - 1, top - 1.2 * band - 0.5, W + 2, 0.5); }, Alpha(Darker(p.groundAccent, 0.15 * band), 0.5));
    rng r(9);
    for (int i = 0; i < 24; ++i) {
      double x = -W / 2 + i * 2 + r.Range(0, 0.5), y = r.Range(bottom + 0.5, top - 0.8);
      Tile([&](double o) { c.Stroke([&] { c.Arc({o + x, y}, 0.5, 200, 340); }, Alpha(Lighter(p.groundAccent, 0.5), 0.6), 0.08); });
    }
  });
  c.Stroke(sea, Hex(0xffffff, 0.85), 0.14);
  c.Ink(sea, 0.5);
}

void DrawFloor(canvas& c, const palette& p, double w, double h, int style) {
  c.LineFor(3);
  double e = c.line * 0.5;
  tone body = Tone(p.ground, 0.3, 0.35);
  if (style == 1) body = Tone(0x3a8fe0, 0.35, 0.3);  // tutorial goal platform
  if (style == 2) body = Tone(0xe0463a, 0.35, 0.3);  // tutorial hazard platform
  auto slab = [&] { c.RoundRect(-w / 2 + e, -h / 2 + e, w - 2 * e, h - 2 * e, 0.12); };
  c.Toon(slab, body, c.line, c.line * 1.8);
  c.Clipped(slab, [&] {
    rgba seam = Alpha(body.dark, 0.9);
    switch (p.look) {
      case theme::factory:
      case theme::rail:
        for (double x = -w / 2; x < w / 2; x += 3) c.Stroke([&] { c.Poly({{x, -h / 2}, {x, h / 2}}, false); }, seam, c.line * 0.5);
        c.Fill([&] { c.Rect(-w / 2, h / 2 - 0.45, w, 0.3); }, p.groundAccent);
        c.Clipped([&] { c.Rect(-w / 2, h / 2 - 0.45, w, 0.3); }, [&] {
          for (double x = -w / 2; x < w / 2; x += 0.6) c.Fill([&] { c.Poly({{x, h / 2 - 0.45}, {x + 0.3, h / 2 - 0.45}, {x + 0.6, h / 2 - 0.15}, {x + 0.3, h / 2 - 0.15}}); }, Hex(0x1d1d24));
        });
        for (double x = -w / 2 + 0.5; x < w / 2; x += 1.5) c.Fill([&] { c.Circle({x, -h / 2 + 0.35}, 0.08); }, Alpha(body.light, 0.9));
        break;
      case theme::dock:
      case theme::road:
        for (double x = -w / 2; x < w / 2; x += 4) c.Stroke([&] { c.Poly({{x, -h / 2}, {x + 0.3, h / 2}}, false); }, seam, c.line * 0.5);
        c.Fill([&] { c.Rect(-w / 2, h / 2 - 0.5, w, 0.2); }, p.groundAccent);
        break;
      case theme::dojo:
      case theme::warehouse:
      case theme::sea:
        for (double y = -h / 2 + 0.75; y < h / 2; y += 0.75) c.Stroke([&] { c.Poly({{-w / 2, y}, {w / 2, y}}, false); }, seam, c.line * 0.5);
        for (int row = 0; row < 4; ++row)
          for (double x = -w / 2 + (row % 2 ? 1.5 : 0); x < w / 2; x += 3)
            c.Stroke([&] { c.Poly({{x, -h / 2 + row * 0.75}, {x, -h / 2 + (row + 1) * 0.75}}, false); }, seam, c.line * 0.45);
        break;
      case theme::bonus:
        for (double x = -w / 2; x < w / 2; x += 1.5)
          for (double y = -h / 2; y < h / 2; y += 1.5)
            c.Stroke([&] { c.Rect(x + 0.1, y + 0.1, 1.3, 1.3); }, Alpha(Lighter(body.base, 0.4), 0.7), c.line * 0.4);
        break;
    }
  });
  c.Ink(slab);
}

void AddScenery(catalogue& cat) {
  cat.Family("scenery");
  for (const palette& pal : Levels()) {
    const palette* p = &pal;
    std::string base = "levels/" + pal.scene + "/";
    cat.Sprite(base + "background/sky", {32, 20, 0.5, 0, 48, 4}, [p](canvas& c, int) { DrawSky(c, *p, 32, 20); });
    const char* names[] = {"far", "mid", "near"};
    for (int k = 0; k < 3; ++k) {
      layer l = layer(k);
      cat.Sprite(base + "background/" + names[k], {W, HL, 0.5, 0, 48, 0, true}, [p, l](canvas& c, int) { DrawLayer(c, *p, l); });
      if (pal.vehicles)
        cat.Sprite(base + "background/" + names[k] + "-road", {W, 4, 0.5, 0.5, 48}, [p, l](canvas& c, int) { DrawLayerRoad(c, *p, l); });
    }
    if (pal.vehicles) cat.Sprite(base + "road/road", {W, 4, 0.5, 0.5, 48}, [p](canvas& c, int) { DrawRoad(c, *p); });
    if (pal.look == theme::sea) cat.Sprite(base + "water/water", {W, 6, 0.5, 0.5, 48}, [p](canvas& c, int) { DrawWater(c, *p, 3, -3); });
    cat.Sprite(base + "borders/floor", {12, 3, 0.5, 0.5, 64}, [p](canvas& c, int) { DrawFloor(c, *p, 12, 3, 0); });
    cat.Sprite(base + "borders/platform", {6, 1.5, 0.5, 0.5, 64}, [p](canvas& c, int) { DrawFloor(c, *p, 6, 1.5, 0); });
    cat.Sprite(base + "borders/wall", {3, 12, 0.5, 0.5, 64}, [p](canvas& c, int) {
      c.Save();
      c.Rotate(90);
      DrawFloor(c, *p, 12, 3, 0);
      c.Restore();
    });
    if (!pal.vehicles && pal.look != theme::dojo) {
      // Doors close by sliding their "sprite" child down to local y 0: origin at the bottom.
      cat.Sprite(base + "door/door", {3, 6, 0.5, 0, 64}, [p](canvas& c, int) {
        c.LineFor(6);
        auto door = [&] { c.RoundRect(-1.45, 0.05, 2.9, 5.9, 0.15); };
        c.Part(door, Tone(p->metal, 0.35, 0.3));
        c.Clipped(door, [&] {
          for (double y = 0.5; y < 6; y += 0.55) c.Stroke([&] { c.Poly({{-1.5, y}, {1.5, y}}, false); }, Alpha(Darker(p->metal, 0.35), 0.9), 0.06);
          c.Fill([&] { c.Rect(-1.5, 0.05, 3, 0.5); }, p->accent);
          c.Clipped([&] { c.Rect(-1.5, 0.05, 3, 0.5); }, [&] {
            for (double x = -1.5; x < 1.5; x += 0.5) c.Fill([&] { c.Poly({{x, 0.05}, {x + 0.25, 0.05}, {x + 0.5, 0.55}, {x + 0.25, 0.55}}); }, Hex(0x1d1d24));
          });
        });
        c.Ink(door);
      });
      cat.Sprite(base + "door/door-frame", {4.2, 7, 0.5, 0, 64}, [p](canvas& c, int) {
        c.LineFor(6);
        auto frame = [&] {
          c.RoundRect(-2.05, 0.05, 4.1, 6.9, 0.2);
          c.Rect(-1.5, 0.05, 3.0, 6.0);
        };
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        c.Part(frame, Tone(Darker(p->metal, 0.2), 0.3, 0.3));
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
        c.Part([&] { c.Circle({0, 6.5}, 0.22); }, Tone(0xff5a3a, 0.4, 0.2));
      });
    }
    if (pal.scene == "loading-dock" || pal.scene == "shipyard" || pal.scene == "warehouse")
      cat.Sprite(base + "borders/barrier", {1.2, 8, 0.5, 0.5, 64}, [p](canvas& c, int) {
        c.LineFor(3);
        auto post = [&] { c.RoundRect(-0.55, -3.95, 1.1, 7.9, 0.2); };
        c.Toon(post, Tone(p->accent, 0.35, 0.3));
        c.Clipped(post, [&] {
          for (double y = -4; y < 4; y += 1.2) c.Fill([&] { c.Poly({{-0.6, y}, {0.6, y + 0.6}, {0.6, y + 1.2}, {-0.6, y + 0.6}}); }, Hex(0x1d1d24));
        });
        c.Ink(post);
      });
  }
  const palette& tut = Palette("tutorial-level");
  cat.Sprite("levels/tutorial-level/borders/floor-platform", {12, 3, 0.5, 0.5, 64}, [&tut](canvas& c, int) { DrawFloor(c, tut, 12, 3, 0); });
  cat.Sprite("levels/tutorial-level/borders/floor-platform-blue", {12, 3, 0.5, 0.5, 64}, [&tut](canvas& c, int) { DrawFloor(c, tut, 12, 3, 1); });
  cat.Sprite("levels/tutorial-level/borders/floor-platform-red", {12, 3, 0.5, 0.5, 64}, [&tut](canvas& c, int) { DrawFloor(c, tut, 12, 3, 2); });
  // Storage containers the freight yard stacks as platforms; the game picks one of the first three.
  const uint32_t containers[4] = {0xc8452c, 0x2a7fc0, 0x2ab0a4, 0xf2c318};
  for (int n = 0; n < 4; ++n)
    cat.Sprite("levels/freight-yard/borders/storage-container" + std::to_string(n), {12, 3, 0.5, 0.5, 64}, [col = containers[n]](canvas& c, int) {
      c.LineFor(3);
      double e = c.line * 0.5;
      auto box = [&] { c.RoundRect(-6 + e, -1.5 + e, 12 - 2 * e, 3 - 2 * e, 0.1); };
      tone t = Tone(col, 0.3, 0.35);
      c.Toon(box, t);
      c.Clipped(box, [&] {
        for (double x = -5.6; x < 6; x += 0.5) c.Fill([&] { c.Rect(x, -1.5, 0.16, 3); }, Alpha(t.dark, 0.8));
        c.Fill([&] { c.Rect(-6, 1.15, 12, 0.35); }, t.dark);
        c.Fill([&] { c.Rect(-6, -1.5, 12, 0.3); }, t.dark);
        for (double x : {4.2, 4.9}) c.Part([&] { c.Rect(x, -1.1, 0.16, 2.1); }, Tone(0xc5ced8, 0.4, 0.3));
      });
      c.Ink(box);
      for (double x : {-5.7, 5.4})
        for (double y : {-1.2, 0.9}) c.Part([&] { c.Rect(x, y, 0.3, 0.3); }, Tone(0x4a4f5c, 0.3, 0.3));
    });
}

}  // namespace bake
