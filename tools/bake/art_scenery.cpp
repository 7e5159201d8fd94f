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

// Paints the backdrops, ground and fixtures of each level and registers them with the catalogue.
// AddScenery walks the level palettes and gives the catalogue small callbacks, which run the Draw
// functions on a canvas. For a backdrop, DrawLayer derives one look from the palette and the
// distance, and LayerTheme then places feature helpers along the ground at y = 0, with Tile
// repeating them a picture width apart. Line width, clip, transform and fill rule are canvas state
// that carries over between calls, so c.line is set before the helpers read it. The colours at a
// picture's foot also fill the flat sprites meant to continue it, so both must come from the same
// function.
constexpr double W = kLayerWidth, HL = kLayerHeight;

// What the shapes of one layer share, derived by LookOf and passed to the helpers. Helpers that
// bring their own paint, such as Containers or Goliath, still take the edge and line scale from
// here so that they sit in the same haze as their neighbours.
struct layer_look {
  tone body;
  rgba edge;
  double lineScale;
  rgba glow;
  // Share of the horizon colour mixed into the layer, from 0 for near to 0.5 for far. Helpers add
  // it to offsets of their own, as Pillar does with 0.3 + fade, which would be 0.8 on the far
  // layer, so a larger fade has to leave those sums within 1.
  double fade;
};

// Turns a palette and a distance into colours. Haze is mixed in first and the other tones are
// derived from the hazed colour, so shading, edge and glow fade together.
layer_look LookOf(const palette& p, layer l) {
  layer_look s;
  rgba base = l == layer::far ? p.far : l == layer::mid ? p.mid : p.near;
  s.fade = l == layer::far ? 0.5 : l == layer::mid ? 0.25 : 0.0;
  rgba col = Mix(base, p.horizon, s.fade);
  // Contrast drops with distance: the two amounts come to 0.20 and 0.23 on near, 0.18 and 0.185 on
  // mid, and 0.16 and 0.14 on far.
  s.body = Tone(col, 0.12 + 0.08 * (1 - s.fade), 0.18 * (1 - s.fade) + 0.05);
  // The near layer gets the full ink outline. The others get a darkened body colour that takes
  // half the layer's fade again, so 0.25 of horizon on far and 0.125 on mid.
  s.edge = l == layer::near ? kInk : Mix(Darker(col, 0.35), p.horizon, s.fade * 0.5);
  s.lineScale = l == layer::far ? 0.35 : l == layer::mid ? 0.6 : 0.8;
  // Lights lose themselves in the layer colour with distance: it makes up 0.25 of the glow on
  // near, 0.5 on mid and 0.75 on far.
  s.glow = Mix(p.glow, col, 0.25 + s.fade);
  return s;
}

// What lies past a picture's edge, one flat colour each, so the scenes can stretch it as far as any
// camera sees: the ground under each layer, the earth under a road, the deep under the water.
rgba FootColour(const palette& p, layer l) { return LookOf(p, l).body.dark; }
rgba DeepColour(const palette& p) { return Darker(p.groundAccent, 0.45); }
rgba UnderRoadColour(const palette& p) {
  // DrawRoad hands sea levels over to DrawWater, whose foot is painted in DeepColour, so the
  // colour under the road has to be that one too or a seam shows below the picture.
  if (p.look == theme::sea) return DeepColour(p);
  if (p.look == theme::rail) return Hex(0x4a3f37);
  return Darker(Mix(p.ground, Hex(0x5a4634), 0.5), 0.35);
}

// A flat band across the bottom of a picture in the colour that continues below it.
void Foot(canvas& c, rgba colour, double bottom, double height) {
  // The band runs one unit past both sides and a hair below the bottom, so no half-covered edge
  // pixels thin the colour where the flat sprite joins it.
  c.Fill([&] { c.Rect(-W / 2 - 1, bottom - 0.01, W + 2, height + 0.01); }, colour);
}

// Calls draw for the copies of a feature at x - W, x and x + W, so layers tile seamlessly.
void Tile(const std::function<void(double)>& draw) {
  // A feature that crosses one edge is completed at the other by its copy: the wharf lighthouse at
  // x = 20.5 throws its beam to 29.5, past the edge at 24, and the copy at -27.5 brings the rest
  // in on the left. The callback runs three times, so a random value drawn inside it differs from
  // copy to copy, while one drawn before the call is shared. Features wider than W would need more
  // copies.
  for (double o : {-W, 0.0, W}) draw(o);
}

// The usual way to draw a solid feature: shaded body first, outline over it. The path callback is
// handed to both calls, so it must produce the same outline each time it runs and must not draw
// from a running generator.
void Shape(canvas& c, const layer_look& s, const path_fn& path) {
  c.Toon(path, s.body, c.line * 0.8, c.line * 1.2);
  c.Stroke(path, s.edge, c.line * s.lineScale);
}

// A periodic ridge: sum of sines with whole periods across the layer.
double Ridge(double x, uint64_t seed, double base, double amp) {
  // The generator starts afresh on each call, so the same seed gives the same five waves for every
  // x. One shared across calls would turn the ridge into noise.
  rng r(seed);
  double y = base;
  for (int k = 1; k <= 5; ++k) {
    // Wave k is at most amp / k high, so the slow waves shape the hills and the quick ones roughen
    // them. With all five at full height the sum is about 2.28 times amp, which bounds how far the
    // ridge strays from base.
    double a = r.Range(0.3, 1.0) * amp / k, ph = r.Range(0, 6.28);
    // A whole number of periods across W makes the height at x and at x + W equal, which is what
    // lets the left and right edges of the picture meet.
    int periods = k + r.Int(0, 2);
    y += a * std::sin(2 * M_PI * periods * (x + W / 2) / W + ph);
  }
  return y;
}

// Samples the ridge at 97 points, closes it below the ground and draws it as one shape. It already
// spans the whole picture, so it is called once and not through Tile.
void RidgeShape(canvas& c, const layer_look& s, uint64_t seed, double base, double amp, bool sharp) {
  auto path = [&] {
    std::vector<pt> pts;
    for (int i = 0; i <= 96; ++i) {
      // Sampling starts and ends one unit outside the picture, and the closing corners lie at y =
      // -1, so the outline's vertical ends and its base stay out of sight.
      double x = -W / 2 - 1 + (W + 2) * i / 96.0;
      double y = Ridge(x, seed, base, amp);
      // Lifting the odd samples by a third of the amplitude or so turns the smooth curve into
      // jagged rock. Peaks repeats this lift for its clip, so the two must change together.
      if (sharp && i % 2) y += amp * 0.35;
      pts.push_back({x, y});
    }
    pts.push_back({W / 2 + 1, -1});
    pts.push_back({-W / 2 - 1, -1});
    c.Poly(pts);
  };
  Shape(c, s, path);
}

// Fills a box with a grid of lit windows from the lower left. About four in ten cells are skipped
// and stay dark, and the rest glow at one of two strengths. A box too small for one cell gets
// none. The pattern depends on the seed and on how many cells fit, so resizing a building
// reshuffles its lights.
void Windows(canvas& c, const layer_look& s, double x, double y, double w, double h, double cell, uint64_t seed) {
  rng r(seed);
  // The test allows for half a cell of height while a window is 0.7 of a cell tall, so the top row
  // can stick out of the box by up to 0.2 of a cell. Callers clip to the wall they light.
  for (double wy = y + cell * 0.6; wy + cell * 0.5 < y + h; wy += cell * 1.4)
    for (double wx = x + cell * 0.5; wx + cell * 0.6 < x + w; wx += cell * 1.3)
      if (r.Chance(0.6))
        c.Fill([&] { c.Rect(wx, wy, cell * 0.6, cell * 0.7); }, Alpha(s.glow, r.Chance(0.5) ? 0.95 : 0.55));
}

