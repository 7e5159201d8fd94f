// Crates: 19 pictures in four kinds (weak wood 0-5, strong wood 6-11, steel 12-17, glass 18),
// the opened and burning looks, and the same faces as raw textures for the debris pieces.
#include <cmath>

#include "catalogue.hpp"
#include "kit.hpp"
#include "rng.hpp"
#include "text.hpp"

namespace bake {

namespace {

// Painters work in crate units around the origin, so a full picture runs from -H to H on both
// axes, and Texture shifts by H to match.
constexpr double H = 1.5;  // half a crate

const tone kPaleWood = Tone(0xe9c98e, 0.35, 0.28);
const tone kPaleWoodGap = Tone(0x9b7446, 0.2, 0.3);
const tone kDarkWood = Tone(0xa35f2c, 0.3, 0.35);
const tone kDarkFrame = Tone(0x7a4220, 0.3, 0.35);
const tone kSteel = Tone(0x9aa6b4, 0.35, 0.3);
const tone kSteelBand = Tone(0x6d7b8c, 0.3, 0.35);
const tone kRivet = Tone(0xd5dde6, 0.5, 0.4);
const rgba kInterior = Hex(0x22161a);

// Inset so the outline stays inside the 3 × 3 picture.
double Edge(canvas& c) { return H - c.line * 0.5; }

// Draws streaks along the board's length, then perhaps a knot. Every random choice comes from the
// caller's generator, so adding or removing a draw here changes the grain of the boards painted
// after it.
void Grain(canvas& c, double x, double y, double w, double h, rng& r, rgba col, bool vertical) {
  int lines = 2 + r.Int(0, 2);
  for (int i = 0; i < lines; ++i) {
    // The jitter is smaller than half a slot, so streaks keep their order. With two lines, the
    // first lands at 0.15 to 0.35 of the board's width and the second at 0.65 to 0.85.
    double t = (i + 0.5 + r.Range(-0.2, 0.2)) / lines;
    std::vector<pt> p;
    for (int k = 0; k <= 6; ++k) {
      double u = k / 6.0;
      // The phase is drawn anew for each of the seven points, so this gives an uneven wander and
      // not a regular wave. The sine keeps it within 0.025 units of the streak's line.
      double wob = std::sin(u * 7 + r.Range(0, 6)) * 0.025;
      p.push_back(vertical ? pt{x + w * t + wob, y + h * u} : pt{x + w * u, y + h * t + wob});
    }
    c.Stroke([&] { c.Smooth(p, false); }, col, c.line * 0.35);
  }
  if (r.Chance(0.6)) {  // a knot
    // The knot's longer radius, 0.11, follows the grain. Its centre stays off the board's ends,
    // and Plank's clip cuts whatever crosses the edge.
    pt k = {x + w * r.Range(0.2, 0.8), y + h * r.Range(0.3, 0.7)};
    c.Stroke([&] { c.Ellipse(k, vertical ? 0.05 : 0.11, vertical ? 0.11 : 0.05); }, col, c.line * 0.4);
  }
}

// The highlight sits up and to the left. Its far edge reaches about 0.82 r from the centre (0.42 r
// of offset plus 0.4 r of radius), so it stays inside the head at any size.
void Nail(canvas& c, pt p, double r = 0.055) {
  c.Fill([&] { c.Circle(p, r); }, Hex(0x3b3035));
  c.Fill([&] { c.Circle(p + pt{-r * 0.3, r * 0.3}, r * 0.4); }, Hex(0xc9c2b8));
}

// The pale stroke goes down first and is wider than the ink, leaving 0.175 of a line width showing
// on both sides as a raw wood edge. In the other order it would hide the ink.
void Crack(canvas& c, std::vector<pt> p) {
  c.Stroke([&] { c.Poly(p, false); }, Alpha(Lighter(Hex(0xe9c98e), 0.6), 0.9), c.line * 0.9);
  c.Stroke([&] { c.Poly(p, false); }, kInk, c.line * 0.55);
}

// One path serves for the shading, the clip and the outline, so they line up exactly. The ink
// comes last to cover the cut ends of the grain.
void Plank(canvas& c, double x, double y, double w, double h, const tone& t, rng& r, bool vertical) {
  auto path = [&] { c.RoundRect(x, y, w, h, 0.04); };
  c.Toon(path, t, c.line * 0.6, c.line * 0.9);
  c.Clipped(path, [&] { Grain(c, x, y, w, h, r, Alpha(t.dark, 0.7), vertical); });
  c.Ink(path, 0.6);
}

// Weak wood: pale planks, thin frame, cracks and splinters.
void WeakWood(canvas& c, int variant) {
  // A fixed seed per variant makes the sprite and the debris texture of one crate number come out
  // with the same grain, although they are painted in separate calls.
  rng r(1000 + variant);
  double e = Edge(c);
  auto box = [&] { c.RoundRect(-e, -e, 2 * e, 2 * e, 0.08); };
  // This dark fill is what shows through the gaps between the planks, so it has to come before
  // them.
  c.Fill(box, kPaleWoodGap.dark);
  bool vertical = variant == 2;
  int planks = variant == 1 ? 3 : 4;
  double gap = 0.06, fr = 0.26;
  c.Clipped(box, [&] {
    for (int i = 0; i < planks; ++i) {
      // The planks and the gaps between them fill the space inside the frame exactly. If e were
      // 1.46, four planks would share 2.4 units less three gaps of 0.06, so 0.555 each, running
      // from -1.2 to 1.2.
      double s = (2 * (e - fr) - gap * (planks - 1)) / planks;
      double o = -e + fr + i * (s + gap);
      if (vertical) Plank(c, o, -e + fr, s, 2 * (e - fr), kPaleWood, r, true);
      else Plank(c, -e + fr, o, 2 * (e - fr), s, kPaleWood, r, false);
    }
    // Frame boards.
    Plank(c, -e, e - fr, 2 * e, fr, Tone(0xdcb77a, 0.35, 0.28), r, false);
    Plank(c, -e, -e, 2 * e, fr, Tone(0xdcb77a, 0.35, 0.28), r, false);
    // The side boards start above the bottom board and stop below the top one, so the four do not
    // overlap at the corners. Their slightly darker tone sets them apart.
    Plank(c, -e, -e + fr, fr, 2 * (e - fr), Tone(0xd6b074, 0.35, 0.28), r, true);
    Plank(c, e - fr, -e + fr, fr, 2 * (e - fr), Tone(0xd6b074, 0.35, 0.28), r, true);
  });
  // Cracks that say "this one breaks easily".
  switch (variant) {
    case 0: Crack(c, {{-0.9, 0.35}, {-0.5, 0.2}, {-0.2, 0.32}, {0.15, 0.1}, {0.45, 0.18}}); break;
    case 1:
      // A chunk knocked out of the middle plank.
      c.Part(
          [&] {
            c.Poly({{0.1, -0.38}, {0.55, -0.3}, {0.72, 0.05}, {0.4, 0.33}, {0.05, 0.2}, {0.2, -0.05}});
          },
          {kInterior, Hex(0x4a3330), kInterior});
      Crack(c, {{-0.95, 0.7}, {-0.6, 0.55}, {-0.35, 0.72}});
      break;
    case 2:
      Crack(c, {{-0.45, 0.95}, {-0.35, 0.5}, {-0.5, 0.15}, {-0.38, -0.2}});
      Crack(c, {{0.42, -0.95}, {0.5, -0.55}, {0.33, -0.3}});
      break;
    case 3: Crack(c, {{-0.95, -0.9}, {-0.5, -0.5}, {-0.45, -0.1}, {0.1, 0.25}, {0.35, 0.7}, {0.7, 0.85}}); break;
    case 4: {
      // A patch board nailed on askew over a split.
      Crack(c, {{-0.9, -0.15}, {-0.3, -0.05}, {0.2, -0.22}, {0.9, -0.1}});
      // The nails are placed inside the rotated frame, so they follow the patch when the angle
      // changes. Their y of -0.17 is the middle of a board that runs from -0.35 to 0.01.
      c.Save();
      c.Rotate(-12);
      Plank(c, -0.75, -0.35, 1.5, 0.36, Tone(0xf3dca8, 0.3, 0.25), r, false);
      Nail(c, {-0.62, -0.17});
      Nail(c, {0.62, -0.17});
      c.Restore();
      break;
    }
    // Crate passes 0 to 5, so this is variant 5.
    default: {
      // Stencilled arrow: this side up.
      auto arrow = [&] {
        c.Poly({{0, 0.75}, {0.38, 0.3}, {0.14, 0.3}, {0.14, -0.35}, {-0.14, -0.35}, {-0.14, 0.3}, {-0.38, 0.3}});
      };
      c.Fill(arrow, Alpha(Hex(0x8a5a2c), 0.65));
      Crack(c, {{0.95, -0.75}, {0.55, -0.55}, {0.4, -0.75}, {0.05, -0.6}});
      break;
    }
  }
  // Splintered corner on some.
  if (variant % 2 == 0)
    c.Part(
        [&] {
          // Variants 0, 2 and 4 get this bite out of the top right corner. It is painted after the
          // clip has ended, over the finished frame boards, and its three equal tones make it read
          // as a flat hole.
          c.Poly({{e, e}, {e - 0.42, e}, {e - 0.3, e - 0.1}, {e - 0.18, e - 0.06}, {e - 0.1, e - 0.3}, {e, e - 0.38}});
        },
        {kInterior, kInterior, kInterior});
  // An inset of 0.13 is half the frame's width of 0.26, which centres the nails where the boards
  // meet. Change the two together.
  for (double sx : {-1.0, 1.0})
    for (double sy : {-1.0, 1.0}) Nail(c, {sx * (e - 0.13), sy * (e - 0.13)});
  c.Ink(box);
}

// Strong wood: dark boards, a heavy frame, cross braces and iron corners.
void StrongWood(canvas& c, int variant) {
  // The seeds start at 2000 to keep them apart from the weak crates' seeds.
  rng r(2000 + variant);
  double e = Edge(c);
  auto box = [&] { c.RoundRect(-e, -e, 2 * e, 2 * e, 0.06); };
  c.Fill(box, kDarkWood.dark);
  double fr = 0.4;
  c.Clipped(box, [&] {
    int planks = 3;
    double gap = 0.05;
    double s = (2 * (e - fr) - gap * (planks - 1)) / planks;
    for (int i = 0; i < planks; ++i) Plank(c, -e + fr, -e + fr + i * (s + gap), 2 * (e - fr), s, kDarkWood, r, false);
    // Lays a board from a to b by moving the origin to a and turning the x axis towards b, so the
    // grain runs along the brace. From (-in, -in) to (in, in) that is 45 degrees. The square ends
    // stick out past the inner corner, and the frame boards drawn later hide them.
    auto brace = [&](pt a, pt b) {
      pt d = b - a;
      double ang = std::atan2(d.y, d.x) * 180 / M_PI, len = Len(d);
      c.Save();
      c.Translate(a.x, a.y);
      c.Rotate(ang);
      Plank(c, 0, -0.19, len, 0.38, kDarkFrame, r, false);
      c.Restore();
    };
    double in = e - fr;
    switch (variant) {
      case 0:
        brace({-in, -in}, {in, in});
        brace({-in, in}, {in, -in});
        break;
      case 1: brace({-in, -in}, {in, in}); break;
      case 2:
        Plank(c, -in, -0.19, 2 * in, 0.38, kDarkFrame, r, false);
        brace({-in, in}, {in, -in});
        break;
      // The braces are laid out as in case 0. The lot number painted after the boards is what
      // tells this crate apart.
      case 3: {
        brace({-in, -in}, {in, in});
        brace({-in, in}, {in, -in});
        break;
      }
      // Two rails a third of the way from the middle, with a shallow brace between them: it rises
      // a third of its run, about 18 degrees.
      case 4:
        Plank(c, -in, in / 3 - 0.19, 2 * in, 0.38, kDarkFrame, r, false);
        Plank(c, -in, -in / 3 - 0.19, 2 * in, 0.38, kDarkFrame, r, false);
        brace({-in, -in / 3}, {in, in / 3});
        break;
      default:
        Plank(c, -0.19, -in, 0.38, 2 * in, kDarkFrame, r, true);
        Plank(c, -in, -0.19, 2 * in, 0.38, kDarkFrame, r, false);
        break;
    }
    Plank(c, -e, e - fr, 2 * e, fr, kDarkFrame, r, false);
    Plank(c, -e, -e, 2 * e, fr, kDarkFrame, r, false);
    Plank(c, -e, -e + fr, fr, 2 * (e - fr), kDarkFrame, r, true);
    Plank(c, e - fr, -e + fr, fr, 2 * (e - fr), kDarkFrame, r, true);
  });
  if (variant == 3) {
    // A stencilled lot number on the brace crossing.
    c.Fill([&] { c.Circle({0, 0}, 0.34); }, Hex(0x5b3118));
    c.Fill([&] { TextPath(c, face::display, "7", 0, -0.17, 0.5, 0.5); }, Hex(0xe7b468));
  }
  // Iron corner brackets with bolts.
  const tone iron = Tone(0x4d4f5c, 0.35, 0.35);
  for (double sx : {-1.0, 1.0})
    for (double sy : {-1.0, 1.0}) {
      // k is the crate's corner, and the signs sx and sy turn the offsets inwards, so one outline
      // serves the four corners. The arms are 0.62 long and 0.2 wide, with the bolt near the
      // elbow.
      pt k = {sx * e, sy * e};
      auto bracket = [&] {
        c.Poly({k, k + pt{-sx * 0.62, 0}, k + pt{-sx * 0.62, -sy * 0.2}, k + pt{-sx * 0.2, -sy * 0.2},
                k + pt{-sx * 0.2, -sy * 0.62}, k + pt{0, -sy * 0.62}});
      };
      c.Part(bracket, iron);
      Nail(c, k + pt{-sx * 0.12, -sy * 0.12}, 0.06);
    }
  // The crossing of this variant's two boards has its corners at 0.19 from the middle, so nails at
  // 0.2 sit right on them.
  if (variant == 5) {
    for (double sx : {-1.0, 1.0}) Nail(c, {sx * 0.2, 0.2}, 0.06), Nail(c, {sx * 0.2, -0.2}, 0.06);
  }
  c.Ink(box);
}

// The shading widths come from the rivet's radius and not from c.line, so the smaller rivets keep
// the same proportions of light and shade.
void Rivet(canvas& c, pt p, double r = 0.075) {
  auto dot = [&] { c.Circle(p, r); };
  c.Toon(dot, kRivet, r * 0.45, r * 0.7);
  c.Ink(dot, 0.3);
}

// Steel: grey plates, bands and rivets.
void Steel(canvas& c, int variant) {
  double e = Edge(c);
  auto box = [&] { c.RoundRect(-e, -e, 2 * e, 2 * e, 0.12); };
  c.Toon(box, kSteel, c.line * 1.2, c.line * 2.2);
  c.Clipped(box, [&] {
    double fr = 0.28;
    auto plate = [&](double x, double y, double w, double h, const tone& t) {
      c.Part([&] { c.RoundRect(x, y, w, h, 0.05); }, t, c.line * 0.6, c.line * 1.0);
    };
    switch (variant) {
      case 0:  // two bands
        plate(-e, 0.38, 2 * e, 0.42, kSteelBand);
        plate(-e, -0.8, 2 * e, 0.42, kSteelBand);
        // The bands run from 0.38 to 0.8 above and below the middle, so 0.59 is their centre line.
        for (int i = -3; i <= 3; ++i) Rivet(c, {i * 0.38, 0.59}), Rivet(c, {i * 0.38, -0.59});
        break;
      case 1:  // ribs
        // Ribs 0.24 wide at a step of 0.48 leave gaps as wide as the ribs.
        for (int i = -2; i <= 2; ++i) plate(i * 0.48 - 0.12, -e + fr, 0.24, 2 * (e - fr), Tone(0xb1bcc8, 0.35, 0.3));
        break;
      case 2: {  // hazard band
        auto band = [&] { c.Rect(-e, -0.32, 2 * e, 0.64); };
        c.Fill(band, Hex(0xf2c318));
        c.Clipped(band, [&] {
          // The stripes are deliberately too many and too tall. They start well outside the crate
          // and reach 0.4 up and down against the band's 0.32, so the clip leaves no bare ends.
          // Each is 0.25 wide in a step of 0.5, giving equal yellow and black.
          for (int i = -6; i <= 6; ++i)
            c.Fill(
                [&] {
                  c.Poly({{i * 0.5, -0.4}, {i * 0.5 + 0.25, -0.4}, {i * 0.5 + 0.6, 0.4}, {i * 0.5 + 0.35, 0.4}});
                },
                Hex(0x1d1d24));
        });
        c.Ink(band, 0.7);
        break;
      }
      case 3: {  // hatch with a handle
        plate(-0.75, -0.75, 1.5, 1.5, Tone(0x8793a2, 0.3, 0.35));
        c.Part([&] { c.RoundRect(-0.42, -0.12, 0.84, 0.24, 0.12); }, Tone(0x3f4654, 0.3, 0.3));
        for (double sx : {-1.0, 1.0})
          for (double sy : {-1.0, 1.0}) Rivet(c, {sx * 0.6, sy * 0.6}, 0.06);
        break;
      }
      case 4:  // cross bands
        plate(-0.22, -e, 0.44, 2 * e, kSteelBand);
        plate(-e, -0.22, 2 * e, 0.44, kSteelBand);
        // The middle is skipped because both bands would put a rivet there. One larger rivet takes
        // its place.
        for (int i = -3; i <= 3; ++i)
          if (i) Rivet(c, {0, i * 0.38}), Rivet(c, {i * 0.38, 0});
        Rivet(c, {0, 0}, 0.1);
        break;
      default: {  // tread plate
        for (int i = -4; i <= 4; ++i)
          for (int j = -4; j <= 4; ++j) {
            // Odd rows shift by half a step to stagger the treads. For negative odd j the
            // remainder is -1, which still counts as true, so the rows below the middle follow the
            // same pattern.
            pt p = {i * 0.33 + (j % 2 ? 0.165 : 0), j * 0.33};
            c.Fill([&] { c.Ellipse(p, 0.11, 0.035, (i + j) % 2 ? 45 : -45); }, Hex(0xc2ccd6));
            // The darker ellipse lies slightly down and to the right of the light one, leaving a
            // bright sliver at the upper left that makes the tread look raised.
            c.Fill(
                [&] {
                  c.Ellipse(p + pt{0.015, -0.015}, 0.11, 0.03, (i + j) % 2 ? 45 : -45);
                },
                Alpha(Hex(0x59606e), 0.6));
          }
        break;
      }
    }
    // Frame with rivets along the edges.
    auto frame = [&] {
      c.RoundRect(-e, -e, 2 * e, 2 * e, 0.12);
      c.RoundRect(-e + fr, -e + fr, 2 * (e - fr), 2 * (e - fr), 0.05);
    };
    // The frame path holds an outer and an inner rectangle. Under the even-odd rule the inner one
    // becomes a hole, so the plates painted before stay visible. Cairo keeps the rule until it is
    // changed, hence the return to winding afterwards.
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_EVEN_ODD);
    c.Toon(frame, Tone(0x7f8b9a, 0.4, 0.3), c.line * 0.8, c.line * 1.2);
    c.Ink([&] { c.RoundRect(-e + fr, -e + fr, 2 * (e - fr), 2 * (e - fr), 0.05); }, 0.6);
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    for (int i = -3; i <= 3; ++i) {
      double t = i * 0.4;
      Rivet(c, {t, e - fr / 2}, 0.065);
      Rivet(c, {t, -e + fr / 2}, 0.065);
      // The sides skip the outermost positions because the top and bottom rows already have rivets
      // there. With e at 1.45 the centres would be only 0.16 apart, for rivets 0.13 wide.
      if (std::abs(i) < 3) Rivet(c, {e - fr / 2, t}, 0.065), Rivet(c, {-e + fr / 2, t}, 0.065);
    }
  });
  c.Ink(box);
}

// Glass: translucent cyan with a thin frame and bright highlights.
void Glass(canvas& c) {
  double e = Edge(c);
  auto box = [&] { c.RoundRect(-e, -e, 2 * e, 2 * e, 0.1); };
  c.Toon(box, {Hex(0x7fe3f0, 0.55), Hex(0xd8fbff, 0.7), Hex(0x2fa7c4, 0.62)}, c.line * 1.5, c.line * 2.5);
  c.Clipped(box, [&] {
    // Inner pane edge and streaks of light.
    c.Stroke([&] { c.RoundRect(-e + 0.3, -e + 0.3, 2 * (e - 0.3), 2 * (e - 0.3), 0.06); }, Hex(0xe8feff, 0.8),
             c.line * 0.5);
    // The streaks reach past the crate at top and bottom so that the clip gives them clean ends.
    // The one on the right is fainter.
    for (double o : {-0.9, -0.45, 0.75})
      c.Fill(
          [&] {
            c.Poly({{o - 0.9, -1.6}, {o - 0.65, -1.6}, {o + 0.95, 1.6}, {o + 0.7, 1.6}});
          },
          Hex(0xffffff, o > 0 ? 0.35 : 0.55));
    c.Gloss({-0.85, 0.9}, 0.32, 0.13, 35, 0.9);
    c.Gloss({0.9, -0.95}, 0.12, 0.06, 35, 0.7);
  });
  // Metal corners keep the pane together.
  for (double sx : {-1.0, 1.0})
    for (double sy : {-1.0, 1.0}) {
      pt k = {sx * e, sy * e};
      c.Part([&] { c.Poly({k, k + pt{-sx * 0.45, 0}, k + pt{0, -sy * 0.45}}); }, Tone(0xc8d6e0, 0.4, 0.3));
    }
  c.Ink(box);
}

// LineFor comes before the choice of painter because Edge and the strokes read c.line. Each kind
// gets its own variant from 0 to 5: id 13, for example, is steel variant 1. Any id from 18 up is
// drawn as glass.
void Crate(canvas& c, int id) {
  c.LineFor(3);
  if (id < 6) WeakWood(c, id);
  else if (id < 12) StrongWood(c, id - 6);
  else if (id < 18) Steel(c, id - 12);
  else Glass(c);
}

// A crate whose front has come off: the frame remains around a dark inside.
void Opened(canvas& c, bool steel) {
  c.LineFor(3);
  double e = Edge(c), fr = steel ? 0.3 : 0.34;
  auto box = [&] { c.RoundRect(-e, -e, 2 * e, 2 * e, steel ? 0.12 : 0.07); };
  // The same hole outline is filled, used as a clip and inked, so the ragged wooden edge matches
  // in the three steps.
  auto hole = [&] {
    if (steel) c.RoundRect(-e + fr, -e + fr, 2 * (e - fr), 2 * (e - fr), 0.05);
    else
      c.Poly({{-e + fr, -e + fr},
              {e - fr, -e + fr},
              {e - fr, e - fr - 0.2},
              {e - fr - 0.25, e - fr},
              {0.3, e - fr - 0.12},
              {0.0, e - fr},
              {-0.5, e - fr - 0.1},
              {-e + fr, e - fr}});
  };
  c.Toon(box, steel ? kSteel : kDarkWood);
  // The inside: back boards in shadow.
  c.Fill(hole, kInterior);
  c.Clipped(hole, [&] {
    // Boards 0.52 high at a step of 0.6 leave dark slits of 0.08, where the fill underneath shows.
    for (int i = 0; i < 4; ++i)
      c.Fill([&] { c.Rect(-e, -e + fr + i * 0.6, 2 * e, 0.52); }, steel ? Hex(0x2f3540) : Hex(0x3b241a));
    c.Fill(
        [&] {
          c.Poly({{-e, e}, {e, e}, {e - fr - 0.3, e - fr - 0.4}, {-e + fr + 0.3, e - fr - 0.4}});
        },
        Alpha(kInterior, 0.7));
  });
  c.Ink(hole, 0.8);
  if (steel) {
    for (int i = -3; i <= 3; ++i) Rivet(c, {i * 0.4, e - fr / 2}, 0.06), Rivet(c, {i * 0.4, -e + fr / 2}, 0.06);
    // A bent flap hanging from the bottom edge.
    c.Part(
        [&] {
          c.Poly({{-0.6, -e + fr}, {0.5, -e + fr}, {0.7, -e + fr - 0.22}, {-0.5, -e + fr - 0.24}});
        },
        kSteelBand);
  } else {
    // Splinters around the broken opening.
    for (double x : {-0.7, 0.1, 0.8})
      c.Part([&] { c.Poly({{x - 0.1, -e + fr}, {x + 0.1, -e + fr}, {x + 0.02, -e + fr + 0.25}}); }, kDarkFrame);
    Nail(c, {-e + 0.17, e - 0.17}), Nail(c, {e - 0.17, e - 0.17}), Nail(c, {-e + 0.17, -e + 0.17}),
        Nail(c, {e - 0.17, -e + 0.17});
  }
  c.Ink(box);
}

// A flame tongue rising from base b, height h, leaning by lean.
void Flame(canvas& c, pt b, double w, double h, double lean, rgba outer, rgba inner) {
  // Only the width and height shrink with s, while the lean does not. The inner flame therefore
  // starts from the same base and its tip, at 0.6 of the height, is shifted sideways as far as the
  // outer tip.
  auto tongue = [&](double s) {
    c.Smooth({b + pt{-w * s, 0}, b + pt{-w * 0.7 * s + lean * 0.3, h * 0.45 * s}, b + pt{lean, h * s},
              b + pt{w * 0.6 * s + lean * 0.4, h * 0.4 * s}, b + pt{w * s, 0}, b + pt{0, -w * 0.3 * s}});
  };
  c.Fill([&] { tongue(1); }, outer);
  c.Fill([&] { tongue(0.6); }, inner);
}

// The flames over a burning crate: a charred crate 2.3 high with fire on top. The overlay's
// pivot is its bottom centre; the game shrinks it upwards-down as the crate burns.
void BurningOverlay(canvas& c) {
  c.LineFor(3);
  // Here y = 0 is the crate's foot, unlike the other crate pictures, whose origin is the middle.
  // The body ends at 2.3, which leaves 1.5 of the 3.8 unit picture for the flames.
  double e = Edge(c), top = 2.3;
  auto body = [&] { c.RoundRect(-e, c.line * 0.5, 2 * e, top - c.line * 0.5, 0.08); };
  c.Toon(body, Tone(0x4a2a1c, 0.25, 0.35));
  c.Clipped(body, [&] {
    rng r(77);
    for (int i = 0; i < 3; ++i) c.Fill([&] { c.Rect(-e, 0.3 + i * 0.68, 2 * e, 0.05); }, Hex(0x25140e));
    // Glowing embers in the cracks.
    for (int i = 0; i < 14; ++i) {
      pt p = {r.Range(-1.3, 1.3), r.Range(0.2, 2.1)};
      c.Fill([&] { c.Ellipse(p, r.Range(0.08, 0.2), 0.035, r.Range(-20, 20)); }, Hex(0xff8a2a, 0.9));
    }
    c.Fill([&] { c.Rect(-e, 0, 2 * e, 0.6); }, Hex(0xff6a1a, 0.25));
  });
  c.Ink(body);
  // A second generator keeps the flames independent of the embers: changing the number of embers
  // leaves the fire as it was.
  rng r(78);
  for (int i = 0; i < 7; ++i) {
    double x = -1.25 + i * 0.42 + r.Range(-0.08, 0.08);
    // Even flames are taller than odd ones on average, for an uneven crest. The tallest possible
    // is 1.3 * 1.15 = 1.495 from a base at 2.15, so it ends at 3.645, inside the picture.
    double h = r.Range(0.7, 1.3) * (i % 2 ? 0.8 : 1.15);
    Flame(c, {x, top - 0.15}, 0.3, h, r.Range(-0.15, 0.15), Hex(0xff5a1f), Hex(0xffc93a));
  }
  for (int i = 0; i < 3; ++i) {
    pt b = {-0.9 + i * 0.9, r.Range(0.5, 1.5)};
    Flame(c, b, 0.2, 0.6, 0.05, Hex(0xff6a1f, 0.9), Hex(0xffd54a, 0.9));
  }
}

// What stays behind the flames: a heap of charred boards and embers at the crate's foot.
void BurningBase(canvas& c) {
  // This picture has its origin in the middle again, so the heap lies along the bottom edge at -e.
  c.LineFor(3);
  double e = Edge(c);
  auto heap = [&] {
    c.Smooth({{-e, -e}, {-e, -1.1}, {-0.8, -0.95}, {-0.2, -1.05}, {0.4, -0.9}, {1.0, -1.05}, {e, -1.2}, {e, -e}});
  };
  c.Toon(heap, Tone(0x3a2219, 0.25, 0.4));
  c.Clipped(heap, [&] {
    rng r(79);
    for (int i = 0; i < 10; ++i)
      c.Fill([&] { c.Ellipse({r.Range(-1.3, 1.3), r.Range(-1.4, -1.05)}, r.Range(0.06, 0.16), 0.04); }, Hex(0xff7a22));
  });
  c.Ink(heap);
  // Charred corner posts.
  for (double sx : {-1.0, 1.0})
    c.Part([&] { c.RoundRect(sx > 0 ? e - 0.3 : -e, -e, 0.3, 1.4, 0.05); }, Tone(0x2e1b14, 0.2, 0.4));
}

// The inner lambda holds its own copy of draw, so it does not depend on this function's parameter
// still existing when the picture is painted.
void Texture(catalogue& cat, const std::string& path, std::function<void(canvas&)> draw) {
  // 192 pixels for the crate's 3 units: the debris at the crates' own 64 pixels a unit.
  cat.Texture(path, 192, 192, [draw](canvas& c, int) {
    // Texture pixels map to the unit square of the debris mesh; draw in crate units.
    c.Scale(c.Width() / 3, c.Height() / 3);
    // The shift comes after the scaling, so it counts in crate units: a point at -1.5 lands on 0
    // and one at 1.5 on 3.
    c.Translate(H, H);
    draw(c);
  });
}

}  // namespace

