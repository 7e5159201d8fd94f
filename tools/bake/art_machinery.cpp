// Level machinery: crane claws, forklift bodies with their mast parts and wheels, the bonus
// level's hopper and conveyor belt.
#include <cmath>

#include "catalogue.hpp"
#include "kit.hpp"
#include "palette.hpp"
#include "rng.hpp"

namespace bake {

namespace {

const tone kTyre = Tone(0x2b2b34, 0.25, 0.3);
const tone kSteelDark = Tone(0x596577, 0.35, 0.3);
const tone kChrome = Tone(0xc5ced8, 0.4, 0.3);

// The claw's origin is the centre of the crate it carries.
void Claw(canvas& c, const palette& p, bool open) {
  c.LineFor(4);
  tone housing = Tone(p.accent, 0.35, 0.3), arms = Tone(p.metal, 0.35, 0.35);
  // Cable up to the rail.
  c.Part([&] { c.Rect(-0.09, 2.6, 0.18, 4.5); }, Tone(0x3a3e4a, 0.3, 0.3));
  for (int k = 0; k < 11; ++k) c.Fill([&] { c.Rect(-0.09, 2.8 + k * 0.4, 0.18, 0.06); }, Hex(0x5a5f6c));
  // Arms swing about hinges on the housing.
  for (double s : {-1.0, 1.0}) {
    pt hinge = {s * 0.95, 1.75};
    double swing = open ? 28 : 0;
    auto arm = [&] {
      std::vector<pt> pts = {{s * 0.7, 2.0},   {s * 1.25, 1.95}, {s * 1.85, 1.2}, {s * 1.85, -0.75}, {s * 1.35, -1.15},
                             {s * 1.35, -0.8}, {s * 1.6, -0.55}, {s * 1.6, 1.05}, {s * 1.15, 1.55},  {s * 0.7, 1.6}};
      for (auto& q : pts) q = hinge + Rot(q - hinge, s * swing);
      c.RoundPoly(pts, 0.12);
    };
    c.Part(arm, arms);
    pt pad = hinge + Rot(pt{s * 1.5, -0.9} - hinge, s * swing);
    c.Part([&] { c.Circle(pad, 0.16); }, Tone(0x2e3140));
  }
  auto box = [&] { c.RoundRect(-1.3, 1.55, 2.6, 1.15, 0.25); };
  c.Part(box, housing);
  c.Clipped(box, [&] {
    for (int k = -4; k <= 4; ++k)
      c.Fill(
          [&] {
            c.Poly({{k * 0.5, 1.5}, {k * 0.5 + 0.25, 1.5}, {k * 0.5 + 0.6, 2.8}, {k * 0.5 + 0.35, 2.8}});
          },
          Hex(0x1e1e26, 0.85));
    c.Fill([&] { c.Rect(-1.4, 1.85, 2.8, 0.55); }, housing.base);
  });
  c.Ink(box);
  c.Part([&] { c.RoundRect(-0.45, 2.5, 0.9, 0.4, 0.12); }, kSteelDark);
  for (double s : {-1.0, 1.0}) c.Part([&] { c.Circle({s * 0.95, 1.75}, 0.16); }, kChrome);
  // Warning lamp.
  c.Part([&] { c.Circle({0, 2.12}, 0.17); }, Tone(open ? 0x5cff6a : 0xff4a3a, 0.4, 0.2));
}

// Forklift body: origin on the ground under the body's middle; wheels, mast sections, forks
// and driver are separate pictures that the forklift template places.
void ForkliftBody(canvas& c, const palette& p) {
  c.LineFor(4.5);
  tone paint = Tone(p.accent, 0.35, 0.3);
  // Overhead guard posts.
  for (double x : {-1.45, 1.55}) c.Part([&] { c.RoundRect(x - 0.12, 1.8, 0.24, 2.75, 0.08); }, kSteelDark);
  c.Part([&] { c.RoundRect(-1.75, 4.35, 3.6, 0.3, 0.12); }, kSteelDark);
  c.Part([&] { c.Poly({{1.55, 4.4}, {2.1, 2.3}, {2.35, 2.3}, {1.8, 4.45}}); }, kSteelDark);
  // Seat and steering column.
  c.Part([&] { c.RoundRect(-0.95, 1.9, 0.8, 0.35, 0.12); }, Tone(0x2e2e38));
  c.Part([&] { c.RoundRect(-1.2, 1.95, 0.3, 1.25, 0.12); }, Tone(0x2e2e38));
  c.Part([&] { c.Poly({{0.95, 1.9}, {1.15, 1.9}, {0.75, 3.05}, {0.58, 3.0}}); }, kSteelDark);
  c.Part([&] { c.Ellipse({0.62, 3.05}, 0.34, 0.1, -18); }, Tone(0x2a2a32));
  // Chassis with counterweight.
  auto chassis = [&] {
    c.RoundPoly({{-3.1, 0.45}, {3.35, 0.45}, {3.35, 1.35}, {2.6, 1.95}, {-1.7, 1.95}, {-1.85, 2.55}, {-3.1, 2.55}},
                0.25);
  };
  c.Part(chassis, paint);
  c.Clipped(chassis, [&] {
    c.Fill([&] { c.Rect(-3.2, 0.4, 6.7, 0.35); }, Hex(0x26262e));
    for (int k = 0; k < 5; ++k)
      c.Fill(
          [&] {
            c.Poly({{-3.1 + k * 0.3, 0.75},
                    {-2.95 + k * 0.3, 0.75},
                    {-2.95 + k * 0.3 - 0.2, 2.6},
                    {-3.1 + k * 0.3 - 0.2, 2.6}});
          },
          Hex(0x1e1e26, 0.85));
  });
  c.Ink(chassis);
  // Wheel arches (the wheels turn in front of them).
  c.Fill([&] { c.Circle({2.0, 1.0}, 1.12); }, Hex(0x15141c));
  c.Fill([&] { c.Circle({-2.0, 0.83}, 0.95); }, Hex(0x15141c));
  c.Part([&] { c.Circle({-2.55, 2.15}, 0.16); }, Tone(0xffa83a, 0.4, 0.2));
  // Fixed outer mast channel.
  c.Part([&] { c.RoundRect(3.35, 0.2, 0.42, 4.6, 0.08); }, kSteelDark);
  c.Part([&] { c.RoundRect(3.28, 4.55, 0.56, 0.3, 0.08); }, Tone(0x3e4654));
  c.Part([&] { c.RoundRect(2.9, 1.3, 0.5, 0.3, 0.08); }, Tone(0x3e4654));
}

void Wheel(canvas& c, double r) {
  c.LineFor(2 * r);
  auto tyre = [&] { c.Circle({0, 0}, r - c.line * 0.5); };
  c.Part(tyre, kTyre);
  c.Clipped(tyre, [&] {
    for (int k = 0; k < 12; ++k)
      c.Stroke([&] { c.Poly({Dir(k * 30) * (r * 0.8), Dir(k * 30) * r}, false); }, Hex(0x1a1a20), c.line * 0.6);
  });
  c.Part([&] { c.Circle({0, 0}, r * 0.55); }, Tone(0xf2c318, 0.35, 0.3));
  for (int k = 0; k < 5; ++k) c.Part([&] { c.Circle(Dir(k * 72 + 90) * (r * 0.33), r * 0.07); }, kChrome);
  c.Part([&] { c.Circle({0, 0}, r * 0.16); }, kSteelDark);
}

// Forks and carriage: the origin is the carriage's foot; the tines' top is 0.62 up, so a
// carried crate rests 2.12 above the origin.
void LiftFront(canvas& c) {
  c.LineFor(3);
  c.Part([&] { c.RoundRect(0, 0, 0.38, 3.1, 0.08); }, kSteelDark);
  for (int k = 0; k < 3; ++k) c.Part([&] { c.Rect(0.05, 0.6 + k * 0.9, 0.28, 0.16); }, Tone(0x3e4654));
  c.Part(
      [&] {
        c.Poly({{0.3, 0.36}, {3.9, 0.36}, {4.15, 0.42}, {4.15, 0.52}, {3.9, 0.62}, {0.3, 0.62}});
      },
      Tone(0x7b8596, 0.35, 0.3));
  c.Part([&] { c.Poly({{0.25, 0.36}, {0.55, 0.36}, {0.55, 1.3}, {0.25, 1.3}}); }, Tone(0x6b7586, 0.35, 0.3));
}

// Inner mast sections, origin at their foot.
void Mast(canvas& c, bool top) {
  c.LineFor(3);
  double w = top ? 0.3 : 0.36;
  c.Part([&] { c.RoundRect(-w / 2, 0, w, 4.3, 0.06); }, top ? Tone(0x7e8a9c, 0.35, 0.3) : Tone(0x6a7688, 0.35, 0.3));
  for (int k = 0; k < 4; ++k) c.Fill([&] { c.Rect(-w / 2 + 0.05, 0.5 + k * 1.0, w - 0.1, 0.08); }, Hex(0x3a4250));
  if (top) {
    c.Part([&] { c.Circle({0, 4.2}, 0.2); }, kChrome);
    c.Stroke([&] { c.Poly({{0.12, 4.2}, {0.12, 0.6}}, false); }, Hex(0x2a2a30), 0.06);
  }
}

void Hopper(canvas& c, const palette& p) {
  c.LineFor(5);
  tone metal = Tone(p.metal, 0.4, 0.3), trim = Tone(p.accent, 0.4, 0.3);
  auto chute = [&] {
    c.RoundPoly(
        {{-2.5, 4.5}, {2.5, 4.5}, {2.5, 3.6}, {1.75, 2.4}, {1.75, -0.5}, {-1.75, -0.5}, {-1.75, 2.4}, {-2.5, 3.6}},
        0.15);
  };
  c.Part(chute, metal);
  c.Clipped(chute, [&] {
    for (int k = -3; k <= 3; ++k)
      c.Stroke([&] { c.Poly({{k * 0.55, -0.6}, {k * 0.7, 4.6}}, false); }, Alpha(metal.dark, 0.6), c.line * 0.4);
    c.Fill([&] { c.Rect(-2.6, 3.6, 5.2, 0.35); }, trim.base);
    c.Fill([&] { c.Rect(-2.6, -0.5, 5.2, 0.4); }, trim.base);
  });
  c.Ink(chute);
  for (double x : {-1.45, 1.45})
    for (double y : {0.3, 1.3, 2.2}) c.Part([&] { c.Circle({x, y}, 0.08); }, kChrome);
  // A star on the front: the bonus level's crates come from here.
  std::vector<pt> s;
  for (int k = 0; k < 10; ++k) s.push_back(pt{0, 1.5} + Dir(90 + k * 36) * (k % 2 ? 0.25 : 0.6));
  c.Part([&] { c.Poly(s); }, trim);
}

// The belt: 12 × 1.4 with its top at +0.5. Frame k shows the belt moved +x by 5/115 × k, so
// played backwards at 115 frames per second it runs towards -x at 5 units a second, the speed
// crates ride it; 23 frames make one pitch of the slats.
constexpr int kConveyorFrames = 23;

void Conveyor(canvas& c, const palette& p, int k) {
  c.LineFor(1.4);
  double shift = double(k) / kConveyorFrames;  // one mark pitch per loop
  auto frame = [&] { c.RoundRect(-5.95, -0.65, 11.9, 1.15, 0.5); };
  c.Part(frame, Tone(p.metal, 0.35, 0.3));
  auto belt = [&] { c.RoundRect(-5.75, 0.12, 11.5, 0.34, 0.17); };
  c.Fill(belt, Hex(0x2c2a30));
  c.Clipped(belt, [&] {
    for (int i = -7; i <= 7; ++i) {
      double x = i + shift;
      c.Fill([&] { c.Poly({{x - 0.22, 0.1}, {x + 0.02, 0.1}, {x + 0.18, 0.48}, {x - 0.06, 0.48}}); }, Hex(0x55525c));
    }
  });
  c.Ink(belt, 0.6);
  // Rollers turn with the belt. Their three-spoke mark looks the same every 120 degrees, and
  // over the 23 frames of a loop (one belt pitch) they turn exactly twice that, about the
  // belt's own speed at their rim, so the last frame runs into the first without a jump.
  for (int i = -5; i <= 5; ++i) {
    pt o{i * 1.05, -0.15};
    c.Part([&] { c.Circle(o, 0.22); }, Tone(p.accent, 0.35, 0.3));
    double a = -240.0 * k / kConveyorFrames;
    for (int spoke = 0; spoke < 3; ++spoke)
      c.Stroke([&] { c.Poly({o, o + Dir(a + spoke * 120) * 0.17}, false); }, kInk, c.line * 0.5);
    c.Fill([&] { c.Circle(o, 0.05); }, kInk);
  }
  c.Fill([&] { c.Rect(-5.9, -0.6, 11.8, 0.12); }, Hex(0x000000, 0.2));
}

}  // namespace

void AddMachinery(catalogue& cat) {
  cat.Family("machinery");
  const sprite_shape claw{5.6, 8.6, 0.5, 1.5 / 8.6, 64};
  for (const char* level : {"factory", "freight-yard", "whaves"}) {
    const palette& p = Palette(level);
    std::string base = std::string("levels/") + level + "/claw/claw";
    cat.Sprite(base + "0", Padded(claw, 0.5, 0.1), [&p](canvas& c, int) { Claw(c, p, false); });
    cat.Sprite(base + "1", Padded(claw, 0.5, 0.1), [&p](canvas& c, int) { Claw(c, p, true); });
  }
  for (const char* level : {"loading-dock", "shipyard", "warehouse"}) {
    const palette& p = Palette(level);
    cat.Sprite(std::string("levels/") + level + "/forklift/forklift-body", {8, 5.2, 3.6 / 8, 0.2 / 5.2, 64},
               [&p](canvas& c, int) { ForkliftBody(c, p); });
  }
  cat.Sprite("objects/forklift/lift-front", Padded({4.3, 3.3, 0.05 / 4.3, 0.1 / 3.3, 64}, 0.06),
             [](canvas& c, int) { LiftFront(c); });
  cat.Sprite("objects/forklift/lift-mid", {0.6, 4.5, 0.5, 0.1 / 4.5, 64}, [](canvas& c, int) { Mast(c, false); });
  cat.Sprite("objects/forklift/lift-top", {0.6, 4.6, 0.5, 0.1 / 4.6, 64}, [](canvas& c, int) { Mast(c, true); });
  cat.Sprite("objects/forklift/wheel-front", Padded({2, 2, 0.5, 0.5, 64}, 0.05), [](canvas& c, int) { Wheel(c, 1.0); });
  cat.Sprite("objects/forklift/wheel-back", Padded({1.66, 1.66, 0.5, 0.5, 64}, 0.05),
             [](canvas& c, int) { Wheel(c, 0.83); });
  const palette& bonus = Palette("bonus-level");
  cat.Sprite("levels/bonus-level/hopper", {5.2, 5.6, 0.5, 0.8 / 5.6, 64},
             [&bonus](canvas& c, int) { Hopper(c, bonus); });
  cat.Frames("levels/bonus-level/conveyor", kConveyorFrames, {12, 1.4, 0.5, 0.5, 48},
             [&bonus](canvas& c, int k) { Conveyor(c, bonus, k); });
}

}  // namespace bake
