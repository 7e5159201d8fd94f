// Pick-ups, bombs, spitters, stars, hearts, power-up icons and the floating word badges.
#include <cctype>
#include <cmath>

#include "catalogue.hpp"
#include "kit.hpp"
#include "rng.hpp"
#include "shapes.hpp"
#include "text.hpp"

namespace bake {

namespace {

const tone kGold = Tone(0xffc62e, 0.4, 0.3);
// Shared by the health pick-up, the red heart, the hearts in the power-up icons, the magnet and
// the sword's grip, so a change here recolours all of them.
const tone kRed = Tone(0xe8323c, 0.35, 0.3);

void Bomb(canvas& c, bool lit) {
  // Must come before anything that reads c.line: the stroke and shading widths below are multiples
  // of it.
  c.LineFor(1.6);
  pt o{0, -0.08};
  auto ball = [&] { c.Circle(o, 0.62); };
  c.Toon(ball, lit ? Tone(0x5a2430, 0.35, 0.3) : Tone(0x2e3142, 0.35, 0.35), c.line * 1.2, c.line * 2.5);
  if (lit) c.Fill(ball, Hex(0xff3030, 0.35));
  c.Gloss(o + pt{-0.24, 0.26}, 0.17, 0.1, 40, lit ? 0.9 : 0.6);
  c.Ink(ball);
  // The cap the fuse comes out of.
  c.Part([&] { c.RoundRect(-0.2, 0.44, 0.4, 0.24, 0.05); }, Tone(0x8d96a3, 0.4, 0.3));
  // The cord starts at 0.66, just inside the cap's top edge at 0.68, so no gap shows between them.
  c.Stroke([&] { c.Smooth({{0, 0.66}, {0.08, 0.78}, {0.2, 0.8}}, false); }, Hex(0xc8a46a), c.line * 1.2);
  if (lit) {
    StarShape(c, {0.24, 0.8}, 0.2, 0.08, 8, 10, Tone(0xfff09a, 0.3, 0.2));
    // A translucent glow laid over the spark. It reaches up to 0.8 + 0.28 = 1.08, the highest
    // point of the drawing, which the picture size given in AddObjects has to leave room for.
    c.Fill([&] { c.Circle({0.24, 0.8}, 0.28); }, Hex(0xffd24a, 0.3));
  }
}

void Coin(canvas& c, int i, int n) {
  c.LineFor(1);
  // The turn is faked by squeezing the face to |cos a| of its width. With n = 8, frame 1 gives
  // 0.71 and frame 2, edge-on, would give 0, so the floor of 0.12 keeps a thin sliver. Taking the
  // absolute value means the back looks like the front and the sign is never mirrored.
  double a = 2 * M_PI * i / n, w = std::cos(a), sx = std::max(0.12, std::fabs(w));
  pt o{0, 0};
  double r = 0.42;
  // The rim shows as the coin turns edge-on.
  double rim = 0.09 * std::sin(a);
  // Skipped when the coin is face-on. At frame 4 of 8 the sine of pi comes out as a tiny non-zero
  // number, hence the comparison with 0.01 and not with 0. The rim is drawn before the face, so
  // just the part pushed out sideways stays visible.
  if (std::fabs(rim) > 0.01) c.Part([&] { c.Ellipse(o + pt{rim, 0}, r * sx, r); }, Tone(0xc98a14, 0.3, 0.3));
  auto face = [&] { c.Ellipse(o, r * sx, r); };
  c.Toon(face, kGold, c.line * 0.8, c.line * 1.5);
  c.Stroke([&] { c.Ellipse(o, r * sx * 0.72, r * 0.72); }, Hex(0xd99a18), c.line * 0.6);
  // Near edge-on the sign would be an unreadable smear, so frames 2 and 6 of 8 leave it out.
  if (sx > 0.4) {
    c.Save();
    c.Scale(sx, 1);
    // The local lambda called face does not hide the face in face::display, because a name in
    // front of :: is looked up among namespaces, types and templates only.
    c.Fill([&] { TextPath(c, face::display, "$", 0, -0.19, 0.56, 0.5); }, Hex(0xd18a10));
    c.Restore();
  }
  c.Gloss(o + pt{-0.16 * sx, 0.2}, 0.07 * sx + 0.02, 0.1, 20, 0.8);
  c.Ink(face);
}

// Built as flat facets over one outline: the lower triangle, the top table, then the bright middle
// facet over the lower triangle. The facets and the seam lines repeat the same corner points, so
// moving a corner means changing it in each list. The outline is inked after the facets because
// they run right up to it, and the glint goes last to lie across the edge.
void Diamond(canvas& c) {
  c.LineFor(1);
  std::vector<pt> outline = {{-0.42, 0.16}, {-0.22, 0.38}, {0.22, 0.38}, {0.42, 0.16}, {0, -0.42}};
  c.Toon([&] { c.Poly(outline); }, Tone(0x39c6f4, 0.45, 0.35));
  c.Fill([&] { c.Poly({{-0.42, 0.16}, {0.42, 0.16}, {0, -0.42}}); }, Hex(0x1e96d6, 0.8));
  c.Fill([&] { c.Poly({{-0.22, 0.38}, {0.22, 0.38}, {0.12, 0.16}, {-0.12, 0.16}}); }, Hex(0xb8f2ff));
  c.Fill([&] { c.Poly({{-0.12, 0.16}, {0.12, 0.16}, {0, -0.42}}); }, Hex(0x7fdcff));
  for (auto& seg : std::vector<std::vector<pt>>{{{-0.42, 0.16}, {0.42, 0.16}},
                                                {{-0.12, 0.16}, {0, -0.42}, {0.12, 0.16}},
                                                {{-0.22, 0.38}, {-0.12, 0.16}},
                                                {{0.22, 0.38}, {0.12, 0.16}}})
    c.Stroke([&] { c.Poly(seg, false); }, Alpha(Hex(0x0f5a8c), 0.8), c.line * 0.4);
  c.Ink([&] { c.Poly(outline); });
  StarShape(c, {0.3, 0.36}, 0.14, 0.04, 4, 0, Tone(0xffffff, 0, 0), false);
}

void Health(canvas& c, int i, int n) {
  c.LineFor(1);
  // One sine period over n frames, so the pulse loops without a jump. For n = 6 the scales are 1,
  // 1.06, 1.06, 1, 0.94, 0.94. The cross is drawn under the same scale and beats with the heart.
  double s = 1 + 0.07 * std::sin(2 * M_PI * i / n);
  c.Save();
  c.Scale(s, s);
  HeartShape(c, {0, -0.02}, 0.46, kRed, true);
  c.Part(
      [&] {
        c.Poly({{-0.06, 0.12},
                {0.06, 0.12},
                {0.06, 0.02},
                {0.16, 0.02},
                {0.16, -0.1},
                {0.06, -0.1},
                {0.06, -0.2},
                {-0.06, -0.2},
                {-0.06, -0.1},
                {-0.16, -0.1},
                {-0.16, 0.02},
                {-0.06, 0.02}});
      },
      Tone(0xffffff, 0.1, 0.15));
  c.Restore();
}

void NinjaStar(canvas& c, int i) {
  c.LineFor(0.9);
  // The star repeats every 90 degrees, and 4 frames of 22.5 degrees make exactly that, so the four
  // frames loop as a continuous spin. Another frame count needs another step.
  double rot = i * 22.5;
  std::vector<pt> p;
  for (int k = 0; k < 8; ++k) {
    double r = k % 2 ? 0.14 : 0.42;
    // Tips (even k) are turned 8 degrees ahead while the notches stay at 45, 135 and so on. A tip
    // at 8 is then 37 degrees from the notch on one side and 53 from the other, which gives the
    // blades their swept look. The highlight lines below add the same 8 to point at the tips.
    double a = rot + k * 45 + (k % 2 ? 0 : 8);
    p.push_back(Dir(a) * r);
  }
  c.Part([&] { c.Poly(p); }, Tone(0xb8c3d0, 0.45, 0.35));
  for (int k = 0; k < 4; ++k)
    c.Stroke([&] { c.Poly({{0, 0}, Dir(rot + k * 90 + 8) * 0.36}, false); }, Hex(0xffffff, 0.6), c.line * 0.4);
  c.Part([&] { c.Circle({0, 0}, 0.08); }, Tone(0x3a3f50));
}

void Spitter(canvas& c, int i) {
  c.LineFor(1.8);
  // Seeded by the frame number, so each frame has its own flicker and does not depend on what was
  // drawn before it.
  rng r(500 + i);
  // Flame from the nozzle first, so the body covers its root.
  double h = 0.55 + 0.15 * std::sin(i * 2.1);
  // From the outer flame to the core, each layer narrower and shorter than the one it covers. At h
  // = 0.6 the heights are 0.6, 0.45 and 0.3.
  for (int k = 0; k < 3; ++k) {
    double lean = r.Range(-0.08, 0.08);
    FlameShape(c, {lean * 0.5, 0.55}, 0.22 - k * 0.05, h * (1 - k * 0.25), lean,
               Hex(k == 0   ? 0xff5a1f
                   : k == 1 ? 0xff9b2a
                            : 0xfff07a));
  }
  // Canister.
  auto body = [&] { c.RoundRect(-0.45, -0.85, 0.9, 1.15, 0.22); };
  c.Part(body, Tone(0xd8342c, 0.35, 0.3));
  c.Clipped(body, [&] {
    // The band is wider than the canister (1 against 0.9) and relies on the clip to follow its
    // sides. The body is inked again afterwards, since these fills reach its edge.
    c.Fill([&] { c.Rect(-0.5, -0.45, 1, 0.3); }, Hex(0xf2c318));
    c.Clipped([&] { c.Rect(-0.5, -0.45, 1, 0.3); },
              [&] {
                for (int k = -3; k <= 3; ++k)
                  c.Fill(
                      [&] {
                        // Stripes are 0.12 wide at a pitch of 0.24, so dark and yellow are equal,
                        // and they lean 0.15 over the band's height of 0.3.
                        c.Poly({{k * 0.24, -0.45},
                                {k * 0.24 + 0.12, -0.45},
                                {k * 0.24 + 0.27, -0.15},
                                {k * 0.24 + 0.15, -0.15}});
                      },
                      Hex(0x1d1d24));
              });
  });
  c.Ink(body);
  c.Part([&] { c.RoundRect(-0.18, 0.25, 0.36, 0.35, 0.06); }, Tone(0x7d8796, 0.4, 0.3));
  c.Part([&] { c.RoundRect(-0.27, 0.5, 0.54, 0.12, 0.05); }, Tone(0x5a6270, 0.4, 0.3));
  c.Gloss({-0.25, 0.05}, 0.07, 0.18, 0, 0.5);
}

void OrphanStar(canvas& c) {
  c.LineFor(1.2);
  StarShape(c, {0, -0.03}, 0.56, 0.25, 5, 90, Tone(0xffd83a, 0.45, 0.3));
  c.Fill([&] { c.Circle({-0.13, 0.03}, 0.055); }, kInk);
  c.Fill([&] { c.Circle({0.13, 0.03}, 0.055); }, kInk);
  // From 200 to 340 degrees is the lower part of the circle, which makes a smile.
  c.Stroke([&] { c.Arc({0, -0.06}, 0.1, 200, 340); }, kInk, c.line * 0.5);
  c.Fill([&] { c.Circle({-0.24, -0.08}, 0.06); }, Hex(0xff8a5a, 0.6));
  c.Fill([&] { c.Circle({0.24, -0.08}, 0.06); }, Hex(0xff8a5a, 0.6));
}

void Skull(canvas& c) {
  c.LineFor(1.2);
  auto head = [&] {
    c.Smooth({{-0.42, 0.05},
              {-0.38, 0.42},
              {0, 0.55},
              {0.38, 0.42},
              {0.42, 0.05},
              {0.25, -0.15},
              {0.22, -0.4},
              {-0.22, -0.4},
              {-0.25, -0.15}});
  };
  c.Part(head, Tone(0xf2eee4, 0.3, 0.3));
  c.Fill([&] { c.Ellipse({-0.17, 0.08}, 0.12, 0.14); }, kInk);
  c.Fill([&] { c.Ellipse({0.17, 0.08}, 0.12, 0.14); }, kInk);
  c.Fill([&] { c.Poly({{0, -0.05}, {0.06, -0.16}, {-0.06, -0.16}}); }, kInk);
  for (int k = -1; k <= 1; ++k)
    c.Stroke([&] { c.Poly({{k * 0.09, -0.24}, {k * 0.09, -0.38}}, false); }, kInk, c.line * 0.5);
}

// The ribbon is sized from the measured word, 0.3 beyond it on either side. The word is centred by
// half the capital height, which suits the upper-case text AddObjects passes; letters with
// descenders would look too low.
void Badge(canvas& c, const std::string& word, rgba colour) {
  c.LineFor(1.3);
  double size = 0.82;
  double w = TextWidth(face::display, word, size);
  double cap = CapHeight(face::display) * size;
  auto ribbon = [&] { c.RoundRect(-w / 2 - 0.3, -0.5, w + 0.6, 1.0, 0.3); };
  c.Part(ribbon, Tone(Darker(colour, 0.45), 0.25, 0.3));
  auto text = [&] { TextPath(c, face::display, word, 0, -cap / 2, size, 0.5); };
  // Drawn before the coloured letters, which cover the inner half of this wide stroke and leave an
  // even dark border outside.
  c.Stroke(text, kInk, c.line * 2.2);
  c.Toon(text, Tone(colour, 0.5, 0.25), c.line * 0.5, c.line * 0.9);
  // Lightens the letters from 0.15 of the capital height above the middle up to their tops.
  c.Clipped(text, [&] { c.Fill([&] { c.Rect(-w, cap * 0.15, 2 * w, cap); }, Hex(0xffffff, 0.25)); });
}

// Picks the picture by name. The last branch takes any name not matched above, so a misspelt one
// silently gets the sword and flame of damage_increase.
void PowerupIcon(canvas& c, const std::string& name) {
  c.LineFor(1);
  auto disc = [&] { c.Circle({0, 0}, 0.46); };
  if (name == "healing_increase") {
    c.Part(disc, Tone(0x3cc46a, 0.4, 0.3));
    HeartShape(c, {0, -0.02}, 0.3, kRed, true);
    for (pt p : {pt{0.28, 0.28}, pt{-0.3, 0.2}}) StarShape(c, p, 0.1, 0.03, 4, 0, Tone(0xfffbd0, 0.2, 0.2), false);
    c.Part(
        [&] {
          c.Poly({{-0.04, 0.08},
                  {0.04, 0.08},
                  {0.04, 0.0},
                  {0.12, 0.0},
                  {0.12, -0.08},
                  {0.04, -0.08},
                  {0.04, -0.16},
                  {-0.04, -0.16},
                  {-0.04, -0.08},
                  {-0.12, -0.08},
                  {-0.12, 0.0},
                  {-0.04, 0.0}});
        },
        Tone(0xffffff, 0, 0.1));
  } else if (name == "loot_magnet") {
    c.Part(disc, Tone(0x3b8fe0, 0.4, 0.3));
    auto magnet = [&] {
      // The magnet is one closed path: the outer bend, up the right leg, down its inside, back
      // round the inner bend and up the left leg. The raw cairo calls continue the path that Arc
      // began, and cairo takes radians where Arc takes degrees.
      c.Arc({0, 0.02}, 0.27, 180, 360);
      cairo_line_to(c.cr(), 0.27, 0.3);
      cairo_line_to(c.cr(), 0.11, 0.3);
      cairo_line_to(c.cr(), 0.11, 0.02);
      // The negative direction runs from 0 down through -90 degrees to -180, so the inner bend
      // follows the outer one; cairo_arc would go over the top and close the gap between the legs.
      cairo_arc_negative(c.cr(), 0, 0.02, 0.11, 0, M_PI);
      cairo_line_to(c.cr(), -0.11, 0.3);
      cairo_line_to(c.cr(), -0.27, 0.3);
      cairo_close_path(c.cr());
    };
    c.Part(magnet, kRed);
    c.Part([&] { c.Rect(-0.27, 0.16, 0.16, 0.14); }, Tone(0xe8edf2));
    c.Part([&] { c.Rect(0.11, 0.16, 0.16, 0.14); }, Tone(0xe8edf2));
  } else if (name == "health_increase") {
    c.Part(disc, Tone(0xf08a2a, 0.4, 0.3));
    HeartShape(c, {-0.04, -0.04}, 0.32, kRed, true);
    c.Part(
        [&] {
          c.Poly({{0.24, 0.36}, {0.4, 0.14}, {0.3, 0.14}, {0.3, -0.06}, {0.18, -0.06}, {0.18, 0.14}, {0.08, 0.14}});
        },
        Tone(0xfff3a0, 0.3, 0.2));
  } else {
    c.Part(disc, Tone(0x8a4ae0, 0.4, 0.3));
    FlameShape(c, {0, -0.32}, 0.22, 0.62, 0.04, Hex(0xff7a2a));
    FlameShape(c, {0, -0.3}, 0.13, 0.4, 0.02, Hex(0xffe07a));
    c.Save();
    // The sword is drawn lying along x. Moving first and turning second puts its tip, 0.7 along,
    // at about (0.245, 0.245), inside the disc of radius 0.46.
    c.Translate(-0.25, -0.25);
    c.Rotate(45);
    c.Part(
        [&] {
          c.Poly({{0.1, -0.05}, {0.62, -0.04}, {0.7, 0.0}, {0.62, 0.04}, {0.1, 0.05}});
        },
        Tone(0xe8eef4, 0.4, 0.3));
    c.Part([&] { c.Ellipse({0.1, 0}, 0.03, 0.1); }, kGold);
    c.Part([&] { c.Capsule({-0.1, 0}, {0.08, 0}, 0.035, 0.035); }, kRed);
    c.Restore();
  }
}

}  // namespace

void AddObjects(catalogue& cat) {
  cat.Family("objects");
  cat.Frames("objects/bomb", 2, Padded({1.6, 1.8, 0.5, 0.45, 64}, 0.1), [](canvas& c, int i) { Bomb(c, i == 1); });
  // The pivot is at the left end, so stretching leaves that end in place; the cord fills the full
  // width, so no clear margin is stretched with it.
  cat.Sprite("objects/bomb-fuse", {0.12, 0.14, 0, 0.5, 64}, [](canvas& c, int) {
    // Scaled along x by the burning fuse: a plain cord, 0.12 units per second of fuse.
    c.Fill([&] { c.Rect(0, -0.05, 0.12, 0.1); }, Hex(0xc8a46a));
    c.Fill([&] { c.Rect(0, -0.05, 0.12, 0.025); }, Hex(0x8a6a3a));
  });
  // The count appears twice and both must agree, or the turn will not close; the same holds for
  // the health frames.
  cat.Frames("objects/coin", 8, {1, 1, 0.5, 0.5, 64}, [](canvas& c, int i) { Coin(c, i, 8); });
  cat.OneEntryList("objects/diamond/diamond0", {1, 1, 0.5, 0.5, 64}, [](canvas& c, int) { Diamond(c); });
  cat.Frames("objects/health", 6, {1.1, 1.1, 0.5, 0.5, 64}, [](canvas& c, int i) { Health(c, i, 6); });
  cat.Frames("objects/ninja-star", 4, {0.9, 0.9, 0.5, 0.5, 64}, [](canvas& c, int i) { NinjaStar(c, i); });
  cat.Frames("objects/spitter", 6, Padded({1.4, 2.2, 0.5, 0.4, 64}, 0.1), [](canvas& c, int i) { Spitter(c, i); });
  cat.OneEntryList("objects/star/star0", {1.3, 1.3, 0.5, 0.5, 64}, [](canvas& c, int) { OrphanStar(c); });
  cat.OneEntryList("objects/indicators/death", Padded({1.3, 1.3, 0.5, 0.5, 64}, 0.05),
                   [](canvas& c, int) { Skull(c); });
  const std::vector<std::pair<std::string, uint32_t>> badges = {{"critical", 0xff5a2a},
                                                                {"saved", 0x5ed85a},
                                                                {"tender", 0xff7fb8},
                                                                {"roadkill", 0xc27bff},
                                                                {"shipwrecked", 0x45b7ff}};
  for (auto& [word, colour] : badges) {
    std::string text = word;
    // The cast keeps a negative char from reaching toupper, for which that is undefined.
    for (auto& ch : text) ch = char(std::toupper(uint8_t(ch)));
    // Measured without the "!" that is added when drawing: of the 0.9, the ribbon's margins take
    // 0.6 and the rest is for that mark.
    double w = TextWidth(face::display, text, 0.82) + 0.9;
    cat.Sprite("objects/indicators/" + word, Padded({w, 1.3, 0.5, 0.5, 64}, 0.1),
               [text, colour = colour](canvas& c, int) { Badge(c, text + "!", Hex(colour)); });
  }
  cat.Family("interface");
  const sprite_shape icon{1, 1, 0.5, 0.5, 128};
  cat.Sprite("objects/heart/heart-red", icon, [](canvas& c, int) {
    c.LineFor(1);
    HeartShape(c, {0, -0.02}, 0.46, kRed, true);
  });
  cat.Sprite("objects/heart/heart-blue", icon, [](canvas& c, int) {
    c.LineFor(1);
    HeartShape(c, {0, -0.02}, 0.46, Tone(0x3a8ff0, 0.4, 0.3), true);
  });
  cat.Sprite("objects/heart/heart-empty", icon, [](canvas& c, int) {
    c.LineFor(1);
    // The three shades are given directly, each with an opacity of 0.55, so the background shows
    // through the empty heart.
    HeartShape(c, {0, -0.02}, 0.46, {Hex(0x4a4558, 0.55), Hex(0x6a6578, 0.55), Hex(0x2e2a3a, 0.55)}, false);
  });
  for (const char* name : {"healing_increase", "loot_magnet", "health_increase", "damage_increase"})
    cat.Sprite(std::string("objects/powerup-icons/") + name, icon,
               [n = std::string(name)](canvas& c, int) { PowerupIcon(c, n); });
}

}  // namespace bake