// Sprites and debris textures go through the same painters with the same number, so broken pieces
// match the crate they came from. A new crate number needs both loops extended and a branch in
// Crate.
void AddCrates(catalogue& cat) {
  cat.Family("crates");
  const sprite_shape crate{3, 3, 0.5, 0.5, 64};
  for (int n = 0; n <= 18; ++n)
    cat.Sprite("crates/crate" + std::to_string(n), crate, [n](canvas& c, int) { Crate(c, n); });
  cat.Sprite("crates/opened/wood", crate, [](canvas& c, int) { Opened(c, false); });
  cat.Sprite("crates/opened/steel", crate, [](canvas& c, int) { Opened(c, true); });
  cat.Sprite("crates/burning/burning", {3, 3.8, 0.5, 0, 64}, [](canvas& c, int) { BurningOverlay(c); });
  cat.Sprite("crates/burning/burning-base", crate, [](canvas& c, int) { BurningBase(c); });
  for (int n = 0; n <= 18; ++n)
    Texture(cat, "crates-texture/crate" + std::to_string(n), [n](canvas& c) { Crate(c, n); });
  Texture(cat, "crates-texture/opened/wood", [](canvas& c) { Opened(c, false); });
  Texture(cat, "crates-texture/opened/steel", [](canvas& c) { Opened(c, true); });
  Texture(cat, "crates-texture/burning/burning", [](canvas& c) {
    // The charred crate as a whole face, for debris of a crate broken while burning.
    c.Save();
    // Moves the overlay's foot to the lower edge, then stretches upwards from there. The body's
    // 2.3 units become 3 and fill the face, while the flames that rise above it fall outside the
    // texture.
    c.Translate(0, -H);
    c.Scale(1, 3 / 2.3);
    BurningOverlay(c);
    c.Restore();
  });
}

}  // namespace bake
