// Interface pieces (panels, buttons, icons, bars), the splash picture, the title and the level
// pictures shown before each level.
#include <cmath>

#include "catalogue.hpp"
#include "kit.hpp"
#include "rng.hpp"
#include "scenery.hpp"
#include "shapes.hpp"
#include "text.hpp"

namespace bake {

namespace {

// Draws another catalogue picture into this one, its origin at `at`.
void Stamp(canvas& c, const std::string& path, int frame, pt at, double scale, bool mirror = false) {
  const asset_entry* e = Catalogue().Find(path);
  if (!e || !e->draw) return;
  double line = c.line;
  c.Save();
  c.Translate(at.x, at.y);
  c.Scale(mirror ? -scale : scale, scale);
  ++c.stamping;
  e->draw(c, frame);
  --c.stamping;
  c.Restore();
  c.line = line;
}

// The ink stroke goes down first and the toned letters cover the part of it that falls inside
// them, so only the outer part remains as an outline. The shading widths follow `outline`, so
// lettering of another size keeps its look if both are scaled together.
void Lettering(canvas& c, const std::string& text, double x, double y, double size, const tone& t, double outline) {
  auto path = [&] { TextPath(c, face::display, text, x, y, size, 0.5); };
  c.Stroke(path, kInk, outline);
  c.Toon(path, t, outline * 0.25, outline * 0.45);
}

void Panel(canvas& c, double w, double h, const tone& body, const tone& rim) {
  c.LineFor(std::min(w, h) * 0.8);
  double e = c.line * 0.6;
  auto outer = [&] { c.RoundRect(-w / 2 + e, -h / 2 + e, w - 2 * e, h - 2 * e, std::min(w, h) * 0.14); };
  double b = std::min(w, h) * 0.07;
  auto inner = [&] {
    c.RoundRect(-w / 2 + e + b, -h / 2 + e + b, w - 2 * (e + b), h - 2 * (e + b), std::min(w, h) * 0.1);
  };
  c.Toon(outer, rim, c.line, c.line * 1.5);
  c.Toon(inner, body, c.line * 0.7, c.line);
  c.Ink(inner, 0.5);
  c.Ink(outer);
}

void Button(canvas& c, double w, double h, const tone& t, double gloss = 0.35) {
  c.LineFor(h);
  double e = c.line * 0.6;
  auto base = [&] { c.RoundRect(-w / 2 + e, -h / 2 + e, w - 2 * e, h - 2 * e, h * 0.32); };
  auto face = [&] { c.RoundRect(-w / 2 + e, -h / 2 + e + h * 0.12, w - 2 * e, h - 2 * e - h * 0.12, h * 0.3); };
  c.Fill(base, t.dark);
  c.Toon(face, t, c.line * 0.9, c.line * 0.6);
  c.Clipped(face, [&] {
    c.Fill([&] { c.RoundRect(-w / 2 + h * 0.25, h * 0.08, w - h * 0.5, h * 0.26, h * 0.13); }, Hex(0xffffff, gloss));
  });
  c.Ink(face, 0.6);
  c.Ink(base);
}

// Interface icons, drawn in a unit box.
void Icon(canvas& c, const std::string& name) {
  c.LineFor(1);
  tone white = Tone(0xffffff, 0.1, 0.2), gold = Tone(0xffc62e, 0.4, 0.3);
  if (name == "play") {
    c.Part([&] { c.RoundPoly({{-0.28, -0.38}, {0.4, 0}, {-0.28, 0.38}}, 0.08); }, white);
  } else if (name == "pause") {
    for (double x : {-0.17, 0.17}) c.Part([&] { c.RoundRect(x - 0.1, -0.34, 0.2, 0.68, 0.06); }, white);
  } else if (name == "retry") {
    c.Stroke([&] { c.Arc({0, 0}, 0.28, 60, 390); }, kInk, 0.2);
    c.Stroke([&] { c.Arc({0, 0}, 0.28, 60, 390); }, Hex(0xffffff), 0.11);
    c.Part([&] { c.Poly({{0.06, 0.42}, {0.3, 0.2}, {0.02, 0.1}}); }, white);
  } else if (name == "home") {
    c.Part(
        [&] {
          c.RoundPoly({{-0.4, 0.02}, {0, 0.4}, {0.4, 0.02}, {0.28, 0.02}, {0.28, -0.36}, {-0.28, -0.36}, {-0.28, 0.02}},
                      0.05);
        },
        white);
    c.Part([&] { c.Rect(-0.08, -0.36, 0.16, 0.22); }, Tone(0x3a6fc8));
  } else if (name == "close") {
    for (double a : {45.0, -45.0}) {
      c.Save();
      c.Rotate(a);
      c.Part([&] { c.RoundRect(-0.38, -0.09, 0.76, 0.18, 0.06); }, white);
      c.Restore();
    }
  } else if (name == "store") {
    c.Part([&] { c.RoundPoly({{-0.38, 0.22}, {0.4, 0.22}, {0.3, -0.18}, {-0.28, -0.18}}, 0.05); }, white);
    c.Stroke([&] { c.Poly({{-0.38, 0.22}, {-0.42, 0.34}}, false); }, kInk, 0.1);
    for (double x : {-0.18, 0.2}) c.Part([&] { c.Circle({x, -0.3}, 0.08); }, white);
  } else if (name == "profile") {
    c.Part([&] { c.Circle({0, 0.15}, 0.18); }, white);
    c.Part([&] { c.RoundRect(-0.32, -0.4, 0.64, 0.38, 0.16); }, white);
  } else if (name == "credits") {
    StarShape(c, {0, 0}, 0.4, 0.17, 5, 90, white);
  } else if (name == "video") {
    c.Part([&] { c.RoundRect(-0.4, -0.25, 0.55, 0.5, 0.08); }, white);
    c.Part([&] { c.Poly({{0.18, 0}, {0.4, 0.2}, {0.4, -0.2}}); }, white);
  } else if (name == "coin") {
    auto d = [&] { c.Circle({0, 0}, 0.4); };
    c.Part(d, gold);
    c.Stroke([&] { c.Circle({0, 0}, 0.28); }, Hex(0xd99a18), 0.04);
    c.Fill([&] { TextPath(c, face::display, "$", 0, -0.18, 0.52, 0.5); }, Hex(0xd18a10));
    c.Gloss({-0.15, 0.18}, 0.08, 0.12, 20);
  } else if (name == "diamond") {
    Stamp(c, "objects/diamond/diamond0", 0, {0, 0}, 1);
  } else if (name == "life") {
    HeartShape(c, {0, -0.02}, 0.42, Tone(0xe8323c, 0.35, 0.3), true);
  } else if (name == "lock") {
    c.Stroke([&] { c.Arc({0, 0.05}, 0.2, 0, 180); }, kInk, 0.16);
    c.Stroke([&] { c.Arc({0, 0.05}, 0.2, 0, 180); }, Hex(0xc5ced8), 0.08);
    c.Part([&] { c.RoundRect(-0.3, -0.38, 0.6, 0.45, 0.08); }, gold);
  } else if (name == "check") {
    c.Stroke([&] { c.Poly({{-0.3, 0}, {-0.08, -0.25}, {0.34, 0.3}}, false); }, kInk, 0.24);
    c.Stroke([&] { c.Poly({{-0.3, 0}, {-0.08, -0.25}, {0.34, 0.3}}, false); }, Hex(0x6ee86a), 0.13);
  } else if (name == "arrow-left" || name == "arrow-right") {
    double s = name == "arrow-left" ? -1 : 1;
    c.Part(
        [&] {
          c.RoundPoly({{s * 0.38, 0},
                       {-s * 0.1, 0.36},
                       {-s * 0.1, 0.14},
                       {-s * 0.36, 0.14},
                       {-s * 0.36, -0.14},
                       {-s * 0.1, -0.14},
                       {-s * 0.1, -0.36}},
                      0.04);
        },
        white);
  } else if (name == "clock") {
    c.Part([&] { c.Circle({0, 0}, 0.38); }, white);
    c.Stroke([&] { c.Poly({{0, 0.25}, {0, 0}, {0.16, -0.1}}, false); }, kInk, 0.07);
  } else if (name == "powerups") {
    // One picture for every power-up: a bolt of energy with a spark beside it.
    c.Part(
        [&] {
          c.RoundPoly({{0.08, 0.44}, {-0.3, -0.04}, {-0.04, -0.04}, {-0.14, -0.44}, {0.3, 0.08}, {0.04, 0.08}}, 0.03);
        },
        Tone(0xffd23a, 0.45, 0.3));
    StarShape(c, {0.3, 0.3}, 0.14, 0.05, 4, 0, white);
  } else if (name == "goal-orphan") {
    // What the goal counter counts, drawn from the counted things themselves: their heads and
    // shoulders, in a round window, read at the counter's size.
    c.Clipped(
        [&] {
          c.Circle({0, 0}, 0.47);
        },
        [&] {
          Stamp(c, "characters/orphans/orphan2/yipee", 0, {0, -0.8}, 0.64);
        });
  } else if (name == "goal-thug") {
    c.Clipped(
        [&] {
          c.Circle({0, 0}, 0.47);
        },
        [&] {
          Stamp(c, "characters/thug/thug-indoor1/idle", 0, {0.12, -0.86}, 0.4);
        });
  } else if (name == "goal-diamond") {
    Stamp(c, "objects/diamond/diamond0", 0, {0, 0}, 0.85);
  } else if (name == "goal-checkpoint") {
    c.Stroke([&] { c.Poly({{-0.24, -0.42}, {-0.24, 0.42}}, false); }, kInk, 0.14);
    c.Stroke([&] { c.Poly({{-0.24, -0.42}, {-0.24, 0.42}}, false); }, Hex(0xd5dde6), 0.07);
    c.Part([&] { c.Poly({{-0.2, 0.4}, {0.38, 0.24}, {-0.2, 0.06}}); }, Tone(0x4ad86a, 0.35, 0.3));
  } else if (name == "gift") {
    c.Part([&] { c.RoundRect(-0.34, -0.38, 0.68, 0.5, 0.05); }, Tone(0xe8323c));
    c.Part([&] { c.RoundRect(-0.4, 0.1, 0.8, 0.18, 0.05); }, Tone(0xff5a5a));
    c.Part([&] { c.Rect(-0.07, -0.38, 0.14, 0.66); }, gold);
    c.Part(
        [&] {
          c.Ellipse({-0.14, 0.36}, 0.14, 0.08, 20);
          c.Ellipse({0.14, 0.36}, 0.14, 0.08, -20);
        },
        gold);
  }
}

// The picture of a level shown on the level splash: its backdrop, its machine and the cast.
void LevelPicture(canvas& c, const palette& p) {
  double s = c.Width() / 32;  // a 32 × 18 view of the level, origin at its bottom middle
  c.Save();
  c.Scale(s, s);
  c.Translate(0, -9);
  c.line = 0.1;
  c.Save();
  c.Scale(1, 1);
  {
    // Sky fills the view.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 18);
    cairo_pattern_add_color_stop_rgb(g, 0, p.skyBottom.r, p.skyBottom.g, p.skyBottom.b);
    cairo_pattern_add_color_stop_rgb(g, 0.45, p.horizon.r, p.horizon.g, p.horizon.b);
    cairo_pattern_add_color_stop_rgb(g, 1, p.skyTop.r, p.skyTop.g, p.skyTop.b);
    cairo_set_source(c.cr(), g);
    cairo_paint(c.cr());
    cairo_pattern_destroy(g);
  }
  c.Restore();
  auto layerAt = [&](layer l, double scale, double y, double x) {
    c.Save();
    c.Translate(x, y);
    c.Scale(scale, scale);
    DrawLayer(c, p, l);
    c.Restore();
    c.line = 0.1;
  };
  layerAt(layer::far, 0.6, 3.5, 0);
  layerAt(layer::mid, 0.8, 2.2, 3);
  layerAt(layer::near, 1.0, 1.2, -5);
  std::string L = "levels/" + p.scene + "/";
  auto crate = [&](int id, pt at) { Stamp(c, "crates/crate" + std::to_string(id), 0, at, 1); };
  // The splash enlarges the picture to cover the screen while it drifts (0.2 left and 0.4 down a
  // second), and its title card covers the top middle. Whatever the phone's shape (4:3 to 21:9),
  // x within ±9.5 and y from 3.3 to 14.5 stay in view the whole time, and the card may cover
  // y above 9.3 within x ±7.8: the hero and the orphan are drawn inside the first and below the
  // second, and the claw beside the card.
  pt hero, thug, orphan;
  if (p.vehicles) {
    // The machines sit low in the view so that the cast, on the crates, stays under the card.
    const bool sea = p.look == theme::sea;
    c.Save();
    c.Translate(0, sea ? -4.2 : -2.4);
    if (sea) {
      Stamp(c, L + "road/road", 0, {0, 1.2}, 1);
      Stamp(c, L + "vehicles/hull", 0, {4, 6.2}, 1);
      Stamp(c, L + "vehicles/bridge", 0, {-10, 6.2}, 1);
      for (int i = 0; i < 4; ++i) crate(i * 4 % 19, {-3.0 + i * 3, 7.7});
      crate(7, {0, 10.7});
    } else {
      Stamp(c, L + "road/road", 0, {0, 0.6}, 1);
      bool train = p.look == theme::rail;
      std::string body = train ? "vehicles/locomotive" : "vehicles/cab";
      std::string bed = train ? "vehicles/wagon" : "vehicles/trailer";
      Stamp(c, L + bed, 0, {-4, 4.05}, 1);
      // Each machine's own rig: the driver sits behind its window, the wheels in its arches
      // (the cab's window is ahead of its middle, the locomotive's cab at its back end).
      const double bodyX = 10.5;
      pt seat = train ? pt{-3.4, 1.55} : pt{0.8, 1.45};
      Stamp(c, "characters/thug/thug-" + std::string(p.indoor ? "indoor" : "outdoor") + "2/driving/driving", 0,
            {bodyX + seat.x, 4.05 + seat.y}, 1);
      Stamp(c, L + body, 0, {bodyX, 4.05}, 1);
      for (double x : {-9.3, -7.8, -0.2, 1.3}) Stamp(c, L + "vehicles/wheel", 0, {x, 2.6}, 1);
      std::vector<double> wheels = train ? std::vector<double>{-5.0, -3.4, 3.4, 5.0} : std::vector<double>{-2.4, 2.6};
      for (double x : wheels) Stamp(c, L + "vehicles/wheel", 0, {bodyX + x, 2.6}, 1);
      for (int i = 0; i < 4; ++i) crate(3 + i * 4, {-9.5 + i * 3, 5.55});
      crate(12, {-6.5, 8.55});
      crate(18, {-3.5, 8.55});
    }
    c.Restore();
    c.line = 0.1;
    if (sea) {
      // On the crates of the deck, the thug on the deck in front of them.
      hero = {-3.6, 5.1};
      thug = {2.6, 2.0};
      orphan = {6.0, 5.0};
    } else {
      // On the rear crates, the thug at the trailer's front end, the orphan in front of the cab.
      hero = {-0.9, 4.75};
      thug = {3.4, 1.65};
      orphan = {6.6, 5.0};
    }
  } else {
    for (int i = -2; i <= 1; ++i)
      Stamp(c, L + (p.look == theme::dojo ? "borders/floor-platform" : "borders/floor"), 0, {i * 12.0 + 6, 1.5}, 1);
    hero = {-6.4, 4.4};
    thug = {-1.6, 3.0};
    orphan = {7.4, 6.2};
    if (p.look == theme::dojo) {
      Stamp(c, L + "borders/floor-platform-blue", 0, {9, 7}, 1);
      crate(2, {-2, 4.5});
      crate(18, {1, 4.5});
      thug = {11.5, 3.0};
      orphan = {4.4, 4.4};
    } else if (p.look == theme::bonus) {
      Stamp(c, L + "conveyor", 4, {-4, 3.7}, 1);
      Stamp(c, L + "hopper", 0, {9, 10.5}, 1);
      for (int i = 0; i < 3; ++i) crate(i * 2, {-8.0 + i * 3, 5.9});
      for (int i = 0; i < 9; ++i) Stamp(c, "objects/coin", i % 8, {-12 + i * 1.6, 8.5 + std::sin(i) * 0.8}, 1);
      Stamp(c, "objects/diamond/diamond0", 0, {3, 6.6}, 1.4);
      hero = {-6.6, 4.6};
      thug = {11.5, 3.0};
      orphan = {5.6, 4.2};
    } else if (p.scene == "loading-dock" || p.scene == "shipyard" || p.scene == "warehouse") {
      Stamp(c, L + "forklift/forklift-body", 0, {-8, 3.0}, 1);
      Stamp(c, "objects/forklift/lift-top", 0, {-4.45, 3.2}, 1);
      Stamp(c, "objects/forklift/lift-front", 0, {-4.35, 3.0}, 1);
      Stamp(c, "characters/thug/thug-indoor1/driving/driving", 0, {-8.5, 5.0}, 0.9);
      Stamp(c, "objects/forklift/wheel-front", 0, {-6.0, 4.0}, 1);
      Stamp(c, "objects/forklift/wheel-back", 0, {-10.0, 3.83}, 1);
      crate(8, {-2.55, 5.12});
      crate(14, {-2.55, 8.12});
      for (int i = 0; i < 2; ++i) crate(i * 5 + 1, {4.0 + i * 3, 4.5});
      crate(16, {5.5, 7.5});
      // The forklift's own driver is the thug; the hero leaps between the forks and the crates.
      hero = {0.8, 4.3};
      thug = {11.5, 3.0};
      orphan = {8.6, 6.2};
    } else {
      // The claw hangs left of the title card, holding its crate.
      Stamp(c, L + "claw/claw0", 0, {-12, 13.5}, 1);
      crate(9, {-12, 13.5});
      for (int i = 0; i < 3; ++i) crate(i * 6 + 2, {1.5 + i * 3, 4.5});
      crate(13, {4.5, 7.5});
    }
  }
  // The cast: the hero leaping in, a thug and an orphan.
  Stamp(c, "characters/player/keffo-the-ninja/idle-slash-across", 0, hero, 1.15);
  Stamp(c, std::string("characters/thug/thug-") + (p.indoor ? "indoor" : "outdoor") + "1/idle", 2, thug, 1.1, true);
  Stamp(c, "characters/orphans/orphan2/yipee-air", 3, orphan, 1.1);
  // Soft vignette pulls the eye to the middle.
  cairo_pattern_t* v = cairo_pattern_create_radial(0, 9, 6, 0, 9, 20);
  cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(v, 1, 0.05, 0.02, 0.1, 0.45);
  cairo_set_source(c.cr(), v);
  cairo_paint(c.cr());
  cairo_pattern_destroy(v);
  c.Restore();
}

void Title(canvas& c) {
  c.LineFor(4);
  double size = 3.0;
  tone t = Tone(0xffcf3a, 0.45, 0.35);
  // A slash streak behind the name.
  c.Fill(
      [&] {
        c.Smooth({{-5.8, -1.1}, {0, 0.2}, {5.9, 1.4}, {5.6, 1.0}, {0, -0.3}, {-5.6, -1.3}}, true, 0.5);
      },
      Hex(0xe42a30));
  Lettering(c, "ZANTELO", 0, -CapHeight(face::display) * size / 2, size, t, 0.42);
  c.Clipped([&] { TextPath(c, face::display, "ZANTELO", 0, -CapHeight(face::display) * size / 2, size, 0.5); },
            [&] { c.Fill([&] { c.Rect(-7, 0.15, 14, 0.35); }, Hex(0xffffff, 0.35)); });
  StarShape(c, {5.3, 1.2}, 0.55, 0.2, 4, 10, Tone(0xd5dde6, 0.4, 0.3));
}

void Splash(canvas& c) {
  double w = c.Width(), h = c.Height();
  c.VerticalGradient({{0, Hex(0x1a1030)}, {0.6, Hex(0x3a1d5a)}, {1, Hex(0x120a22)}});
  // A big setting sun and the hero's silhouette on a rooftop.
  c.Fill([&] { c.Circle({w * 0.18, h * 0.02}, h * 0.32); }, Hex(0xff6a3a, 0.9));
  c.Fill([&] { c.Circle({w * 0.18, h * 0.02}, h * 0.25); }, Hex(0xffb04a, 0.9));
  // A skyline of outlined buildings standing shoulder to shoulder, so no sun shows between them.
  c.LineFor(4);
  rng r(4242);
  const double street = -h * 0.2;
  double roofAt = 0;
  for (double x = -w / 2 - 0.2; x < w / 2;) {
    double bw = r.Range(2.2, 3.4), bh = r.Range(1.2, 3.4);
    if (x < -w * 0.32 && x + bw > -w * 0.32) bh = 3.6, roofAt = x + bw / 2;  // the hero's roof
    // Buildings run down to the bottom of the picture, their lower floors lost in the dusk.
    auto body = [&] { c.Rect(x, -h / 2 - 0.2, bw, street + bh + h / 2 + 0.2); };
    c.Toon(body, Tone(0x24143c, 0.18, 0.25));
    c.Clipped(body, [&] {
      for (double wy = street + 0.4 - 0.7 * 6; wy < street + bh - 0.4; wy += 0.7)
        for (double wx = x + 0.35; wx < x + bw - 0.4; wx += 0.6)
          if (r.Chance(0.45))
            c.Fill([&] { c.Rect(wx, wy, 0.3, 0.38); }, Hex(r.Chance(0.5) ? 0xffd27a : 0xb08a5a, 0.85));
    });
    c.Ink(body, 0.6);
    x += bw;
  }
  // Dusk settles over the lower floors, darkest where the tagline sits.
  {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, street + 2.0, 0, -h / 2);
    cairo_pattern_add_color_stop_rgba(g, 0, 0x12 / 255.0, 0x0a / 255.0, 0x22 / 255.0, 0.0);
    cairo_pattern_add_color_stop_rgba(g, 0.38, 0x12 / 255.0, 0x0a / 255.0, 0x22 / 255.0, 0.86);
    cairo_pattern_add_color_stop_rgba(g, 1, 0x12 / 255.0, 0x0a / 255.0, 0x22 / 255.0, 0.93);
    cairo_set_source(c.cr(), g);
    c.Rect(-w / 2, -h / 2, w, street + 2.0 + h / 2);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
  }
  // The hero on the tallest roof, looking out over the city.
  Stamp(c, "characters/player/keffo-the-ninja/idle", 0, {roofAt + 0.4, street + 3.6}, 0.8);
  c.Save();
  c.Translate(0, -h * 0.04);
  Title(c);
  c.Restore();
  c.Fill([&] { TextPath(c, face::text, "a ninja, a city of crates, and a lot of orphans", 0, -h * 0.26, 0.55, 0.5); },
         Hex(0xd8c8f0));
}

}  // namespace