// Draws a house standing on y = 0 with its left wall at x. The roof value 1 gives saw-teeth, 2 a
// gable, and other values a flat top. The roof rises above h, by 1 for the teeth and 0.3 of the
// width for the gable.
void Building(canvas& c, const layer_look& s, double x, double w, double h, int roof, uint64_t seed) {
  auto body = [&] {
    if (roof == 1) {  // saw-tooth factory roof
      std::vector<pt> p = {{x, 0}, {x, h}};
      // Teeth are about 1.6 wide, but there are at least two: a hall 5 wide gets int(3.125) = 3
      // teeth of 1.67 each, and one 2 wide still gets two. Each tooth climbs straight up on its
      // left and slopes down to its right.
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
  // The lit box starts 1.0 above the ground and ends 0.4 below h, which keeps windows off the
  // doorstep and out of the roof.
  c.Clipped(body, [&] { Windows(c, s, x + 0.3, 1.0, w - 0.6, h - 1.4, 0.6, seed); });
}

// Here h is the height of the legs and not of the whole: the vessel sits on top and adds 1.5 r, so
// r = 1.6 on legs of 5.5 reaches 7.9.
void Tank(canvas& c, const layer_look& s, double x, double r, double h) {
  for (double lx : {x - r * 0.7, x + r * 0.7}) Shape(c, s, [&] { c.Rect(lx - 0.1, 0, 0.2, h); });
  Shape(c, s, [&] { c.RoundRect(x - r, h, 2 * r, r * 1.5, r * 0.5); });
}

// The arm reaches boom to the right and a quarter of that to the left as a counterweight side, so
// a crane at x = -10 with a boom of 7 spans -11.75 to -3. The cable hangs three units below the
// arm.
void Crane(canvas& c, const layer_look& s, double x, double h, double boom) {
  Shape(c, s, [&] { c.Poly({{x - 0.6, 0}, {x - 0.25, h}, {x + 0.25, h}, {x + 0.6, 0}}); });
  Shape(c, s, [&] {
    c.Poly({{x - boom * 0.25, h}, {x + boom, h + 0.2}, {x + boom, h + 0.7}, {x - boom * 0.25, h + 0.8}});
  });
  Shape(c, s, [&] { c.Rect(x - 0.5, h + 0.7, 1.0, 1.2); });
  c.Stroke([&] { c.Poly({{x + boom * 0.7, h + 0.2}, {x + boom * 0.7, h - 3}}, false); }, s.edge, c.line * 0.5);
}

// Builds cols stacks side by side, each of a random height. The generator is local and seeded by
// the caller, so calling it again from another Tile copy with the same seed rebuilds the same
// stacks.
void Containers(canvas& c, const layer_look& s, double x, int cols, int rows, const palette& p, uint64_t seed) {
  rng r(seed);
  const rgba colours[] = {p.accent, p.accent2, p.metal, p.groundAccent};
  for (int i = 0; i < cols; ++i) {
    int hgt = 1 + r.Int(0, rows);
    for (int j = 0; j < hgt; ++j) {
      // Boxes are 3.0 by 1.25 on a grid of 3.1 by 1.3, which leaves a narrow gap between
      // neighbours.
      double cx = x + i * 3.1, cy = j * 1.3;
      // Indexing four colours with Int(0, 4) relies on the upper bound being exclusive. The level
      // colour is then pulled towards the layer's body, by 0.5 on the mid layer, so the stacks do
      // not look nearer than what surrounds them.
      rgba col = Mix(colours[r.Int(0, 4)], s.body.base, 0.35 + s.fade * 0.6);
      auto box = [&] { c.Rect(cx, cy, 3.0, 1.25); };
      c.Toon(box, Tone(col, 0.15, 0.2), c.line * 0.8, c.line * 1.2);
      c.Clipped(box, [&] {
        for (int k = 1; k < 8; ++k)
          c.Fill([&] { c.Rect(cx + k * 0.37, cy, 0.06, 1.25); }, Alpha(Darker(col, 0.3), 0.6));
      });
      c.Stroke(box, s.edge, c.line * s.lineScale);
    }
  }
}

// The trunk is drawn first and runs up to half the height, so the crown, which begins lower than
// that, covers its top in both kinds.
void Tree(canvas& c, const layer_look& s, double x, double h, bool pine) {
  Shape(c, s, [&] { c.Rect(x - 0.15, 0, 0.3, h * 0.5); });
  if (pine) Shape(c, s, [&] { c.Poly({{x - h * 0.3, h * 0.3}, {x, h}, {x + h * 0.3, h * 0.3}}); });
  else
    Shape(c, s, [&] {
      c.Circle({x, h * 0.7}, h * 0.28);
      c.Circle({x - h * 0.18, h * 0.55}, h * 0.2);
      c.Circle({x + h * 0.2, h * 0.58}, h * 0.2);
    });
}

void Lamp(canvas& c, const layer_look& s, double x, double h) {
  Shape(c, s, [&] { c.Rect(x - 0.1, 0, 0.2, h); });
  Shape(c, s, [&] { c.Poly({{x, h}, {x + 1.0, h + 0.3}, {x + 1.0, h + 0.1}, {x, h - 0.15}}); });
  c.Fill([&] { c.Ellipse({x + 0.95, h + 0.05}, 0.25, 0.12); }, s.glow);
  // The light cone is only 12 percent opaque and drawn last, so it tints the post and whatever
  // already stands behind it without hiding them.
  c.Fill([&] { c.Poly({{x + 0.75, h}, {x + 1.15, h}, {x + 2.2, 0}, {x - 0.3, 0}}); }, Alpha(s.glow, 0.12));
}

void Pillar(canvas& c, const layer_look& s, double x, double w, const palette& p) {
  // The shaft passes the top of the picture by one unit, so it reads as carrying a roof and its
  // upper outline is never seen.
  Shape(c, s, [&] { c.Rect(x - w / 2, 0, w, HL + 1); });
  c.Fill([&] { c.Rect(x - w / 2, 2.0, w, 0.4); }, Alpha(Mix(p.accent, s.body.base, 0.3 + s.fade), 0.9));
}

// Draws the posts, then works upwards shelf by shelf and fills each from left to right. Box sizes,
// gaps and colours come from one seeded sequence, so changing one draw alters all the boxes after
// it.
void Rack(canvas& c, const layer_look& s, double x, double w, double h, const palette& p, uint64_t seed) {
  rng r(seed);
  for (double px : {x, x + w}) Shape(c, s, [&] { c.Rect(px - 0.15, 0, 0.3, h); });
  for (double y = 0.2; y < h; y += 2.2) {
    Shape(c, s, [&] { c.Rect(x - 0.2, y, w + 0.4, 0.25); });
    // A shelf needs a full bay of 2.2 above it to hold goods; without that room it stays an empty
    // top shelf.
    if (y + 2.2 > h) break;
    for (double bx = x + 0.3; bx + 1.2 < x + w; bx += r.Range(1.3, 1.9)) {
      // Boxes stand 0.25 above the shelf line and are at most 1.8 high, so they end at 2.05 and
      // stay below the next shelf at 2.2.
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
    // Tiers shrink as they rise, with w at 4, 3.1 and 2.2, while each keeps a third of the height.
    // The walls of a tier are drawn after the roof below and cover the middle of it, so the order
    // from the bottom up matters.
    double y = k * h / 3, w = 4 - k * 0.9;
    Shape(c, s, [&] { c.Rect(x - w * 0.35, y, w * 0.7, h / 3); });
    Shape(c, s, [&] {
      c.Poly({{x - w * 0.65, y + h / 3 - 0.2},
              {x + w * 0.65, y + h / 3 - 0.2},
              {x + w * 0.4, y + h / 3 + 0.5},
              {x - w * 0.4, y + h / 3 + 0.5}});
    });
  }
  Shape(c, s, [&] { c.Rect(x - 0.08, h + 0.5, 0.16, 1.0); });
}

void Ship(canvas& c, const layer_look& s, double x, double len, const palette& p) {
  Shape(c, s, [&] { c.Poly({{x, 0}, {x + len, 0}, {x + len + 1, 2}, {x - 0.6, 2}}); });
  Shape(c, s, [&] { c.Rect(x + 0.5, 2, 2.0, 2.2); });
  // The seed depends on position, so ships at different places carry different loads: x = -18
  // gives 820 and x = 6 gives 1060. The added 1000 keeps the value positive for the copies left of
  // zero, such as x = -66, which gives 340; converting a negative double to an unsigned integer is
  // undefined.
  Containers(c, s, x + 2.8, int((len - 3) / 3.1), 2, p, uint64_t(x * 10 + 1000));
}

// Black and yellow hazard stripes clipped to a box: the factory's safety paint.
void Hazard(canvas& c, double x, double y, double w, double h, rgba yellow, double fade) {
  auto box = [&] { c.Rect(x, y, w, h); };
  c.Fill(box, Mix(yellow, Hex(0xa8c6e2), fade));
  c.Clipped(box, [&] {
    // A stripe leans right by its own box height, so starting at x - h puts the top of the first
    // one on the left edge. Black is 0.8 h wide and the step is 1.6 h, which makes both colours
    // equally wide. The step comes from h, so h must be above zero or the loop never ends.
    for (double sx = x - h; sx < x + w + h; sx += h * 1.6)
      c.Fill(
          [&] {
            c.Poly({{sx, y}, {sx + h * 0.8, y}, {sx + h * 1.8, y + h}, {sx + h, y + h}});
          },
          Mix(kInk, Hex(0xa8c6e2), fade));
  });
  c.Stroke(box, Mix(kInk, Hex(0xa8c6e2), fade), c.line * 0.4);
}

void WaterTower(canvas& c, const layer_look& s, double x, double h, rgba band) {
  // The legs stand 1.3 times as far apart on the ground as under the tank, so the outer pair
  // spreads from 1.1 to 1.43. The tank adds 3.0 above h.
  for (double dx : {-1.1, -0.35, 0.35, 1.1})
    Shape(c, s, [&] {
      c.Poly({{x + dx * 1.3 - 0.1, 0}, {x + dx - 0.08, h}, {x + dx + 0.08, h}, {x + dx * 1.3 + 0.1, 0}});
    });
  c.Stroke(
      [&] {
        c.Poly({{x - 1.35, h * 0.3}, {x + 1.2, h * 0.65}, {x - 1.2, h * 0.65}, {x + 1.35, h * 0.3}}, false);
      },
      s.edge, c.line * 0.4);
  auto tank = [&] { c.Poly({{x - 1.6, h}, {x - 1.6, h + 2.2}, {x, h + 3.0}, {x + 1.6, h + 2.2}, {x + 1.6, h}}); };
  Shape(c, s, tank);
  c.Clipped(tank, [&] { c.Fill([&] { c.Rect(x - 2, h + 0.9, 4, 0.5); }, band); });
}

// A smokestack with its plume drifting to the right.
void Stack(canvas& c, const layer_look& s, double x, double w, double h, const palette& p, rgba band) {
  // The plume comes first so that the chimney drawn afterwards hides where it starts. Each puff is
  // larger and thinner than the last, from radius 0.55 at 55 percent opacity to 1.43 at 23
  // percent.
  for (int i = 0; i < 5; ++i)
    c.Fill(
        [&] {
          c.Circle({x + 0.4 + i * 0.9, h + 0.7 + i * 0.45}, 0.55 + i * 0.22);
        },
        Alpha(Mix(p.horizon, Hex(0xffffff), 0.35), 0.55 - i * 0.08));
  auto stack = [&] { c.Poly({{x - w / 2, 0}, {x - w * 0.38, h}, {x + w * 0.38, h}, {x + w / 2, 0}}); };
  Shape(c, s, stack);
  // The bands are plain rectangles wider than the chimney, and the clip cuts them to its taper.
  c.Clipped(stack, [&] {
    for (double y : {h * 0.78, h * 0.88}) c.Fill([&] { c.Rect(x - w, y, 2 * w, h * 0.04); }, band);
  });
}

// Flat-topped desert mesas.
void Mesa(canvas& c, const layer_look& s, double x, double w, double h) {
  Shape(c, s, [&] {
    c.Poly({{x - w / 2 - 1.5, 0},
            {x - w / 2, h * 0.75},
            {x - w / 2 + 0.5, h},
            {x + w / 2 - 0.4, h},
            {x + w / 2, h * 0.8},
            {x + w / 2 + 1.8, 0}});
  });
  c.Stroke([&] { c.Poly({{x - w / 2 + 0.2, h * 0.82}, {x + w / 2 - 0.1, h * 0.84}}, false); }, s.edge, c.line * 0.4);
}

void Cactus(canvas& c, const layer_look& s, double x, double h) {
  Shape(c, s, [&] {
    c.RoundRect(x - 0.22, 0, 0.44, h, 0.22);
    c.RoundRect(x - 0.9, h * 0.45, 0.34, h * 0.35, 0.17);
    c.RoundRect(x + 0.56, h * 0.35, 0.34, h * 0.4, 0.17);
  });
  // The arms are joined to the trunk in a second shape drawn over the first, which covers the
  // outlines where trunk and arm would otherwise show a line between them.
  Shape(c, s, [&] {
    c.Rect(x - 0.9, h * 0.45, 0.8, 0.3);
    c.Rect(x + 0.1, h * 0.35, 0.8, 0.3);
  });
}

// Snow-capped peaks: a periodic ridge with white tips.
void Peaks(canvas& c, const layer_look& s, uint64_t seed, double base, double amp) {
  RidgeShape(c, s, seed, base, amp, true);
  // Must trace exactly the outline RidgeShape drew with sharp set: the same samples, lift and
  // corners. Otherwise snow would hang in the air or leave bare strips along the crest.
  auto ridge = [&] {
    std::vector<pt> pts;
    for (int i = 0; i <= 96; ++i) {
      double x = -W / 2 - 1 + (W + 2) * i / 96.0;
      double y = Ridge(x, seed, base, amp);
      if (i % 2) y += amp * 0.35;
      pts.push_back({x, y});
    }
    pts.push_back({W / 2 + 1, -1});
    pts.push_back({-W / 2 - 1, -1});
    c.Poly(pts);
  };
  // Snow down to a snowline that follows the ridge a little below it, only on the high parts.
  auto snow = [&] {
    std::vector<pt> pts;
    for (int i = 0; i <= 96; ++i) {
      double x = -W / 2 - 1 + (W + 2) * i / 96.0;
      // Snow reaches 1.2 below the smooth ridge but never under base + 0.45 amp. With base 8.5 and
      // amp 4.5 that floor is 10.525: where the ridge is at 14 the snow ends at 12.8, and where it
      // is at 9 there is none. The lifted points carry a thicker cap, since the lift is not
      // counted here.
      pts.push_back({x, std::max(base + amp * 0.45, Ridge(x, seed, base, amp) - 1.2)});
    }
    pts.push_back({W / 2 + 1, HL + 1});
    pts.push_back({-W / 2 - 1, HL + 1});
    c.Poly(pts);
  };
  c.Clipped(ridge, [&] { c.Fill(snow, Alpha(Hex(0xf4f8fb), 0.85)); });
}

// A stone railway viaduct of round arches (the arches are holes: even-odd fill).
void Viaduct(canvas& c, const layer_look& s, double x, double w, double h, int arches) {
  double span = w / arches;
  auto body = [&] {
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.Rect(x, 0, w, h);
    for (int i = 0; i < arches; ++i) {
      // Each bay gives 0.18 of its span to a pier on either side and 0.64 to the opening. For 22
      // units and 6 arches the span is 3.67 and the radius 1.17, so with h = 7.5 an arch springs
      // at 3.75 and tops out near 4.92, well under the deck.
      double l = x + i * span + span * 0.18, r = l + span * 0.64, spring = h * 0.5;
      // Starts a separate outline for each arch. The even-odd rule counts it as the second layer
      // over the wall and leaves it open.
      cairo_new_sub_path(c.cr());
      cairo_move_to(c.cr(), l, -0.01);
      cairo_line_to(c.cr(), l, spring);
      // Going from pi down to 0 passes through the upward direction and makes a round top. The
      // plain arc call would run on through the lower half and bulge downwards.
      cairo_arc_negative(c.cr(), (l + r) / 2, spring, (r - l) / 2, M_PI, 0);
      cairo_line_to(c.cr(), r, -0.01);
      cairo_close_path(c.cr());
    }
  };
  // The path callback changes the fill rule, so it is saved and put back around the shape. Left at
  // even-odd, later shapes with overlapping parts, such as a tree crown of three circles, would
  // get holes.
  c.Save();
  Shape(c, s, body);
  c.Restore();
  Shape(c, s, [&] { c.Rect(x - 0.2, h - 0.4, w + 0.4, 0.4); });
}

// A striped lighthouse with its lamp lit.
void Lighthouse(canvas& c, const layer_look& s, double x, double h, rgba stripe) {
  c.Fill([&] { c.Poly({{x, h + 1.0}, {x + 9, h + 2.2}, {x + 9, h - 0.2}}); }, Alpha(s.glow, 0.22));
  auto tower = [&] { c.Poly({{x - 1.2, 0}, {x - 0.6, h}, {x + 0.6, h}, {x + 1.2, 0}}); };
  Shape(c, s, tower);
  c.Clipped(tower, [&] {
    // Three stripes fit, starting at 0.15, 0.45 and 0.75 of the height; the next would start at
    // 1.05 and is past the end.
    for (double y = h * 0.15; y < h; y += h * 0.3) c.Fill([&] { c.Rect(x - 2, y, 4, h * 0.14); }, stripe);
  });
  // The stripes have just covered the inner half of the tower's outline, so it is drawn a second
  // time.
  c.Stroke(tower, s.edge, c.line * s.lineScale);
  c.Fill([&] { c.Rect(x - 0.45, h, 0.9, 0.9); }, s.glow);
  Shape(c, s, [&] { c.Rect(x - 0.85, h - 0.1, 1.7, 0.25); });
  Shape(c, s, [&] { c.Poly({{x - 0.7, h + 0.9}, {x + 0.7, h + 0.9}, {x, h + 1.7}}); });
}

// A goliath gantry crane straddling the slipway, its beam in the yard's yellow.
void Goliath(canvas& c, const layer_look& s, double x, double w, double h, rgba paint) {
  tone t = Tone(paint, 0.2, 0.25);
  auto legs = [&] {
    c.Poly({{x - 0.6, 0}, {x + 0.6, 0}, {x + 0.35, h}, {x - 0.35, h}});
    c.Poly({{x + w - 0.6, 0}, {x + w + 0.6, 0}, {x + w + 0.35, h}, {x + w - 0.35, h}});
  };
  c.Toon(legs, t, c.line * 0.8, c.line * 1.2);
  c.Stroke(legs, s.edge, c.line * s.lineScale);
  auto beam = [&] { c.Rect(x - 1.2, h, w + 2.4, 1.4); };
  c.Toon(beam, t, c.line * 0.8, c.line * 1.2);
  c.Clipped(beam, [&] {
    // Each step draws one upside-down V, 1.4 wide and as tall as the beam, and the next begins
    // where it ends, so they join into a lattice. The clip trims the last one, and the beam's
    // outline follows so that it lies over the cut ends.
    for (double bx = x - 1; bx < x + w + 1.2; bx += 1.4)
      c.Stroke([&] { c.Poly({{bx, h}, {bx + 0.7, h + 1.4}, {bx + 1.4, h}}, false); }, s.edge, c.line * 0.35);
  });
  c.Stroke(beam, s.edge, c.line * s.lineScale);
  Shape(c, s, [&] { c.Rect(x + w * 0.4, h - 0.9, 1.6, 0.9); });
  c.Stroke([&] { c.Poly({{x + w * 0.4 + 0.8, h - 0.9}, {x + w * 0.4 + 0.8, h - 4}}, false); }, s.edge, c.line * 0.5);
}

// A city tower with a spire and a blinking mast light: the semi-trucks' skyline landmark.
void Tower(canvas& c, const layer_look& s, double x, double w, double h) {
  auto body = [&] {
    c.Poly({{x - w / 2, 0},
            {x - w / 2, h * 0.7},
            {x - w * 0.35, h * 0.7},
            {x - w * 0.35, h * 0.88},
            {x - w * 0.2, h * 0.88},
            {x - w * 0.2, h},
            {x + w * 0.2, h},
            {x + w * 0.2, h * 0.88},
            {x + w * 0.35, h * 0.88},
            {x + w * 0.35, h * 0.7},
            {x + w / 2, h * 0.7},
            {x + w / 2, 0}});
  };
  Shape(c, s, body);
  // The window box has the full width of the base right up to the top, so only the clip keeps
  // lights from floating beside the narrower upper steps. The seed is fixed, which gives each Tile
  // copy the same lights.
  c.Clipped(body, [&] { Windows(c, s, x - w / 2 + 0.3, 1.0, w - 0.6, h - 1.4, 0.5, 777); });
  Shape(c, s, [&] { c.Rect(x - 0.08, h, 0.16, 2.5); });
  c.Fill([&] { c.Circle({x, h + 2.5}, 0.22); }, Hex(0xff4a3a));
}

// A round vault door: rings, locking bolts and the spoked handle wheel.
void VaultDoor(canvas& c, const layer_look& s, pt v, double r, const palette& p) {
  tone steel = Tone(Mix(p.metal, s.body.base, 0.3), 0.25, 0.3);
  Shape(c, s, [&] { c.Circle(v, r * 1.12); });
  auto door = [&] { c.Circle(v, r); };
  c.Toon(door, steel, c.line, c.line * 1.4);
  c.Stroke(door, s.edge, c.line * s.lineScale);
  c.Stroke([&] { c.Circle(v, r * 0.78); }, Alpha(s.edge, 0.7), c.line * 0.5);
  // Twelve bolts 30 degrees apart at 0.9 r, which is midway between the inner ring at 0.78 r and
  // the rim.
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    c.Fill(
        [&] {
          c.Circle({v.x + std::cos(a) * r * 0.9, v.y + std::sin(a) * r * 0.9}, r * 0.045);
        },
        Lighter(p.accent, 0.3));
  }
  // Three bars through the centre, 60 degrees apart, look like six spokes. The extra 0.3 radians
  // tilt the wheel so that no spoke is level.
  for (int i = 0; i < 3; ++i) {
    double a = i * M_PI / 3 + 0.3;
    c.Stroke(
        [&] {
          c.Poly({{v.x - std::cos(a) * r * 0.45, v.y - std::sin(a) * r * 0.45},
                  {v.x + std::cos(a) * r * 0.45, v.y + std::sin(a) * r * 0.45}},
                 false);
        },
        p.accent, r * 0.07);
  }
  c.Fill([&] { c.Circle(v, r * 0.14); }, p.accent);
  c.Stroke([&] { c.Circle(v, r * 0.45); }, p.accent, r * 0.05);
}

// A loading bay: a long shed with roll-up doors, yellow bumpers and an awning.
void DockShed(canvas& c, const layer_look& s, double x, double w, double h, const palette& p, uint64_t seed) {
  auto body = [&] { c.Rect(x, 0, w, h); };
  Shape(c, s, body);
  c.Clipped(body, [&] { Windows(c, s, x + 0.3, h - 1.6, w - 0.6, 1.4, 0.5, seed); });
  // One door for each full 3 units of width, but at least two. A shed 14.5 wide gets 4, each 2
  // wide and centred in a bay of 3.625, so the first starts 0.81 from the left wall.
  int doors = std::max(2, int(w / 3));
  for (int i = 0; i < doors; ++i) {
    double dx = x + (i + 0.5) * w / doors - 1.0;
    auto door = [&] { c.Rect(dx, 0.9, 2.0, h * 0.55); };
    c.Fill(door, Mix(Darker(s.body.base, 0.25), p.horizon, s.fade * 0.4));
    c.Clipped(door, [&] {
      for (double y = 1.1; y < 0.9 + h * 0.55; y += 0.3)
        c.Stroke([&] { c.Poly({{dx, y}, {dx + 2, y}}, false); }, Alpha(s.edge, 0.5), c.line * 0.25);
    });
    c.Stroke(door, s.edge, c.line * s.lineScale * 0.7);
    c.Fill(
        [&] {
          c.Rect(dx - 0.15, 0.5, 0.3, 0.5);
          c.Rect(dx + 1.85, 0.5, 0.3, 0.5);
        },
        Mix(p.accent, s.body.base, s.fade));
  }
  // Drawn last, as the awning hangs in front of the wall. With h = 7.5 it spans 5.4 to 6.0,
  // between the door tops at 5.025 and the windows that start at 5.9 but for a small overlap.
  Shape(c, s, [&] {
    c.Poly({{x - 0.5, h * 0.72}, {x + w + 0.5, h * 0.72}, {x + w + 0.2, h * 0.8}, {x - 0.2, h * 0.8}});
  });
}

// Places the features of one layer for the level's theme. Later calls paint over earlier ones, so
// the order within a case is its depth order, from back to front. Where features repeat evenly,
// count times spacing gives the width of 48, as with 6 lanterns at 8 units, so the gap across the
// edge matches the others.
void LayerTheme(canvas& c, const palette& p, layer which) {
  layer_look s = LookOf(p, which);
  // The seed joins the scene name and the layer, so two levels with the same theme still differ.
  // Values are taken in the order of the code, so one more draw shifts everything random after it
  // in that layer but leaves the other layers alone.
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
          // Height and kind are settled before Tile runs, so a tree cut by the edge continues as
          // the same tree on the other side.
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
      if (which == layer::far) {
        // The works: tall saw-tooth halls under three smoking stacks and a water tower.
        for (int i = 0; i < 8; ++i) {
          double x = -W / 2 + i * 6 + r.Range(-0.5, 0.5), w = r.Range(4.5, 6.2), h = r.Range(7, 11.5);
          int roof = i % 3 == 2 ? 0 : 1;
          uint64_t seed = uint64_t(i) + 40;
          Tile([&](double o) { Building(c, s, o + x, w, h, roof, seed); });
        }
        rgba band = Mix(p.accent, p.horizon, 0.35);
        for (int i = 0; i < 3; ++i) {
          // The three stacks stand at -19, -3 and 13, and each is 1.2 lower than the one before:
          // 14.5, 13.3 and 12.1. The gap from the last to the next copy is again 16.
          double x = -W / 2 + 5 + i * 16;
          Tile([&](double o) { Stack(c, s, o + x, 1.4, 14.5 - i * 1.2, p, band); });
        }
        Tile([&](double o) { WaterTower(c, s, o + 12, 9.5, band); });
      } else if (which == layer::mid) {
        for (int i = 0; i < 5; ++i) {
          double x = -W / 2 + i * 9.6 + r.Range(0, 1), w = r.Range(6, 8), h = r.Range(4.5, 7);
          uint64_t seed = uint64_t(i) + 80;
          Tile([&](double o) { Building(c, s, o + x, w, h, 1, seed); });
        }
        Tile([&](double o) {
          Tank(c, s, o - 12, 1.6, 5.5);
          Tank(c, s, o + 14, 1.3, 6.5);
        });
      } else {
        // Safety-yellow girders and a pipe run in the foreground, hazard-striped at the feet.
        tone yellow = Tone(p.accent, 0.2, 0.25);
        Tile([&](double o) {
          auto beam = [&] { c.Rect(o - W / 2, 7.6, W, 0.6); };
          c.Toon(beam, yellow, c.line * 0.8, c.line * 1.2);
          c.Stroke(beam, kInk, c.line * s.lineScale);
          for (int i = 0; i < 4; ++i) {
            double x = o - W / 2 + i * 12 + 3;
            auto post = [&] { c.Rect(x - 0.35, 0, 0.7, 8.1); };
            c.Toon(post, yellow, c.line * 0.8, c.line * 1.2);
            c.Stroke(
                [&] {
                  c.Poly({{x - 0.35, 1.6},
                          {x + 0.35, 2.8},
                          {x - 0.35, 4.0},
                          {x + 0.35, 5.2},
                          {x - 0.35, 6.4},
                          {x + 0.35, 7.6}},
                         false);
                },
                Darker(p.accent, 0.45), c.line * 0.6);
            // The outline comes after the bracing, whose ends touch the post's edges, and the
            // hazard plate then covers the foot of both.
            c.Stroke(post, kInk, c.line * s.lineScale);
            Hazard(c, x - 0.35, 0, 0.7, 1.4, p.accent, 0);
          }
          Shape(c, s, [&] { c.RoundRect(o - W / 2, 6.2, W, 0.7, 0.35); });
        });
      }
      break;
    case theme::dock:
      if (which == layer::far) {
        // The harbour town behind the docks: a skyline of blocks with a clock tower.
        for (int i = 0; i < 12; ++i) {
          double x = -W / 2 + i * 4 + r.Range(0, 0.8), w = r.Range(2.6, 3.8), h = r.Range(6, 12);
          uint64_t seed = uint64_t(i) + 60;
          int roof = i % 4 == 1 ? 2 : 0;
          Tile([&](double o) { Building(c, s, o + x, w, h, roof, seed); });
        }
        Tile([&](double o) {
          double x = o - 6;
          Shape(c, s, [&] { c.Rect(x - 1.1, 0, 2.2, 13); });
          Shape(c, s, [&] { c.Poly({{x - 1.4, 13}, {x + 1.4, 13}, {x, 15.5}}); });
          c.Fill([&] { c.Circle({x, 11.6}, 0.75); }, s.glow);
          // Both clock hands are one open line: up from the centre, back to it and then to the
          // right, which shows three o'clock.
          c.Stroke([&] { c.Poly({{x, 11.6}, {x, 12.1}, {x, 11.6}, {x + 0.4, 11.6}}, false); }, s.edge, c.line * 0.4);
        });
      } else if (which == layer::mid) {
        // The landmark: loading bays with roll-up doors along the apron.
        for (int i = 0; i < 3; ++i) {
          double x = -W / 2 + i * 16 + 0.5;
          uint64_t seed = uint64_t(i) + 90;
          Tile([&](double o) { DockShed(c, s, o + x, 14.5, 7.5, p, seed); });
        }
      } else {
        // A dock canopy on posts with lamps under it, and bollards.
        Tile([&](double o) {
          for (int i = 0; i < 4; ++i) {
            double x = o - W / 2 + i * 12 + 6;
            Shape(c, s, [&] { c.Rect(x - 0.2, 0, 0.4, 8.4); });
            Lamp(c, s, x, 6.5);
          }
          Shape(c, s, [&] { c.Poly({{o - W / 2, 8.3}, {o + W / 2, 8.3}, {o + W / 2, 9.0}, {o - W / 2, 9.4}}); });
          for (int i = 0; i < 6; ++i) {
            double x = o - W / 2 + i * 8 + 2;
            Shape(c, s, [&] { c.RoundRect(x - 0.3, 0, 0.6, 1.1, 0.25); });
          }
        });
      }
      break;
    case theme::road:
      if (p.scene == "semi-trucks") {
        // The city at dusk: a skyline of towers round a spired landmark, blocks in front.
        if (which == layer::far) {
          for (int i = 0; i < 14; ++i) {
            double x = -W / 2 + i * 3.45 + r.Range(0, 0.5), w = r.Range(2.4, 3.3), h = r.Range(7, 13);
            uint64_t seed = uint64_t(i) + 140;
            Tile([&](double o) { Building(c, s, o + x, w, h, 0, seed); });
          }
          Tile([&](double o) { Tower(c, s, o + 8, 4.2, 15.5); });
        } else if (which == layer::mid) {
          for (int i = 0; i < 12; ++i) {
            double x = -W / 2 + i * 4 + r.Range(0, 0.6), w = r.Range(2.5, 3.6), h = r.Range(3, 8);
            uint64_t seed = uint64_t(i) + 120;
            Tile([&](double o) { Building(c, s, o + x, w, h, i % 5 == 2 ? 2 : 0, seed); });
          }
        } else {
          for (int i = 0; i < 4; ++i) Tile([&](double o) { Lamp(c, s, o - W / 2 + 4 + i * 12, 5.5); });
          Tile([&](double o) { Shape(c, s, [&] { c.Rect(o - W / 2, 0.9, W, 0.18); }); });
          for (int i = 0; i < 12; ++i) {
            double x = -W / 2 + i * 4 + 1;
            Tile([&](double o) { Shape(c, s, [&] { c.Rect(o + x - 0.1, 0, 0.2, 1.3); }); });
          }
        }
        // Leaves the case here; going on would paint the desert over the city.
        break;
      }
      // The outback: a low sun over red mesas, telegraph poles and cacti.
      if (which == layer::far) {
        // The sun spans 3.8 to 8.2 and does not touch an edge, so it needs no copies. It is drawn
        // before the ridge and the mesas so that they can stand in front of it.
        c.Fill([&] { c.Circle({6, 9.5}, 2.2); }, Alpha(Lighter(p.accent, 0.4), 0.7));
        RidgeShape(c, s, 21, 3.5, 1.2, false);
        Tile([&](double o) {
          Mesa(c, s, o - 14, 9, 9.5);
          Mesa(c, s, o + 4, 5, 7.5);
          Mesa(c, s, o + 16, 7, 11);
        });
      } else if (which == layer::mid) {
        RidgeShape(c, s, 22, 2.0, 1.0, false);
        for (int i = 0; i < 6; ++i) {
          double x = -W / 2 + i * 8 + 2;
          Tile([&](double o) {
            Shape(c, s, [&] { c.Rect(o + x - 0.14, 0, 0.28, 7.5); });
            Shape(c, s, [&] { c.Rect(o + x - 1.0, 6.8, 2.0, 0.22); });
            // Each pole carries its two wires to the next one 8 units on. The wire that reaches
            // the first pole comes from the last pole of the left copy, which stands at -30 while
            // the first is at -22. The control points lie 0.9 lower, and a cubic curve dips by
            // three quarters of that, so the wires sag 0.675.
            for (double dx : {-0.8, 0.8})
              c.Stroke(
                  [&] {
                    pt a = {o + x + dx, 6.95}, b = {o + x + 8 + dx, 6.95};
                    cairo_move_to(c.cr(), a.x, a.y);
                    cairo_curve_to(c.cr(), a.x + 2.5, a.y - 0.9, b.x - 2.5, b.y - 0.9, b.x, b.y);
                  },
                  s.edge, c.line * 0.35);
          });
        }
        for (int i = 0; i < 5; ++i) {
          double x = -W / 2 + i * 9.6 + 5 + r.Range(0, 2), h = r.Range(2.5, 4);
          Tile([&](double o) { Cactus(c, s, o + x, h); });
        }
      } else {
        for (int i = 0; i < 12; ++i) {
          double x = -W / 2 + i * 4 + 1;
          Tile([&](double o) { Shape(c, s, [&] { c.Rect(o + x - 0.1, 0, 0.2, 1.3); }); });
        }
        Tile([&](double o) { Shape(c, s, [&] { c.Rect(o - W / 2, 0.9, W, 0.18); }); });
        Tile([&](double o) {
          Cactus(c, s, o - 9, 3.2);
          Cactus(c, s, o + 13, 2.6);
        });
      }
      break;
    case theme::rail:
      if (p.scene == "freight-train") {
        // Out in the country: snowy peaks, a stone viaduct over pine woods, telegraph poles.
        if (which == layer::far) {
          Peaks(c, s, 33, 8.5, 4.5);
        } else if (which == layer::mid) {
          // The viaduct goes in before the hills and pines, which hide the feet of its piers.
          Tile([&](double o) { Viaduct(c, s, o - 14, 22, 7.5, 6); });
          RidgeShape(c, s, 34, 2.2, 1.0, false);
          for (int i = 0; i < 14; ++i) {
            double x = -W / 2 + i * 3.4 + r.Range(0, 1.5), h = r.Range(3, 5.5);
            Tile([&](double o) { Tree(c, s, o + x, h, true); });
          }
        } else {
          for (int i = 0; i < 4; ++i) {
            double x = -W / 2 + i * 12 + 2;
            Tile([&](double o) {
              Shape(c, s, [&] { c.Rect(o + x - 0.14, 0, 0.28, 6.5); });
              Shape(c, s, [&] { c.Rect(o + x - 0.9, 5.9, 1.8, 0.22); });
              for (double dx : {-0.7, 0.7})
                c.Stroke(
                    [&] {
                      pt a = {o + x + dx, 6.05}, b = {o + x + 12 + dx, 6.05};
                      cairo_move_to(c.cr(), a.x, a.y);
                      cairo_curve_to(c.cr(), a.x + 4, a.y - 1.0, b.x - 4, b.y - 1.0, b.x, b.y);
                    },
                    s.edge, c.line * 0.35);
            });
          }
          for (int i = 0; i < 10; ++i) {
            double x = -W / 2 + i * 4.8 + r.Range(0, 2);
            Tile([&](double o) { Shape(c, s, [&] { c.Ellipse({o + x, 0.2}, r.Range(0.8, 1.4), 0.7); }); });
          }
        }
      } else if (which == layer::far) {
        // The yard: a ridge of hills behind container cranes and a signal box on stilts.
        RidgeShape(c, s, 31, 6, 3, false);
        Tile([&](double o) {
          Crane(c, s, o - 10, 11, 7);
          Crane(c, s, o + 13, 12.5, 6);
        });
        Tile([&](double o) { WaterTower(c, s, o + 2, 7, Mix(p.accent, p.horizon, 0.4)); });
      } else if (which == layer::mid) {
        // Container stacks under a signal gantry spanning the tracks.
        for (int i = 0; i < 4; ++i) {
          double x = -W / 2 + i * 12 + r.Range(0, 2);
          int cols = 2 + r.Int(0, 2);
          uint64_t seed = uint64_t(i) + 300;
          // The column count and seed are fixed per stack before this call, and Containers builds
          // its own generator from the seed, so the three copies agree box for box.
          Tile([&](double o) { Containers(c, s, o + x, cols, 4, p, seed); });
        }
        Tile([&](double o) {
          double x = o - 2;
          for (double lx : {x, x + 14}) Shape(c, s, [&] { c.Rect(lx - 0.2, 0, 0.4, 8); });
          Shape(c, s, [&] { c.Rect(x - 0.4, 7.6, 14.8, 0.6); });
          for (int k = 0; k < 4; ++k) {
            double sx = x + 2 + k * 3.3;
            Shape(c, s, [&] { c.RoundRect(sx - 0.4, 6.2, 0.8, 1.4, 0.25); });
            // Lights alternate along the gantry, red for even k and green for odd k.
            c.Fill([&] { c.Circle({sx, 7.2}, 0.2); }, k % 2 ? Alpha(Hex(0x5cff8a), 0.8) : Hex(0xff4a3a));
          }
        });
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
          for (int i = 0; i < 48; ++i)
            c.Stroke([&] { c.Poly({{o - W / 2 + i, 0}, {o - W / 2 + i, 2.2}}, false); }, s.edge, c.line * 0.4);
          Shape(c, s, [&] { c.Rect(o - W / 2, 2.0, W, 0.15); });
        });
      }
      break;
    case theme::sea:
      if (which == layer::far) {
        // The low disc shows only on a clear day; night levels get a moon from NightSky instead,
        // and rain hides it. It spans -7.2 to -0.8, so it is drawn without copies.
        if (!p.night && !p.rain) c.Fill([&] { c.Circle({-4, 6}, 3.2); }, Alpha(Lighter(p.accent, 0.35), 0.8));
        if (p.scene == "cargo-ship") {
          // Open sea: a rocky island with a lighthouse far off.
          RidgeShape(c, s, 41, 1.2, 0.6, false);
          Tile([&](double o) {
            Shape(c, s, [&] { c.Smooth({{o + 2, 0}, {o + 4, 3.5}, {o + 7, 5}, {o + 10, 4}, {o + 13, 0}}); });
            Lighthouse(c, s, o + 8, 7.5, Mix(Hex(0xe8492c), p.horizon, 0.4));
          });
        } else if (p.scene == "whaves") {
          // The old port town climbing the hill behind the wharves.
          RidgeShape(c, s, 43, 5, 2.5, false);
          for (int i = 0; i < 10; ++i) {
            double x = -W / 2 + i * 4.8 + r.Range(0, 1), w = r.Range(2.5, 3.5), h = r.Range(4, 7);
            // Asks for the hill's height under the middle of the house, with the same seed, base
            // and amplitude as the RidgeShape call above. If those numbers change in one place
            // only, the houses float or sink. Taking off 1.5 digs the house in, so its downhill
            // corner does not hang over the slope.
            double base = Ridge(x + w / 2, 43, 5, 2.5) - 1.5;
            uint64_t seed = uint64_t(i) + 430;
            Tile([&](double o) {
              c.Save();
              // Building always starts at y = 0, so the canvas is moved up to the hillside. Save
              // and Restore keep the shift from piling up over copies and houses.
              c.Translate(0, base);
              Building(c, s, o + x, w, h, 2, seed);
              c.Restore();
            });
          }
        } else {
          RidgeShape(c, s, 42, 4, 2, false);
          Tile([&](double o) {
            Crane(c, s, o + 12, 10, 5);
            Crane(c, s, o - 14, 12, 6);
            Crane(c, s, o - 2, 9, 4);
          });
        }
      } else if (which == layer::mid) {
        Tile([&](double o) { Ship(c, s, o - 18, 14, p); });
        if (p.scene == "cargo-ship") {
          // Open sea: other freighters on the horizon.
          Tile([&](double o) { Ship(c, s, o + 6, 11, p); });
        } else if (p.scene == "whaves") {
          // Wharf sheds along the quay and the harbour lighthouse on its pier head.
          Tile([&](double o) {
            Building(c, s, o + 2, 8, 4.5, 2, 410);
            Building(c, s, o + 11, 6, 3.6, 2, 411);
          });
          Tile([&](double o) { Lighthouse(c, s, o + 20.5, 9.5, Mix(Hex(0xe8492c), s.body.base, 0.2)); });
        } else {
          // The shipyard's slipway: a hull on the stocks under a yellow goliath crane.
          Tile([&](double at) {
            double o = at + 4;
            Shape(c, s, [&] { c.Poly({{o + 1, 0}, {o + 15, 0}, {o + 16.5, 4.5}, {o + 0.2, 4.5}}); });
            c.Fill([&] { c.Rect(o + 0.6, 1.2, 15.4, 0.5); }, Mix(Hex(0xc2452d), s.body.base, 0.3));
            Goliath(c, s, o - 0.5, 18, 11, Mix(p.accent2, s.body.base, 0.25));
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
        // The hall's back wall: brick courses, tall lit windows and the roof trusses.
        Tile([&](double o) {
          Shape(c, s, [&] { c.Rect(o - W / 2, 0, W, HL); });
          for (double y = 0.5; y < HL; y += 0.6)
            c.Stroke([&] { c.Poly({{o - W / 2, y}, {o + W / 2, y}}, false); }, Alpha(s.edge, 0.18), c.line * 0.3);
          for (int i = 0; i < 6; ++i) {
            double x = o - W / 2 + 2 + i * 8;
            c.Fill([&] { c.Rect(x, 8, 4, 6); }, Alpha(s.glow, 0.45));
            c.Stroke(
                [&] {
                  c.Rect(x, 8, 4, 6);
                  c.Poly({{x + 2, 8}, {x + 2, 14}}, false);
                  c.Poly({{x, 11}, {x + 4, 11}}, false);
                },
                s.edge, c.line * 0.5);
          }
          for (int i = 0; i < 4; ++i) {
            double x = o - W / 2 + i * 12;
            c.Stroke(
                [&] {
                  c.Poly({{x, 16}, {x + 6, 18.5}, {x + 12, 16}}, false);
                  c.Poly({{x, 16}, {x + 12, 16}}, false);
                },
                s.edge, c.line * 0.7);
            // Five struts stand 2 units apart in each truss and end exactly on the rafters: the
            // height is 2.5 in the middle at k = 3, 1.67 beside it and 0.83 at the outer ones.
            for (int k = 1; k < 6; ++k)
              c.Stroke(
                  [&] {
                    c.Poly({{x + k * 2, 16}, {x + k * 2, 16 + 2.5 * (1 - std::fabs(k * 2 - 6) / 6.0)}}, false);
                  },
                  s.edge, c.line * 0.4);
          }
        });
      } else if (which == layer::mid) {
        for (int i = 0; i < 4; ++i) {
          double x = -W / 2 + i * 12 + 1;
          uint64_t seed = uint64_t(i) + 500;
          // A rack is 9 wide on a spacing of 12, which leaves aisles 3 wide that show the back
          // wall.
          Tile([&](double o) { Rack(c, s, o + x, 9, 9, p, seed); });
        }
      } else {
        for (int i = 0; i < 3; ++i) {
          double x = -W / 2 + 8 + i * 16;
          Tile([&](double o) {
            Pillar(c, s, o + x, 1.4, p);
            c.Stroke([&] { c.Poly({{o + x + 5, HL}, {o + x + 5, 14}}, false); }, s.edge, c.line * 0.5);
            Shape(c, s, [&] { c.Poly({{o + x + 4, 13}, {o + x + 6, 13}, {o + x + 5.6, 14}, {o + x + 4.4, 14}}); });
            c.Fill(
                [&] {
                  c.Poly({{o + x + 4.2, 13}, {o + x + 5.8, 13}, {o + x + 8, 0}, {o + x + 2, 0}});
                },
                Alpha(s.glow, 0.1));
          });
        }
      }
      break;
    case theme::bonus:
      if (which == layer::far) {
        // Inside the gold vault: riveted plate walls and the great round door.
        Tile([&](double o) {
          Shape(c, s, [&] { c.Rect(o - W / 2, 0, W, HL); });
          // Plates are 4 wide, so twelve of them fill the width and the rivet pattern runs on
          // across the edge.
          for (double x = o - W / 2; x < o + W / 2; x += 4)
            for (double y = 0; y < HL; y += 3) {
              c.Stroke([&] { c.Rect(x + 0.1, y + 0.1, 3.8, 2.8); }, Alpha(s.edge, 0.35), c.line * 0.4);
              for (pt q : {pt{x + 0.4, y + 0.4}, pt{x + 3.6, y + 0.4}, pt{x + 0.4, y + 2.6}, pt{x + 3.6, y + 2.6}})
                c.Fill([&] { c.Circle(q, 0.09); }, Alpha(s.glow, 0.6));
            }
          VaultDoor(c, s, {o - 6, 9}, 5.5, p);
          // The second door is half a width from the first, so doors repeat evenly every 24 units.
          // With its surround it reaches 24.16, slightly past the edge, and the left copy supplies
          // the rest.
          VaultDoor(c, s, {o + 18, 9}, 5.5, p);
        });
      } else if (which == layer::mid) {
        for (int i = 0; i < 8; ++i) {
          double x = -W / 2 + i * 6 + r.Range(0, 2);
          int h = 3 + r.Int(0, 6);
          Tile([&](double o) {
            // Discs rise by 0.42 and are 0.56 tall, so each overlaps the one below. Drawing from
            // the bottom up leaves the front rims showing, as in a pile of coins.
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
                Shape(c, s, [&] {
                  c.Poly({{bx, row * 0.55},
                          {bx + 1.2, row * 0.55},
                          {bx + 1.05, row * 0.55 + 0.5},
                          {bx + 0.15, row * 0.55 + 0.5}});
                });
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
  // Clouds have their own generator, so changing how many there are does not move the scenery that
  // LayerTheme places.
  rng r(SeedOf(p.scene.c_str()));
  for (int i = 0; i < 5; ++i) {
    double x = -W / 2 + r.Range(0, W), y = HL * r.Range(0.55, 0.8);
    double w = r.Range(2, 4);
    Tile([&](double o) {
      pt at{o + x, y};
      c.Fill(
          [&] {
            c.Ellipse(at, w, 0.35);
            c.Ellipse(at + pt{w * 0.3, 0.25}, w * 0.5, 0.4);
          },
          Alpha(Lighter(p.horizon, 0.3), 0.35));
    });
  }
}

// Stars and a pale moon, for the night levels (the sky is one colour a row, so they live here).
void NightSky(canvas& c, const palette& p) {
  rng r(SeedOf(p.scene.c_str()) + 77);
  for (int i = 0; i < 70; ++i) {
    // Stars keep to the part from 35 percent of the height upwards; the landscape is drawn later
    // and covers those that fall behind it.
    double x = -W / 2 + r.Range(0, W), y = HL * r.Range(0.35, 0.98), size = r.Range(0.03, 0.09);
    double a = r.Range(0.45, 0.95);
    Tile([&](double o) { c.Fill([&] { c.Circle({o + x, y}, size); }, Alpha(Hex(0xfff8e0), a)); });
  }
  Tile([&](double o) {
    // A faint wide disc makes the halo, the solid one lies over it, and the two small spots come
    // last.
    c.Fill([&] { c.Circle({o - 10, 15}, 2.6); }, Alpha(Hex(0xfff4d0), 0.12));
    c.Fill([&] { c.Circle({o - 10, 15}, 1.5); }, Hex(0xf4f0dc));
    c.Fill(
        [&] {
          c.Circle({o - 10.5, 15.3}, 0.3);
          c.Circle({o - 9.5, 14.6}, 0.22);
        },
        Hex(0xd8d4c4));
  });
}

// Slanting rain over the far layer and the sky behind it.
void Rain(canvas& c, const palette& p) {
  rng r(SeedOf(p.scene.c_str()) + 91);
  for (int i = 0; i < 260; ++i) {
    double x = -W / 2 + r.Range(0, W), y = r.Range(0, HL), len = r.Range(0.5, 1.1);
    Tile([&](double o) {
      // Each drop slants down to the left by 0.3 of its length. The width is given in units and
      // not through c.line, so rain keeps its fineness if the layer's line changes.
      c.Stroke([&] { c.Poly({{o + x, y}, {o + x - len * 0.3, y - len}}, false); }, Alpha(Hex(0xeef4f8), 0.45), 0.045);
    });
  }
}

// Ground details along a strip that scrolls: stones, tufts and posts, periodic across W.
void StripDetails(canvas& c, const layer_look& s, const palette& p, layer which, double top) {
  rng r(SeedOf(p.scene.c_str()) + 900 + uint64_t(which));
  int n = which == layer::near ? 16 : which == layer::mid ? 24 : 32;
  for (int i = 0; i < n; ++i) {
    // The width is cut into n equal slots and a detail moves by up to 0.6 of its slot, so details
    // look scattered without bunching up or changing order. On near, 16 slots of 3 units let it
    // move by up to 1.8.
    double x = -W / 2 + W * i / n + r.Range(0, W / n * 0.6);
    double size = which == layer::near ? 0.35 : which == layer::mid ? 0.25 : 0.15;
    // Picks a stone sunk below the strip's top edge, a tuft of grass or a post. The choice is made
    // once per detail so that the copies match.
    int kind = r.Int(0, 3);
    Tile([&](double o) {
      if (kind == 0) Shape(c, s, [&] { c.Ellipse({o + x, top - 0.6}, size * 1.4, size * 0.6); });
      else if (kind == 1)
        Shape(c, s, [&] {
          c.Poly({{o + x - size, top},
                  {o + x - size * 0.3, top + size * 2.2},
                  {o + x, top + size * 0.8},
                  {o + x + size * 0.4, top + size * 2.4},
                  {o + x + size, top}});
        });
      else Shape(c, s, [&] { c.Rect(o + x - 0.08, top, 0.16, size * 5); });
    });
  }
}

}  // namespace

void DrawSky(canvas& c, const palette& p, double, double) { Sky(c, p); }

// Paints a whole backdrop from the back: stars, clouds, the theme, rain and finally the ground.
// The order carries the depth, as clouds have to pass over the moon and rain has to fall in front
// of the landscape.
void DrawLayer(canvas& c, const palette& p, layer which) {
  // Comes before any drawing, because the helpers scale their outlines and shading from this
  // width.
  c.line = 0.12;
  if (which == layer::far) {
    if (p.night) NightSky(c, p);
    Clouds(c, p);
  }
  LayerTheme(c, p, which);
  if (which == layer::far && p.rain) Rain(c, p);
  // The ground the layer stands on, which its foot (a flat picture) continues downwards.
  const layer_look s = LookOf(p, which);
  // Runs after the theme so that it covers the feet of the features. The same FootColour fills the
  // flat sprite for the ground below, and the thin line that follows marks the top of the band.
  Foot(c, FootColour(p, which), 0, 0.3);
  c.Stroke([&] { c.Poly({{-W / 2 - 1, 0.3}, {W / 2 + 1, 0.3}}, false); }, s.edge, c.line * s.lineScale * 0.6);
}

void DrawLayerRoad(canvas& c, const palette& p, layer which) {
  c.line = 0.1;
  layer_look s = LookOf(p, which);
  rgba g = p.look == theme::sea ? p.accent2 : p.look == theme::rail ? Hex(0x8a7a4a) : Hex(0x8a6a58);
  // The roadside colour is first mixed half and half with the layer's body and then hazed by the
  // same fade, so the strip belongs to its layer and still differs from the hills behind.
  tone band = Tone(Mix(Mix(g, s.body.base, 0.5), p.horizon, s.fade), 0.12, 0.2);
  // The picture is 4 high and centred, so it spans -2 to 2. The strip fills it up to 1.2, and the
  // rest stays clear for the details that stand on it.
  auto strip = [&] { c.Rect(-W / 2 - 1, -2, W + 2, 3.2); };
  c.Toon(strip, band, 0.15, 0.3);
  c.Stroke([&] { c.Poly({{-W / 2 - 1, 1.2}, {W / 2 + 1, 1.2}}, false); }, s.edge, c.line * s.lineScale);
  if (p.look == theme::sea) {
    Tile([&](double o) {
      // Sixteen scallops 3 units wide make up the full width, each dipping from the strip's top
      // edge.
      for (int i = 0; i < 16; ++i) {
        double x = o - W / 2 + i * 3;
        c.Stroke([&] { c.Arc({x + 1.5, 1.2}, 1.5, 200, 340); }, Alpha(Lighter(band.base, 0.5), 0.8), 0.12);
      }
    });
  } else {
    StripDetails(c, s, p, which, 1.2);
  }
  Foot(c, FootColour(p, which), -2, 0.3);
}

// Paints the surface vehicles ride on, in a picture from y = -2 to 2. Rail and sea return early
// with scenes of their own, and the other themes get asphalt. Each way ends in a foot in the
// colour UnderRoadColour gives for that theme.
void DrawRoad(canvas& c, const palette& p) {
  c.LineFor(4);
  if (p.look == theme::rail) {
    // Ballast, sleepers and the rails the wagons ride on.
    c.Part([&] { c.Rect(-W / 2 - 1, -2, W + 2, 3.2); }, Tone(0x7d7064, 0.2, 0.3));
    rng r(7);
    for (int i = 0; i < 300; ++i) {
      double x = r.Range(-W / 2, W / 2), y = r.Range(-1.9, 1.0);
      Tile([&](double o) {
        c.Fill([&] { c.Circle({o + x, y}, r.Range(0.06, 0.14)); }, Hex(r.Chance(0.5) ? 0x5e5248 : 0x9a8c7e));
      });
    }
    // One sleeper per unit, 0.6 wide with a gap of 0.4. They reach up to 1.3, where the rail drawn
    // next rests on them.
    for (int i = 0; i < 48; ++i) c.Part([&] { c.Rect(-W / 2 + i + 0.2, 0.9, 0.6, 0.4); }, Tone(0x5a3a26, 0.2, 0.3));
    c.Part([&] { c.Rect(-W / 2 - 1, 1.3, W + 2, 0.45); }, Tone(0xaeb6c2, 0.45, 0.35));
    Foot(c, UnderRoadColour(p), -2, 0.3);
    return;
  }
  // The surface and bottom are the picture's own edges. DrawWater paints its own foot, so nothing
  // is left to do here.
  if (p.look == theme::sea) return DrawWater(c, p, 2, -2);
  // Asphalt with a kerb on top and a dashed centre line.
  c.Part([&] { c.Rect(-W / 2 - 1, -2, W + 2, 3.6); }, Tone(p.ground, 0.15, 0.3));
  // Twelve dashes of 2.2 at every 4 units. The first starts 0.5 inside the edge, so no dash is cut
  // there and none needs a copy.
  for (int i = 0; i < 12; ++i) c.Fill([&] { c.RoundRect(-W / 2 + i * 4 + 0.5, -0.4, 2.2, 0.25, 0.1); }, p.groundAccent);
  c.Part([&] { c.Rect(-W / 2 - 1, 1.55, W + 2, 0.45); }, Tone(0xb9b3a8, 0.35, 0.3));
  // Blocks 1 unit wide at every 2 units paint the kerb in equal light and coloured parts. They are
  // partly clear, so the kerb's shading shows through.
  for (int i = 0; i < 24; ++i) c.Fill([&] { c.Rect(-W / 2 + i * 2, 1.55, 1.0, 0.45); }, Alpha(p.accent, 0.8));
  rng r(8);
  for (int i = 0; i < 60; ++i) {
    double x = r.Range(-W / 2, W / 2), y = r.Range(-1.8, 1.3);
    Tile([&](double o) { c.Fill([&] { c.Circle({o + x, y}, 0.06); }, Hex(0x000000, 0.25)); });
  }
  Foot(c, UnderRoadColour(p), -2, 0.3);
}

// Paints water between two heights, which the callers set to the edges of their picture: 2 and -2
// for the road, 3 and -3 for the water sprite. The glints need a height between bottom + 0.5 and
// top - 0.8, so the two must be more than 1.9 apart.
void DrawWater(canvas& c, const palette& p, double surface, double bottom) {
  c.LineFor(4);
  double top = surface - 0.6;
  auto sea = [&] {
    std::vector<pt> pts;
    for (int i = 0; i <= 96; ++i) {
      double x = -W / 2 - 1 + (W + 2) * i / 96.0;
      // Sixteen whole waves, each 3 units long, so the surface meets itself at the edge. Crests
      // reach top and troughs fall 0.5 below it: with a surface of 3 they lie at 2.4 and 1.9,
      // which leaves room for the foam line above.
      pts.push_back({x, top - 0.25 + 0.25 * std::sin(2 * M_PI * 16 * (x + W / 2) / W)});
    }
    pts.push_back({W / 2 + 1, bottom - 1});
    pts.push_back({-W / 2 - 1, bottom - 1});
    c.Poly(pts);
  };
  c.Toon(sea, Tone(p.groundAccent, 0.3, 0.4), 0.15, 0.3);
  c.Clipped(sea, [&] {
    // Three darker bands suggest depth, 1.2 apart. For a surface of 3 they start at 0.7, -0.5 and
    // -1.7; in the shallower road picture the third lies below the edge.
    for (int band = 1; band <= 3; ++band)
      c.Fill([&] { c.Rect(-W / 2 - 1, top - 1.2 * band - 0.5, W + 2, 0.5); },
             Alpha(Darker(p.groundAccent, 0.15 * band), 0.5));
    rng r(9);
    for (int i = 0; i < 24; ++i) {
      double x = -W / 2 + i * 2 + r.Range(0, 0.5), y = r.Range(bottom + 0.5, top - 0.8);
      Tile([&](double o) {
        c.Stroke([&] { c.Arc({o + x, y}, 0.5, 200, 340); }, Alpha(Lighter(p.groundAccent, 0.5), 0.6), 0.08);
      });
    }
  });
  c.Stroke(sea, Hex(0xffffff, 0.85), 0.14);
  c.Ink(sea, 0.5);
  // Goes last so that the bands and glints do not break the plain colour that has to meet the deep
  // water below.
  Foot(c, DeepColour(p), bottom, 0.3);
}

// Draws a slab of w by h around the origin, with a pattern chosen by the level's theme. A style of
// 1 or 2 swaps only the body colour; the pattern stays, and its seams follow because they use the
// body's dark tone.
void DrawFloor(canvas& c, const palette& p, double w, double h, int style) {
  c.LineFor(3);
  // Half a line width is taken off all round, so an outline centred on the slab's edge still fits
  // inside the sprite.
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
        for (double x = -w / 2; x < w / 2; x += 3)
          c.Stroke([&] { c.Poly({{x, -h / 2}, {x, h / 2}}, false); }, seam, c.line * 0.5);
        c.Fill([&] { c.Rect(-w / 2, h / 2 - 0.45, w, 0.3); }, p.groundAccent);
        // This clip sits inside the slab's clip and narrows it, so the slanted stripes stay within
        // the band and the rounded corners at once.
        c.Clipped([&] { c.Rect(-w / 2, h / 2 - 0.45, w, 0.3); },
                  [&] {
                    for (double x = -w / 2; x < w / 2; x += 0.6)
                      c.Fill(
                          [&] {
                            c.Poly({{x, h / 2 - 0.45},
                                    {x + 0.3, h / 2 - 0.45},
                                    {x + 0.6, h / 2 - 0.15},
                                    {x + 0.3, h / 2 - 0.15}});
                          },
                          Hex(0x1d1d24));
                  });
        for (double x = -w / 2 + 0.5; x < w / 2; x += 1.5)
          c.Fill([&] { c.Circle({x, -h / 2 + 0.35}, 0.08); }, Alpha(body.light, 0.9));
        break;
      case theme::dock:
      case theme::road:
        for (double x = -w / 2; x < w / 2; x += 4)
          c.Stroke([&] { c.Poly({{x, -h / 2}, {x + 0.3, h / 2}}, false); }, seam, c.line * 0.5);
        c.Fill([&] { c.Rect(-w / 2, h / 2 - 0.5, w, 0.2); }, p.groundAccent);
        break;
      case theme::dojo:
      case theme::warehouse:
      case theme::sea:
        for (double y = -h / 2 + 0.75; y < h / 2; y += 0.75)
          c.Stroke([&] { c.Poly({{-w / 2, y}, {w / 2, y}}, false); }, seam, c.line * 0.5);
        // Four rows of 0.75 fill a slab 3 high exactly; on a platform 1.5 high the upper two fall
        // outside the clip. Odd rows start 1.5 further on, so the joints are staggered like laid
        // boards.
        for (int row = 0; row < 4; ++row)
          for (double x = -w / 2 + (row % 2 ? 1.5 : 0); x < w / 2; x += 3)
            c.Stroke(
                [&] {
                  c.Poly({{x, -h / 2 + row * 0.75}, {x, -h / 2 + (row + 1) * 0.75}}, false);
                },
                seam, c.line * 0.45);
        break;
      case theme::bonus:
        for (double x = -w / 2; x < w / 2; x += 1.5)
          for (double y = -h / 2; y < h / 2; y += 1.5)
            c.Stroke([&] { c.Rect(x + 0.1, y + 0.1, 1.3, 1.3); }, Alpha(Lighter(body.base, 0.4), 0.7), c.line * 0.4);
        break;
    }
  });
  // The outline comes after the clipped pattern, whose seams run right to the edge and would
  // otherwise cut into it.
  c.Ink(slab);
}

// One flat colour, 48 × 1 and a few pixels wide like the skies; the scenes stretch it.
void Flat(catalogue& cat, const std::string& path, rgba colour) {
  // The colour is captured by value, so the callback does not depend on the caller's temporary.
  // The fill goes one unit past the picture on all sides, which leaves no half-covered edge
  // pixels.
  cat.Sprite(path, {W, 1, 0.5, 0.5, 48, 4}, [colour](canvas& c, int) {
    c.Fill([&] { c.Rect(c.Left() - 1, c.Bottom() - 1, c.Width() + 2, c.Height() + 2); }, colour);
  });
}

// Registers everything for each level, then the tutorial's floors and the freight yard's
// containers. Which sprites a level gets depends on its palette: roads on vehicles, water on the
// sea theme, and doors and barriers on further conditions below.
void AddScenery(catalogue& cat) {
  cat.Family("scenery");
  for (const palette& pal : Levels()) {
    // The callbacks keep this pointer and not a copy of the palette, so the palettes from Levels()
    // have to stay in place for as long as a callback may run.
    const palette* p = &pal;
    std::string base = "levels/" + pal.scene + "/";
    cat.Sprite(base + "background/sky", {32, 20, 0.5, 0, 48, 4}, [p](canvas& c, int) { DrawSky(c, *p, 32, 20); });
    // The sky goes on above its picture in its top colour; each layer's ground below it.
    Flat(cat, base + "background/sky-above", pal.skyTop);
    // Names are matched to layers by casting the index, so they must stand in the order of the
    // enum's values.
    const char* names[] = {"far", "mid", "near"};
    for (int k = 0; k < 3; ++k) Flat(cat, base + "background/" + names[k] + "-foot", FootColour(pal, layer(k)));
    if (pal.vehicles) Flat(cat, base + "road/under", UnderRoadColour(pal));
    if (pal.look == theme::sea) Flat(cat, base + "water/deep", DeepColour(pal));
    for (int k = 0; k < 3; ++k) {
      layer l = layer(k);
      // The far layer is faded and soft anyway: a lower density keeps its taller skyline cheap.
      double ppu = l == layer::far ? 32 : 48;
      cat.Sprite(base + "background/" + names[k], {W, HL, 0.5, 0, ppu, 0, true},
                 [p, l](canvas& c, int) { DrawLayer(c, *p, l); });
      if (pal.vehicles)
        cat.Sprite(base + "background/" + names[k] + "-road", {W, 4, 0.5, 0.5, 48},
                   [p, l](canvas& c, int) { DrawLayerRoad(c, *p, l); });
    }
    if (pal.vehicles) cat.Sprite(base + "road/road", {W, 4, 0.5, 0.5, 48}, [p](canvas& c, int) { DrawRoad(c, *p); });
    if (pal.look == theme::sea)
      cat.Sprite(base + "water/water", {W, 6, 0.5, 0.5, 48}, [p](canvas& c, int) { DrawWater(c, *p, 3, -3); });
    // The size passed to DrawFloor repeats the sprite's own size. The two have to agree, or the
    // slab is cut off or leaves an empty margin.
    cat.Sprite(base + "borders/floor", {12, 3, 0.5, 0.5, 64}, [p](canvas& c, int) { DrawFloor(c, *p, 12, 3, 0); });
    cat.Sprite(base + "borders/platform", {6, 1.5, 0.5, 0.5, 64}, [p](canvas& c, int) { DrawFloor(c, *p, 6, 1.5, 0); });
    cat.Sprite(base + "borders/wall", {3, 12, 0.5, 0.5, 64}, [p](canvas& c, int) {
      c.Save();
      // A wall is the 12 by 3 floor turned a quarter, which fills the 3 by 12 sprite; that is why
      // the floor's measurements are passed and not the wall's.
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
          // The slats go in first, so the warning band painted next covers the lowest one at 0.5.
          for (double y = 0.5; y < 6; y += 0.55)
            c.Stroke([&] { c.Poly({{-1.5, y}, {1.5, y}}, false); }, Alpha(Darker(p->metal, 0.35), 0.9), 0.06);
          c.Fill([&] { c.Rect(-1.5, 0.05, 3, 0.5); }, p->accent);
          c.Clipped([&] { c.Rect(-1.5, 0.05, 3, 0.5); },
                    [&] {
                      for (double x = -1.5; x < 1.5; x += 0.5)
                        c.Fill(
                            [&] {
                              c.Poly({{x, 0.05}, {x + 0.25, 0.05}, {x + 0.5, 0.55}, {x + 0.25, 0.55}});
                            },
                            Hex(0x1d1d24));
                    });
        });
        c.Ink(door);
      });
      cat.Sprite(base + "door/door-frame", {4.2, 7, 0.5, 0, 64}, [p](canvas& c, int) {
        c.LineFor(6);
        // Two nested outlines: the inner one is the doorway, 3 wide and up to 6.05, enough for the
        // door sprite of 3 by 6 to fit behind it.
        auto frame = [&] {
          c.RoundRect(-2.05, 0.05, 4.1, 6.9, 0.2);
          c.Rect(-1.5, 0.05, 3.0, 6.0);
        };
        // With even-odd the doorway is covered twice and stays open. The rule lasts until it is
        // changed, so it is set back right after the frame is drawn.
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
        c.Part(frame, Tone(Darker(p->metal, 0.2), 0.3, 0.3));
        cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
        // The lamp sits at 6.5, midway up the lintel between the doorway's top at 6.05 and the
        // frame's at 6.95.
        c.Part([&] { c.Circle({0, 6.5}, 0.22); }, Tone(0xff5a3a, 0.4, 0.2));
      });
    }
    if (pal.scene == "loading-dock" || pal.scene == "shipyard" || pal.scene == "warehouse")
      cat.Sprite(base + "borders/barrier", {1.2, 8, 0.5, 0.5, 64}, [p](canvas& c, int) {
        c.LineFor(3);
        auto post = [&] { c.RoundRect(-0.55, -3.95, 1.1, 7.9, 0.2); };
        c.Toon(post, Tone(p->accent, 0.35, 0.3));
        c.Clipped(post, [&] {
          // Each stripe is 0.6 tall and climbs 0.6 across the post. A step of 1.2 makes dark and
          // light equally wide, and the clip trims the ends at the rounded corners.
          for (double y = -4; y < 4; y += 1.2)
            c.Fill([&] { c.Poly({{-0.6, y}, {0.6, y + 0.6}, {0.6, y + 1.2}, {-0.6, y + 0.6}}); }, Hex(0x1d1d24));
        });
        c.Ink(post);
      });
  }
  const palette& tut = Palette("tutorial-level");
  cat.Sprite("levels/tutorial-level/borders/floor-platform", {12, 3, 0.5, 0.5, 64},
             [&tut](canvas& c, int) { DrawFloor(c, tut, 12, 3, 0); });
  cat.Sprite("levels/tutorial-level/borders/floor-platform-blue", {12, 3, 0.5, 0.5, 64},
             [&tut](canvas& c, int) { DrawFloor(c, tut, 12, 3, 1); });
  cat.Sprite("levels/tutorial-level/borders/floor-platform-red", {12, 3, 0.5, 0.5, 64},
             [&tut](canvas& c, int) { DrawFloor(c, tut, 12, 3, 2); });
  // Storage containers the freight yard stacks as platforms; the game picks one of the first three.
  const uint32_t containers[4] = {0xc8452c, 0x2a7fc0, 0x2ab0a4, 0xf2c318};
  for (int n = 0; n < 4; ++n)
    cat.Sprite("levels/freight-yard/borders/storage-container" + std::to_string(n), {12, 3, 0.5, 0.5, 64},
               [col = containers[n]](canvas& c, int) {
                 c.LineFor(3);
                 double e = c.line * 0.5;
                 auto box = [&] { c.RoundRect(-6 + e, -1.5 + e, 12 - 2 * e, 3 - 2 * e, 0.1); };
                 tone t = Tone(col, 0.3, 0.35);
                 c.Toon(box, t);
                 c.Clipped(box, [&] {
                   for (double x = -5.6; x < 6; x += 0.5) c.Fill([&] { c.Rect(x, -1.5, 0.16, 3); }, Alpha(t.dark, 0.8));
                   // The top and bottom rails are painted over the ribs, which run the full
                   // height, so the ribs seem to end at them.
                   c.Fill([&] { c.Rect(-6, 1.15, 12, 0.35); }, t.dark);
                   c.Fill([&] { c.Rect(-6, -1.5, 12, 0.3); }, t.dark);
                   for (double x : {4.2, 4.9}) c.Part([&] { c.Rect(x, -1.1, 0.16, 2.1); }, Tone(0xc5ced8, 0.4, 0.3));
                 });
                 c.Ink(box);
                 // The corner blocks follow the outline so that they lie on top of it. With a size
                 // of 0.3, the starts at -5.7 and 5.4 place them evenly, each 0.3 from its end.
                 for (double x : {-5.7, 5.4})
                   for (double y : {-1.2, 0.9}) c.Part([&] { c.Rect(x, y, 0.3, 0.3); }, Tone(0x4a4f5c, 0.3, 0.3));
               });
}

}  // namespace bake
