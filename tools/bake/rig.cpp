/*
 * Poses and paints jointed cartoon figures on a canvas whose y axis points up and whose figures
 * face +x. Solve turns the angles of a pose into joint positions, and DrawFigure paints sheath,
 * limbs, torso, head and weapon over one another from back to front, using the look for sizes,
 * outfit and tones. The placing functions return an adjusted copy of the pose: Plant works from
 * the joints alone, while the others have InkBounds draw the figure on a scratch canvas and
 * measure the pixels. Since they measure the pose as it stands, they belong after the changes that
 * alter its shape.
 */
#include "rig.hpp"

#include <algorithm>
#include <cmath>

namespace bake {

namespace {

double Rad(double d) { return d * M_PI / 180; }
// Limb angles count in degrees from hanging straight down: 0 gives (0, -1), 90 gives (1, 0),
// straight ahead, and 180 points up.
pt FromDown(double a) { return {std::sin(Rad(a)), -std::cos(Rad(a))}; }
// A quarter turn anticlockwise with y up: (1, 0) becomes (0, 1).
pt Perp(pt d) { return {-d.y, d.x}; }
// Two coincident points have no direction, so they fall back to +x instead of dividing by zero.
pt Norm(pt d) {
  double l = Len(d);
  return l > 1e-9 ? d * (1 / l) : pt{1, 0};
}

// Not clamped: a t outside 0..1 runs past the end values.
double Lr(double a, double b, double t) { return a + (b - a) * t; }
limb Lr(limb a, limb b, double t) { return {Lr(a.a, b.a, t), Lr(a.b, b.b, t)}; }

// Limbs on the far side use this darker tone, which keeps them apart from the near ones where they
// cross.
tone Back(const tone& t) { return {Darker(t.base, 0.22), Darker(t.light, 0.22), Darker(t.dark, 0.2)}; }

// A tapered ribbon along a polyline (headband tails, hair locks).
void Ribbon(canvas& c, const std::vector<pt>& p, double w0, double w1, const tone& t) {
  // One point gives no direction, and the width step below divides by the size minus one.
  if (p.size() < 2) return;
  std::vector<pt> left, right;
  for (size_t i = 0; i < p.size(); ++i) {
    // A point takes the direction of the segment that leaves it. The last one has none and reuses
    // the segment that reaches it.
    pt d = Norm(i + 1 < p.size() ? p[i + 1] - p[i] : p[i] - p[i - 1]);
    // This is half the ribbon's width, since it is laid off to both sides of the line.
    double w = Lr(w0, w1, double(i) / (p.size() - 1));
    left.push_back(p[i] + Perp(d) * w);
    right.push_back(p[i] - Perp(d) * w);
  }
  std::vector<pt> outline = left;
  // The right side is added backwards, so the outline runs down one edge and returns up the other
  // without crossing itself.
  outline.insert(outline.end(), right.rbegin(), right.rend());
  c.Part([&] { c.Smooth(outline, true, 0.4); }, t);
}

// Joint positions in figure units, before the shift, spin and squash that DrawFigure applies. The
// Front and F joints belong to the limbs drawn last, the Back and B joints to those behind the
// torso.
struct joints {
  pt hip, hipFront, hipBack, shoulder, shFront, shBack, neck, head;
  pt kneeF, ankleF, kneeB, ankleB, elbowF, handF, elbowB, handB;
  pt up, fwd;  // torso axes
};

// Forward kinematics: a joint is its parent plus a bone length along an angle. Upper limb angles
// are measured from straight down and not from the torso, so leaning moves the shoulders without
// swinging the arms. The second angle is the bend: knees subtract it and elbows add it. With a =
// 30 and b = 40, the shin points to -10, behind the knee, while the forearm points to 70, ahead of
// the elbow.
joints Solve(const look& l, const pose& p) {
  const build& b = l.body;
  joints j;
  // A positive lean tips the torso forward: 0 gives up = (0, 1) and fwd = (1, 0), 90 gives up =
  // (1, 0) and fwd = (0, -1).
  j.up = {std::sin(Rad(p.lean)), std::cos(Rad(p.lean))};
  j.fwd = {std::cos(Rad(p.lean)), -std::sin(Rad(p.lean))};
  j.hip = p.hip + pt{l.bodyCentre, 0};
  j.hipFront = j.hip + j.fwd * (b.hipW * 0.16);
  j.hipBack = j.hip - j.fwd * (b.hipW * 0.16);
  j.shoulder = j.hip + j.up * b.torsoLen;
  // The shoulder joints sit a little below the shoulder line, so the round top of the arm does not
  // rise above the torso.
  j.shFront = j.shoulder + j.fwd * (b.shoulderW * 0.14) - j.up * (b.armR * 0.9);
  j.shBack = j.shoulder - j.fwd * (b.shoulderW * 0.2) - j.up * (b.armR * 0.9);
  j.neck = j.shoulder + j.up * b.neck;
  // The nod comes on top of the lean, so the head centre follows both.
  pt headUp = Rot(j.up, -p.nod);
  j.head = j.neck + headUp * (b.headR * 0.9);
  j.kneeF = j.hipFront + FromDown(p.legFront.a) * b.thigh;
  j.ankleF = j.kneeF + FromDown(p.legFront.a - p.legFront.b) * b.shin;
  j.kneeB = j.hipBack + FromDown(p.legBack.a) * b.thigh;
  j.ankleB = j.kneeB + FromDown(p.legBack.a - p.legBack.b) * b.shin;
  j.elbowF = j.shFront + FromDown(p.armFront.a) * b.upperArm;
  j.handF = j.elbowF + FromDown(p.armFront.a + p.armFront.b) * b.foreArm;
  j.elbowB = j.shBack + FromDown(p.armBack.a) * b.upperArm;
  j.handB = j.elbowB + FromDown(p.armBack.a + p.armBack.b) * b.foreArm;
  return j;
}

// With short sleeves the upper arm takes the top's tone and the forearm is bare skin.
bool ShortSleeves(const look& l) {
  return l.outfit == costume::overalls || l.outfit == costume::tee || l.outfit == costume::dress;
}
bool Shorts(const look& l) { return l.outfit == costume::tee || l.outfit == costume::dress; }

// Paint order hides the joints: the upper arm covers the end of the forearm at the elbow, the cuff
// lies over the upper arm, and the hand covers the wrist.
void Arm(canvas& c, const look& l, pt s, pt e, pt h, bool back) {
  const build& b = l.body;
  tone up = ShortSleeves(l) ? l.top : l.sleeve;
  tone lo = ShortSleeves(l) ? l.skin : l.sleeve;
  if (back) up = Back(up), lo = Back(lo);
  c.Part([&] { c.Capsule(e, h, b.armR * 0.95, b.armR * 0.85); }, lo);
  c.Part([&] { c.Capsule(s, e, b.armR * 1.1, b.armR); }, up);
  if (ShortSleeves(l)) {  // sleeve cuff over the upper arm
    pt d = Norm(e - s);
    c.Part([&] { c.Capsule(s, s + d * (Len(e - s) * 0.55), b.armR * 1.25, b.armR * 1.2); }, back ? Back(l.top) : l.top);
  }
  c.Part([&] { c.Circle(h, b.handR); }, back ? Back(l.hands) : l.hands);
}

void Leg(canvas& c, const look& l, pt h, pt k, pt a, bool back) {
  const build& b = l.body;
  tone thigh = back ? Back(l.legs) : l.legs;
  tone shin = Shorts(l) ? (back ? Back(l.skin) : l.skin) : thigh;
  // The foot hangs on the shin's direction. For a shin straight down, d = (0, -1) and fwd = (1,
  // 0), so the toes point ahead.
  pt d = Norm(a - k);
  pt fwd = {-d.y, d.x};
  // A raised foot would turn its toes backwards: d = (0, 1) gives fwd = (-1, 0), which is flipped
  // to (1, 0). Shins within 0.2 of level are left alone, so the foot does not swap ends as a
  // kicked-back leg passes through level.
  if (fwd.x < 0 && std::fabs(d.y) > 0.2) fwd = fwd * -1;
  // Foot first so the trouser leg overlaps it.
  pt heel = a - fwd * (b.footLen * 0.22) + d * (b.legR * 0.3), toe = a + fwd * (b.footLen * 0.78) + d * (b.legR * 0.45);
  c.Part([&] { c.Capsule(heel, toe, b.legR * 0.95, b.legR * 0.85); }, back ? Back(l.shoes) : l.shoes);
  c.Part([&] { c.Capsule(k, a, b.legR, b.legR * 0.9); }, shin);
  c.Part([&] { c.Capsule(h, k, b.legR * 1.15, b.legR); }, thigh);
  // Trouser legs of the shorts, wider than the thigh and reaching 70% of the way to the knee. The
  // dress also bares the shins but has its skirt instead.
  if (Shorts(l) && l.outfit == costume::tee) {
    pt td = Norm(k - h);
    c.Part([&] { c.Capsule(h, h + td * (Len(k - h) * 0.7), b.legR * 1.3, b.legR * 1.25); }, thigh);
  }
}

// Works in the torso's own frame: the origin is the hip, y runs up the spine and +x is the front.
// The turn by -lean has to agree with the up axis from Solve, or the arms and head would come away
// from the body.
void Torso(canvas& c, const look& l, const pose& p, const joints& j) {
  const build& b = l.body;
  // Half the neck is included, so the top of the body reaches up under the head.
  double len = b.torsoLen + b.neck * 0.5;
  c.Save();
  c.Translate(j.hip.x, j.hip.y);
  c.Rotate(-p.lean);
  double hw = b.hipW / 2, sw = b.shoulderW / 2;
  // The belly widens just the front point at 40% of the height, so the back keeps its line.
  std::vector<pt> shape = {{-hw, -0.1},     {hw, -0.1},       {hw + b.belly, len * 0.4}, {sw, len * 0.86},
                           {sw * 0.6, len}, {-sw * 0.7, len}, {-sw, len * 0.84},         {-hw * 1.02, len * 0.35}};
  auto body = [&] { c.RoundPoly(shape, 0.16); };
  c.Toon(body, l.top);
  // The clip lets the outfit shapes run past the body's edge. The belts, for instance, start 0.3
  // beyond the hips and are trimmed to the silhouette.
  c.Clipped(body, [&] {
    switch (l.outfit) {
      case costume::gi:
        c.Stroke(
            [&] {
              c.Poly({{-0.05, len}, {0.18, len * 0.42}, {0.36, len}}, false);
            },
            Lighter(l.top.base, 0.25), c.line * 0.8);
        c.Part([&] { c.Rect(-hw - 0.3, 0.02, 2 * hw + 0.6, 0.2); }, l.accent);
        break;
      case costume::overalls: {
        // The bib's lower corners lie outside the body on purpose, so the clip fits the trousers
        // to any belly.
        auto bib = [&] {
          c.RoundPoly({{-hw - 0.2, -0.2},
                       {hw + b.belly + 0.2, -0.2},
                       {hw + b.belly * 0.8, len * 0.62},
                       {-hw * 0.4, len * 0.62}},
                      0.06);
        };
        c.Part(bib, l.legs);
        c.Part([&] { c.Capsule({hw * 0.9 + b.belly * 0.5, len * 0.6}, {sw * 0.45, len + 0.1}, 0.07, 0.07); }, l.legs);
        c.Part([&] { c.Capsule({-hw * 0.35, len * 0.6}, {-sw * 0.55, len + 0.1}, 0.06, 0.06); }, Back(l.legs));
        c.Part([&] { c.Circle({hw * 0.85 + b.belly * 0.5, len * 0.55}, 0.06); }, l.accent);
        c.Part([&] { c.RoundRect(0.0, len * 0.22, 0.32, 0.22, 0.04); }, Tone(Darker(l.legs.base, 0.1)));
        break;
      }
      case costume::jacket: {
        c.Stroke([&] { c.Poly({{0.16, -0.2}, {0.2, len}}, false); }, l.accent.dark, c.line * 0.7);
        c.Part(
            [&] {
              c.RoundPoly({{0.22, len * 0.2},
                           {hw + b.belly + 0.1, len * 0.2},
                           {hw + b.belly + 0.05, len * 0.34},
                           {0.24, len * 0.34}},
                          0.03);
            },
            Tone(Darker(l.top.base, 0.12)));
        c.Part([&] { c.Rect(-hw - 0.3, -0.2, 2 * hw + 0.6 + b.belly, 0.2); }, Tone(Darker(l.top.base, 0.2)));
        // Raised collar.
        c.Part(
            [&] {
              c.Poly({{-sw * 0.8, len * 0.8},
                      {-0.05, len * 0.95},
                      {0.25, len * 0.72},
                      {sw * 0.75, len + 0.1},
                      {-sw * 0.8, len + 0.1}});
            },
            l.accent);
        break;
      }
      case costume::tee:
        c.Fill(
            [&] {
              // A five-pointed star centred on x = 0.12, towards the front of the chest. Its
              // heights scale with the torso but its widths are fixed.
              c.Poly({{0.12, len * 0.7},
                      {0.18, len * 0.52},
                      {0.36, len * 0.5},
                      {0.21, len * 0.38},
                      {0.27, len * 0.18},
                      {0.12, len * 0.3},
                      {-0.03, len * 0.18},
                      {0.03, len * 0.38},
                      {-0.12, len * 0.5},
                      {0.06, len * 0.52}});
            },
            l.accent.base);
        break;
      case costume::hoodie:
        c.Part([&] { c.RoundRect(-0.1, len * 0.12, hw + 0.1, len * 0.3, 0.06); }, Tone(Darker(l.top.base, 0.12)));
        c.Stroke([&] { c.Poly({{0.1, len}, {0.12, len * 0.6}}, false); }, l.accent.base, c.line * 0.5);
        break;
      case costume::dress: c.Fill([&] { c.Rect(-hw - 0.3, len * 0.62, 2 * hw + 0.6, 0.08); }, l.accent.base); break;
    }
  });
  // The clipped details cover the inner half of the first outline, so it is inked again on top.
  c.Ink(body);
  if (l.outfit == costume::dress) {
    // The skirt flares out over the thighs.
    auto skirt = [&] {
      c.RoundPoly({{-hw * 1.05, len * 0.35}, {hw * 1.05, len * 0.35}, {hw * 1.9, -0.42}, {-hw * 1.9, -0.42}}, 0.1);
    };
    c.Part(skirt, l.top);
    c.Clipped(skirt, [&] {
      // Five pleats that fan out downwards: the outermost runs from 0.6 to 1.4 half hip widths,
      // inside the hem at 1.9.
      for (int i = -2; i <= 2; ++i)
        c.Stroke([&] { c.Poly({{i * hw * 0.3, len * 0.3}, {i * hw * 0.7, -0.45}}, false); }, l.top.dark, c.line * 0.5);
      c.Fill([&] { c.Rect(-hw * 2, -0.45, hw * 4, 0.1); }, l.accent.base);
    });
  }
  c.Restore();
}

// Dead, hurt and effort replace the eye with a few strokes and return early. Happy does so just
// for small eyes; big ones stay open and fall through to the white and pupil below.
void Eye(canvas& c, const look& l, pt e, double r, expression x, bool big) {
  switch (x) {
    case expression::dead:
      c.Stroke(
          [&] {
            c.Poly({e + pt{-r, r}, e + pt{r, -r}}, false);
            c.Poly({e + pt{-r, -r}, e + pt{r, r}}, false);
          },
          kInk, c.line * 0.8);
      return;
    case expression::hurt:
    case expression::effort:
      c.Stroke(
          [&] {
            c.Poly({e + pt{-r, r * 0.7}, e + pt{r * 0.6, 0}, e + pt{-r, -r * 0.7}}, false);
          },
          kInk, c.line * 0.7);
      return;
    case expression::happy:
      if (!big) {
        c.Stroke([&] { c.Arc(e + pt{0, -r * 0.3}, r, 20, 160); }, kInk, c.line * 0.8);
        return;
      }
      break;
    default: break;
  }
  c.Fill([&] { c.Ellipse(e, r * 0.85, r); }, Hex(0xffffff));
  double pr = big ? r * 0.62 : r * 0.55;
  // The pupil sits ahead of the centre, so the figure looks where it faces.
  pt pupil = e + pt{r * 0.25, -r * 0.05};
  c.Fill([&] { c.Circle(pupil, pr); }, big ? Hex(0x2a1a12) : kInk);
  if (big) c.Fill([&] { c.Circle(pupil + pt{-pr * 0.3, pr * 0.35}, pr * 0.38); }, Hex(0xffffff));
  c.Stroke([&] { c.Ellipse(e, r * 0.85, r); }, kInk, c.line * 0.45);
  (void)l;
}

void Brow(canvas& c, pt e, double r, expression x, double weight) {
  double tilt = 0;
  if (x == expression::fierce || x == expression::shout || x == expression::effort) tilt = -0.55;
  if (x == expression::hurt) tilt = 0.5;
  if (x == expression::happy) tilt = 0.2;
  pt a = e + pt{-r * 1.1, r * (1.35 - tilt * 0.5)}, b = e + pt{r * 1.1, r * (1.35 + tilt * 0.5)};
  if (x == expression::dead) return;
  c.Stroke([&] { c.Poly({a, b}, false); }, kInk, c.line * weight);
}

// Draws the two loose ends of the headband, the second shorter, darker and at another angle. Both
// the wave and the bend grow with t and are zero at t = 0, which keeps the ends fixed to the knot
// while flutter moves the tips.
void Tails(canvas& c, const look& l, const pose& p, pt knot, double R) {
  for (int k = 0; k < 2; ++k) {
    double ang = p.wind + (k ? 16 : -10);
    std::vector<pt> pts;
    int n = 7;
    double length = R * (k ? 1.55 : 1.9);
    pt d = Dir(ang), side = Perp(d);
    for (int i = 0; i <= n; ++i) {
      double t = double(i) / n;
      double wave = std::sin(p.flutter + t * 4.2 + k * 1.3) * R * 0.22 * t;
      pts.push_back(knot + d * (length * t) + side * (wave - R * 0.3 * t * t * (k ? 1 : 0.4)));
    }
    Ribbon(c, pts, R * 0.14, R * 0.06, k ? Back(l.band) : l.band);
  }
}

// Called twice per figure: with tailsOnly it paints what hangs behind the body, and later the head
// itself on top of the torso.
void Head(canvas& c, const look& l, const pose& p, const joints& j, bool tailsOnly) {
  double R = l.body.headR;
  pt hc = j.head;
  // The head takes on just 40% of the lean and so stays more upright than the body: a lean of 30
  // with no nod turns it by 12 degrees.
  double tilt = -(p.lean * 0.4 + p.nod);
  // Maps head coordinates, in units of the radius and with +x towards the face, to the canvas. The
  // point (1, 0) is the front of the skull at any head size or tilt.
  auto at = [&](double x, double y) { return hc + Rot({x * R, y * R}, tilt); };
  if (tailsOnly) {
    if (l.head == headgear::ninja) Tails(c, l, p, at(-0.92, 0.42), R);
    if (l.head == headgear::hairPigtails)
      c.Part([&] { c.Ellipse(at(-0.95, -0.05), R * 0.3, R * 0.5, tilt + 20); }, Back(l.hair));
    return;
  }
  auto skull = [&] { c.Ellipse(hc, R, R * 0.96, tilt); };
  bool ninja = l.head == headgear::ninja;
  // Ear.
  if (!ninja) c.Part([&] { c.Ellipse(at(-0.12, -0.08), R * 0.2, R * 0.26, tilt); }, l.skin);
  c.Toon(skull, ninja ? l.hat : l.skin, c.line * 1.1, c.line * 2.2);
  bool big = l.body.headR < 0.5;  // orphans get big round eyes
  double er = ninja ? R * 0.17 : big ? R * 0.19 : R * 0.11;
  pt eyeNear = at(0.36, 0.08), eyeFar = at(0.78, 0.1);
  // Mask, stubble, cheeks and beard may overshoot the head, as the points at x = 1.2 do; the clip
  // cuts them to the skull.
  c.Clipped(skull, [&] {
    if (ninja) {
      // The slit of the mask shows the eyes; the headband sits just above it.
      c.Fill([&] { c.Poly({at(-0.05, -0.13), at(1.2, -0.12), at(1.2, 0.33), at(-0.05, 0.36)}); }, l.skin.base);
      c.Fill(
          [&] {
            c.Poly({at(-0.05, 0.26), at(1.2, 0.26), at(1.2, 0.33), at(-0.05, 0.36)});
          },
          Alpha(l.skin.dark, 0.8));
      c.Part([&] { c.Poly({at(-1.2, 0.36), at(1.2, 0.4), at(1.2, 0.66), at(-1.2, 0.62)}); }, l.band);
    }
    if (!ninja && l.stubble)
      c.Fill([&] { c.Ellipse(at(0.45, -0.55), R * 0.75, R * 0.42, tilt - 10); },
             Alpha(Darker(l.skin.base, 0.35), 0.55));
    if (!ninja && big)  // cheeks
      c.Fill([&] { c.Circle(at(0.55, -0.3), R * 0.14); }, Hex(0xff7a7a, 0.45));
    if (l.beard)
      c.Part(
          [&] {
            c.Smooth({at(-0.2, -0.05), at(0.3, -0.35), at(0.9, -0.3), at(1.05, -0.6), at(0.6, -1.05), at(0.0, -0.95),
                      at(-0.35, -0.45)});
          },
          l.hair);
  });
  // Lower edge of the mask's slit. It is drawn outside the clip, so it ends at 0.98 to stay within
  // the skull.
  if (ninja) c.Ink([&] { c.Poly({at(-0.05, -0.13), at(0.98, -0.12)}, false); }, 0.5);
  // Restores the outline that the clipped shapes painted over.
  c.Ink(skull);
  // Headgear.
  switch (l.head) {
    case headgear::ninja: c.Part([&] { c.Ellipse(at(-0.93, 0.5), R * 0.17, R * 0.14, tilt); }, l.band); break;
    case headgear::cap:
    case headgear::capBackwards: {
      // Mirrors the brim to the back of the head; the dome is the same for both caps.
      double s = l.head == headgear::cap ? 1 : -1;
      auto dome = [&] {
        c.Smooth({at(-1.04, 0.12), at(-0.9, 0.7), at(0, 1.08), at(0.85, 0.75), at(1.04, 0.2), at(0, 0.3)}, true, 0.45);
      };
      c.Part(dome, l.hat);
      c.Part(
          [&] {
            c.RoundPoly({at(s * 0.55, 0.12), at(s * 1.55, 0.1), at(s * 1.5, 0.3), at(s * 0.6, 0.36)}, R * 0.1);
          },
          Back(l.hat));
      c.Part([&] { c.Circle(at(-0.05, 1.05), R * 0.09); }, l.hat);
      c.Fill([&] { c.Ellipse(at(0.05, 0.62), R * 0.25, R * 0.16, tilt); }, l.accent.base);
      break;
    }
    case headgear::beanie: {
      auto dome = [&] {
        c.Smooth({at(-1.05, 0.18), at(-0.85, 0.82), at(0, 1.12), at(0.85, 0.82), at(1.05, 0.18)}, true, 0.45);
      };
      c.Part(dome, l.hat);
      c.Clipped(dome, [&] {
        // The ribs run from 0.25 apart at the bottom to 0.22 at the top, so they close in slightly
        // towards the crown.
        for (int i = -4; i <= 4; ++i)
          c.Stroke(
              [&] {
                c.Poly({at(i * 0.25, 0.3), at(i * 0.22, 1.2)}, false);
              },
              Alpha(l.hat.dark, 0.6), c.line * 0.4);
      });
      c.Part(
          [&] {
            c.RoundPoly({at(-1.1, 0.08), at(1.1, 0.08), at(1.1, 0.4), at(-1.1, 0.4)}, R * 0.12);
          },
          Tone(Darker(l.hat.base, 0.15)));
      break;
    }
    case headgear::hairShort:
      c.Part(
          [&] {
            c.Smooth({at(-1.05, -0.1), at(-1.0, 0.6), at(-0.4, 1.05), at(0.4, 1.08), at(0.95, 0.55), at(0.75, 0.45),
                      at(0.55, 0.62), at(0.25, 0.42), at(-0.05, 0.55), at(-0.45, 0.35), at(-0.6, -0.05)},
                     true, 0.5);
          },
          l.hair);
      break;
    case headgear::hairPigtails:
      c.Part(
          [&] {
            c.Smooth({at(-1.05, -0.05), at(-1.0, 0.65), at(-0.3, 1.08), at(0.5, 1.05), at(1.0, 0.5), at(0.6, 0.55),
                      at(0.1, 0.7), at(-0.4, 0.45), at(-0.65, 0.0)},
                     true, 0.5);
          },
          l.hair);
      c.Part([&] { c.Circle(at(-0.62, 0.78), R * 0.13); }, l.accent);
      break;
  }
  // Face.
  expression x = p.face;
  // The face comes after the headgear, so neither hair nor brim can cover the eyes. The far eye is
  // smaller and goes first, leaving the near one on top where they meet.
  Eye(c, l, eyeFar, er * 0.85, x, big);
  Eye(c, l, eyeNear, er, x, big);
  // Under the mask, brows appear just for the strained expressions, thinner and a little closer to
  // the eyes.
  if (!ninja || x == expression::fierce || x == expression::shout || x == expression::effort || x == expression::hurt) {
    double w = big ? 0.5 : ninja ? 0.7 : 1.0;
    Brow(c, eyeNear + pt{0, ninja ? -er * 0.1 : 0}, er, x, w);
    Brow(c, eyeFar + pt{0, ninja ? -er * 0.1 : 0}, er * 0.85, x, w);
  }
  // The mask hides the nose and mouth.
  if (ninja) return;
  // Nose and mouth.
  double nr = big ? R * 0.08 : R * 0.17;
  c.Part([&] { c.Circle(at(big ? 0.98 : 1.0, -0.12), nr); }, l.skin);
  if (l.moustache)
    c.Part(
        [&] {
          c.Smooth({at(0.45, -0.3), at(1.05, -0.26), at(1.1, -0.48), at(0.75, -0.4), at(0.45, -0.5)});
        },
        l.hair);
  pt m = at(0.68, -0.5);
  // The expression sets a minimum opening that the pose can exceed: shout with a mouth of 0.2
  // opens to 0.7, happy with 0.1 becomes 0.5, and calm with 0.1 stays at 0.1. At 0.05 or less the
  // mouth is drawn as a line.
  double open = std::max(p.mouth, (x == expression::shout || x == expression::hurt) ? 0.7 : 0.0);
  if (x == expression::happy && open < 0.3) open = 0.5;
  if (open > 0.05) {
    auto mouth = [&] {
      if (x == expression::happy)
        c.Smooth({m + pt{-R * 0.3, R * 0.05}, m + pt{R * 0.3, R * 0.08}, m + pt{R * 0.05, -R * 0.3 * open}}, true, 0.6);
      else c.Ellipse(m, R * 0.17, R * 0.2 * open + R * 0.04);
    };
    c.Fill(mouth, Hex(0x6a1f2a));
    // The tongue is a circle centred below the mouth, of which the clip leaves the upper part.
    c.Clipped(mouth, [&] { c.Fill([&] { c.Circle(m + pt{0, -R * 0.32}, R * 0.2); }, Hex(0xff7b8a)); });
    c.Ink(mouth, 0.5);
  } else if (x == expression::dead) {
    c.Stroke([&] { c.Poly({m + pt{-R * 0.2, 0}, m + pt{R * 0.2, 0}}, false); }, kInk, c.line * 0.6);
  } else {
    // A negative curve drops the corners by 0.08 R and lifts the middle by 0.04 R, which gives a
    // frown; calm stays straight.
    double curve = x == expression::calm ? 0 : -R * 0.08;
    c.Stroke(
        [&] {
          c.Smooth({m + pt{-R * 0.2, curve}, m + pt{0, -curve * 0.5}, m + pt{R * 0.22, curve}}, false);
        },
        kInk, c.line * 0.6);
  }
}

// Lies across the back from the rear hip to a point above and behind the shoulder. The hilt is
// left out while the katana is in hand, or the sword would show twice.
void Sheath(canvas& c, const joints& j, bool withHilt) {
  pt a = j.hipBack - j.fwd * 0.25 + j.up * 0.1, b = j.shoulder - j.fwd * 0.35 + j.up * 0.45;
  c.Part([&] { c.Capsule(a, b, 0.09, 0.1); }, Tone(0x5a1d22, 0.25, 0.3));
  if (withHilt) {
    pt d = Norm(b - a);
    c.Part([&] { c.Ellipse(b, 0.16, 0.06, std::atan2(d.y, d.x) * 180 / M_PI + 90); }, Tone(0xd9a63a));
    c.Part([&] { c.Capsule(b, b + d * 0.42, 0.07, 0.07); }, Tone(0x2a2a34));
  }
}

}  // namespace

// Smoothstep: starts and ends with zero speed, so movements settle gently. An input of 0.25 gives
// 0.156 and 0.5 gives 0.5; values outside 0..1 are held at the ends.
double Ease(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Fields without a line here, such as the face and the held weapon, cannot be mixed and switch
// from a to b at the halfway point. A new numeric field in pose needs its own line or it will jump
// too. Angles blend as plain numbers and not the short way round: 350 to 10 passes through 180.
pose Blend(const pose& a, const pose& b, double t) {
  pose p = t < 0.5 ? a : b;
  p.hip = Lerp(a.hip, b.hip, t);
  p.lean = Lr(a.lean, b.lean, t);
  p.nod = Lr(a.nod, b.nod, t);
  p.armFront = Lr(a.armFront, b.armFront, t);
  p.armBack = Lr(a.armBack, b.armBack, t);
  p.legFront = Lr(a.legFront, b.legFront, t);
  p.legBack = Lr(a.legBack, b.legBack, t);
  p.grip = Lr(a.grip, b.grip, t);
  p.wind = Lr(a.wind, b.wind, t);
  p.flutter = Lr(a.flutter, b.flutter, t);
  p.squash = Lr(a.squash, b.squash, t);
  p.spin = Lr(a.spin, b.spin, t);
  p.spinAbout = Lerp(a.spinAbout, b.spinAbout, t);
  p.mouth = Lr(a.mouth, b.mouth, t);
  p.shift = Lerp(a.shift, b.shift, t);
  return p;
}

// g is the point held in the fist, dir the weapon's direction in degrees and s its scale. Shapes
// are built from steps along d and across n, so the weapon turns as one piece around the fist.
void DrawWeapon(canvas& c, weapon w, pt g, double dir, double s) {
  pt d = Dir(dir), n = Perp(d);
  switch (w) {
    case weapon::none: return;
    case weapon::katana: {
      pt guard = g + d * (0.14 * s), tip = g + d * (1.75 * s);
      auto blade = [&] {
        c.Poly({guard + n * (0.06 * s), guard + d * (1.1 * s) + n * (0.075 * s), tip + n * (0.02 * s),
                tip - d * (0.18 * s) - n * (0.05 * s), guard - n * (0.05 * s)});
      };
      c.Toon(blade, Tone(0xe4edf5, 0.4, 0.25));
      c.Clipped(blade, [&] {
        c.Stroke(
            [&] {
              c.Poly({guard + n * (0.035 * s), tip + n * (0.01 * s)}, false);
            },
            Hex(0xffffff, 0.9), c.line * 0.5);
      });
      c.Ink(blade, 0.75);
      c.Part([&] { c.Capsule(g - d * (0.42 * s), guard, 0.065 * s, 0.065 * s); }, Tone(0xb5242c, 0.3, 0.35));
      // The handle's shape is repeated as a clip, so the slanted wrapping strokes end at its edge.
      c.Clipped([&] { c.Capsule(g - d * (0.42 * s), guard, 0.065 * s, 0.065 * s); },
                [&] {
                  for (int i = 0; i < 5; ++i) {
                    // The five bands go from 0.38 behind the grip point to 0.06 in front of it, in
                    // steps of 0.11.
                    pt q = g - d * ((0.38 - i * 0.11) * s);
                    c.Stroke(
                        [&] {
                          c.Poly({q - n * (0.08 * s), q + d * (0.05 * s) + n * (0.08 * s)}, false);
                        },
                        Hex(0x1f1418), c.line * 0.35);
                  }
                });
      // The guard is painted last to cover the seam between blade and handle.
      c.Part([&] { c.Ellipse(guard, 0.05 * s, 0.16 * s, dir); }, Tone(0xe0aa3c, 0.35, 0.3));
      return;
    }
    case weapon::club: {
      pt a = g - d * (0.2 * s), b = g + d * (1.2 * s);
      c.Part([&] { c.Capsule(a, b, 0.07 * s, 0.18 * s); }, Tone(0xb77a3e, 0.35, 0.3));
      c.Clipped([&] { c.Capsule(a, b, 0.07 * s, 0.18 * s); },
                [&] {
                  c.Stroke(
                      [&] {
                        c.Poly({g + d * (0.3 * s) + n * (0.04 * s), b - d * (0.1 * s) + n * (0.08 * s)}, false);
                      },
                      Hex(0x8a5526, 0.8), c.line * 0.35);
                });
      c.Part([&] { c.Capsule(a, g + d * (0.14 * s), 0.085 * s, 0.09 * s); }, Tone(0x2e2f3a, 0.3, 0.3));
      return;
    }
    case weapon::crowbar: {
      // A straight hexagonal bar, red paint with bare steel ends: a tight gooseneck with a
      // split claw at the far end, a bent flat chisel past the fist.
      pt a = g - d * (0.22 * s), b = g + d * (1.05 * s);
      std::vector<pt> bar = {a, b, b + d * (0.16 * s) + n * (0.1 * s), b + d * (0.12 * s) + n * (0.27 * s),
                             b - d * (0.04 * s) + n * (0.31 * s)};
      double w = 0.17 * s;
      // The bar is an open stroke with no area to outline, so a wider ink stroke goes first and
      // leaves half a line width showing on each side of the paint.
      c.Stroke([&] { c.Smooth(bar, false, 0.3); }, kInk, w + c.line);
      c.Stroke([&] { c.Smooth(bar, false, 0.3); }, Hex(0xcf2f2a), w);
      c.Stroke(
          [&] {
            c.Poly({a + d * (0.1 * s) + n * (0.035 * s), b - d * (0.05 * s) + n * (0.035 * s)}, false);
          },
          Hex(0xff8a7a, 0.8), 0.04 * s);
      // Bare steel where the paint wore off the hook, and the claw's notch.
      pt tip = bar.back();
      c.Stroke([&] { c.Poly({bar[3], tip}, false); }, Hex(0x9aa4ae), w * 0.8);
      c.Fill(
          [&] {
            c.Poly(
                {tip - d * (0.06 * s), tip + d * (0.05 * s) - n * (0.05 * s), tip + d * (0.05 * s) + n * (0.05 * s)});
          },
          kInk);
      pt chisel = a - d * (0.16 * s) - n * (0.09 * s);
      c.Stroke([&] { c.Poly({a + d * (0.02 * s), chisel}, false); }, kInk, w * 0.85 + c.line);
      c.Stroke([&] { c.Poly({a + d * (0.02 * s), chisel}, false); }, Hex(0x9aa4ae), w * 0.85);
      return;
    }
    case weapon::star: {
      auto star = [&] {
        std::vector<pt> p;
        // Eight corners 45 degrees apart, alternating between radius 0.28 and 0.09, make four
        // points, the first of them along dir.
        for (int i = 0; i < 8; ++i) p.push_back(g + Dir(dir + i * 45) * ((i % 2 ? 0.09 : 0.28) * s));
        c.Poly(p);
      };
      c.Part(star, Tone(0xb9c4cf, 0.4, 0.3));
      c.Fill([&] { c.Circle(g, 0.05 * s); }, kInk);
      return;
    }
  }
}

// Moves the hip so that the sole under the lower ankle rests on the ground: with ground 0 and low
// at -0.3, the hip rises by 0.3. Both ankles move along with the hip, so one correction is enough.
// Shift, spin and squash are not considered here; PlantInk covers poses that use them.
pose Plant(const look& l, pose p, double ground) {
  joints j = Solve(l, p);
  // Ankle to the bottom of the shoe, its outline included.
  double sole = l.body.legR * 0.95 + l.body.legR * 0.3 + 0.055;
  double low = std::min(j.ankleF.y, j.ankleB.y) - sole;
  p.hip.y += ground - low;
  return p;
}

// Gives the box around the drawn figure in figure units, with y up. It goes through DrawFigure, so
// outlines, clothing, spin, squash and shift count as well. A figure that leaves no ink gives a
// default box.
box InkBounds(const look& l, const pose& p, bool withWeapon) {
  // Drawn small on a scratch canvas wide enough for any pose.
  const double ppu = 40, size = 16;
  canvas c(size, size, 0.5, 0.5, ppu);
  c.LineFor(3.5);
  pose q = p;
  if (!withWeapon) q.hold = weapon::none;
  DrawFigure(c, l, q);
  // Cairo requires a flush before the pixels are read directly.
  cairo_surface_flush(c.surface());
  int w = c.PixelWidth(), h = c.PixelHeight(), stride = cairo_image_surface_get_stride(c.surface());
  const unsigned char* d = cairo_image_surface_get_data(c.surface());
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  // The stride counts bytes and can exceed the row's pixels, so the row start is found in bytes
  // first. Alpha is the top 8 bits of a pixel, and pixels at most half opaque are ignored, which
  // keeps faint soft edges from widening the box.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((reinterpret_cast<const uint32_t*>(d + size_t(y) * size_t(stride))[x] >> 24) > 127) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 < 0) return {};
  // Pixel rows run downwards, so the lowest row y1 becomes the bottom of the box. The + 1 takes in
  // the far edge of the last pixel: x1 = 359 gives 360 / 40 - 8 = 1, and y1 = 319 gives 8 - 320 /
  // 40 = 0.
  return {x0 / ppu - size / 2, size / 2 - (y1 + 1) / ppu, (x1 + 1) / ppu - size / 2, size / 2 - y0 / ppu};
}

// Corrects the shift and not the hip, because DrawFigure applies the shift outside spin and
// squash. The ink therefore moves by exactly the measured gap.
pose PlantInk(const look& l, pose p, double ground) {
  p.shift.y += ground - InkBounds(l, p).y0;
  return p;
}

// Turns the weapon 3 degrees at a time towards the nearer horizontal until the whole figure fits
// the box. A grip of 50 goes to 47 and 44, one of 100 to 103 and 106. It gives up close to 0 or
// after 40 steps, so the result may still stick out. Each step draws the figure again, which makes
// this costly.
pose KeepWeaponInside(const look& l, pose p, box in) {
  for (int step = 0; step < 40; ++step) {
    box b = InkBounds(l, p, true);
    if (b.x0 >= in.x0 && b.y0 >= in.y0 && b.x1 <= in.x1 && b.y1 <= in.y1) break;
    // Folds the angle into -180..180, so that 270 is treated as -90 and the comparisons below hold
    // for any number of turns.
    double g = std::remainder(p.grip, 360.0);
    if (std::fabs(g) < 3) break;
    p.grip = g > 90 ? g + 3 : g < -90 ? g - 3 : g > 0 ? g - 3 : g + 3;
  }
  return p;
}

// Centres the ink on x and puts its lowest edge at bottom, through the shift alone, so the pose
// keeps its shape.
pose PlaceInk(const look& l, pose p, double x, double bottom) {
  box b = InkBounds(l, p);
  p.shift = p.shift + pt{x - (b.x0 + b.x1) / 2, bottom - b.y0};
  return p;
}

// Like PlaceInk, but the middle of the ink's box lands on centre in both directions.
pose CentreInk(const look& l, pose p, pt centre) {
  box b = InkBounds(l, p);
  p.shift = p.shift + (centre - pt{(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2});
  return p;
}

// The order of the calls is the depth order, so moving one changes what covers what. Transforms
// act on the figure in reverse of their order here: squash first, then spin, then shift.
void DrawFigure(canvas& c, const look& l, const pose& p) {
  joints j = Solve(l, p);
  c.Save();
  c.Translate(p.shift.x, p.shift.y);
  if (p.spin != 0) {
    // The pivot is given relative to the body's centre line, the same offset that Solve adds to
    // the hip.
    pt o = p.spinAbout + pt{l.bodyCentre, 0};
    c.Translate(o.x, o.y);
    c.Rotate(p.spin);
    c.Translate(-o.x, -o.y);
  }
  // Squash scales the height about y = 0 and widens the figure by the inverse root: 0.81 makes it
  // 0.81 as tall and about 1.11 as wide. It must be above zero.
  if (p.squash != 1) {
    c.Translate(l.bodyCentre, 0);
    c.Scale(1 / std::sqrt(p.squash), p.squash);
    c.Translate(-l.bodyCentre, 0);
  }
  bool ninja = l.head == headgear::ninja;
  Head(c, l, p, j, true);  // tails and back hair behind everything
  Arm(c, l, j.shBack, j.elbowB, j.handB, true);
  if (ninja && p.sheath) Sheath(c, j, p.hold != weapon::katana);
  Leg(c, l, j.hipBack, j.kneeB, j.ankleB, true);
  Torso(c, l, p, j);
  Leg(c, l, j.hipFront, j.kneeF, j.ankleF, false);
  Head(c, l, p, j, false);
  // The weapon goes in before the front arm, so that the fist closes over the handle.
  if (p.hold != weapon::none) DrawWeapon(c, p.hold, j.handF, p.grip, p.hold == weapon::katana ? 0.85 : 1.0);
  Arm(c, l, j.shFront, j.elbowF, j.handF, false);
  c.Restore();
}

}  // namespace bake