void AddInterface(catalogue& cat) {
  cat.Family("interface");
  const double u = 128;  // interface pieces are drawn at high density; their world size is nominal
  // 30 wide: a 20:9 screen at the splash camera's 13.5-unit view shows no bars beside it.
  cat.Sprite("splash/splash", {30.4, 13.5, 0.5, 0.5, 64}, [](canvas& c, int) { Splash(c); });
  cat.Sprite("ui/title", {13.4, 3.5, 0.5, 0.423, 96}, [](canvas& c, int) { Title(c); });
  cat.Sprite("ui/panel", {8, 6, 0.5, 0.5, 96},
             [](canvas& c, int) { Panel(c, 8, 6, Tone(0xfff4dc, 0.2, 0.15), Tone(0x3a6fc8, 0.35, 0.3)); });
  cat.Sprite("ui/panel-wide", {12, 5, 0.5, 0.5, 96},
             [](canvas& c, int) { Panel(c, 12, 5, Tone(0xfff4dc, 0.2, 0.15), Tone(0x3a6fc8, 0.35, 0.3)); });
  cat.Sprite("ui/panel-small", {4, 4, 0.5, 0.5, 96},
             [](canvas& c, int) { Panel(c, 4, 4, Tone(0xfff4dc, 0.2, 0.15), Tone(0xe8822c, 0.35, 0.3)); });
  cat.Sprite("ui/panel-dark", {8, 6, 0.5, 0.5, 96}, [](canvas& c, int) {
    Panel(c, 8, 6, {Hex(0x1c1830, 0.88), Hex(0x2c2848, 0.88), Hex(0x121020, 0.88)}, Tone(0x5a4a8a, 0.35, 0.3));
  });
  cat.Sprite("ui/task-panel", {10, 1.6, 0.5, 0.5, u}, [](canvas& c, int) {
    Panel(c, 10, 1.6, {Hex(0x1c1830, 0.8), Hex(0x2c2848, 0.8), Hex(0x121020, 0.8)}, Tone(0xffc62e, 0.35, 0.3));
  });
  for (const char* name : {"goal-panel", "cash-panel", "time-panel"})
    cat.Sprite(std::string("ui/") + name, {3.6, 1.2, 0.5, 0.5, u}, [](canvas& c, int) {
      Panel(c, 3.6, 1.2, {Hex(0x1c1830, 0.75), Hex(0x2c2848, 0.75), Hex(0x121020, 0.75)}, Tone(0xfff4dc, 0.2, 0.3));
    });
  // Green, blue and red buttons carry white labels (Play, Tutorial, Erase Save, Next Level, Buy
  // More): deep colours with a faint gloss keep them at 4.5:1 and better; yellow carries dark ones.
  struct button_look {
    std::string name;
    uint32_t col;
    double light, gloss;
  };
  const std::vector<button_look> buttons = {{"green", 0x1a6e2e, 0.15, 0.1},
                                            {"blue", 0x2458b0, 0.15, 0.12},
                                            {"red", 0xb42a24, 0.15, 0.12},
                                            {"yellow", 0xffc62e, 0.35, 0.35},
                                            {"purple", 0x9a5ae8, 0.35, 0.35}};
  for (const button_look& b : buttons) {
    cat.Sprite("ui/button-" + b.name, {4.4, 1.6, 0.5, 0.5, u},
               [b](canvas& c, int) { Button(c, 4.4, 1.6, Tone(b.col, b.light, 0.3), b.gloss); });
    cat.Sprite("ui/button-round-" + b.name, {1.6, 1.6, 0.5, 0.5, u},
               [b](canvas& c, int) { Button(c, 1.6, 1.6, Tone(b.col, b.light, 0.3), b.gloss); });
  }
  for (const char* name :
       {"play",  "pause", "retry",    "home",        "close",     "store",        "profile",        "credits",
        "video", "coin",  "diamond",  "life",        "lock",      "check",        "arrow-left",     "arrow-right",
        "clock", "gift",  "powerups", "goal-orphan", "goal-thug", "goal-diamond", "goal-checkpoint"})
    cat.Sprite(std::string("ui/icons/") + name, {1, 1, 0.5, 0.5, u},
               [n = std::string(name)](canvas& c, int) { Icon(c, n); });
  // Tinted by the game, so drawn white.
  cat.Sprite("ui/health-bar", {4, 0.4, 0, 0.5, u}, [](canvas& c, int) {
    c.Fill([&] { c.RoundRect(0, -0.2, 4, 0.4, 0.2); }, Hex(0xffffff));
    c.Fill([&] { c.RoundRect(0.1, 0.02, 3.8, 0.1, 0.05); }, Hex(0xffffff, 0.6));
  });
  cat.Sprite("ui/health-border", {4.3, 0.7, 0, 0.5, u}, [](canvas& c, int) {
    c.LineFor(0.7);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.Part(
        [&] {
          c.RoundRect(0.03, -0.32, 4.24, 0.64, 0.32);
          c.RoundRect(0.15, -0.2, 4.0, 0.4, 0.2);
        },
        Tone(0x3a3550, 0.3, 0.3));
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
  });
  cat.Sprite("ui/page-indicator", {0.5, 0.5, 0.5, 0.5, u}, [](canvas& c, int) {
    c.LineFor(0.5);
    c.Part([&] { c.Circle({0, 0}, 0.2); }, Tone(0xffffff, 0, 0.15));
  });
  cat.Sprite("ui/reward-tile", {2.2, 2.6, 0.5, 0.5, u},
             [](canvas& c, int) { Panel(c, 2.2, 2.6, Tone(0xffffff, 0, 0.1), Tone(0xdedede, 0.2, 0.2)); });
  cat.Sprite("ui/count-badge", {0.7, 0.7, 0.5, 0.5, u}, [](canvas& c, int) {
    c.LineFor(0.7);
    // Deep enough for its white count to read.
    c.Part([&] { c.Circle({0, 0}, 0.3); }, Tone(0xb42a24, 0.15, 0.3));
  });
  cat.Sprite("ui/powerup-slot", {1.5, 1.5, 0.5, 0.5, u}, [](canvas& c, int) {
    c.LineFor(1.5);
    c.Part([&] { c.RoundRect(-0.7, -0.7, 1.4, 1.4, 0.3); },
           {Hex(0x1c1830, 0.6), Hex(0x3c3858, 0.6), Hex(0x121020, 0.6)});
  });
  // A dark plate for white words over bright backdrops ("Touch to Start"): 4.5:1 and better.
  cat.Sprite("ui/text-plate", {8, 1.6, 0.5, 0.5, u},
             [](canvas& c, int) { c.Fill([&] { c.RoundRect(-3.98, -0.78, 7.96, 1.56, 0.7); }, Hex(0x141024, 0.72)); });
  cat.Sprite("ui/white", {1, 1, 0.5, 0.5, 8},
             [](canvas& c, int) { c.Fill([&] { c.Rect(-1, -1, 2, 2); }, Hex(0xffffff)); });
  for (const palette& pal : Levels()) {
    const palette* p = &pal;
    cat.Sprite("splash/levels/" + pal.scene, {12, 6.75, 0.5, 0.5, 64}, [p](canvas& c, int) { LevelPicture(c, *p); });
    cat.Sprite("splash/levelsHD/" + pal.scene, {24, 13.5, 0.5, 0.5, 64}, [p](canvas& c, int) { LevelPicture(c, *p); });
  }
}

}  // namespace bake
