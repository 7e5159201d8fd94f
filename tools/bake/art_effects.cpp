// Effects: smoke puffs, flames (the fireball frames), the explosion, slash streaks, jump rings.
#include <cmath>

#include "catalogue.hpp"
#include "kit.hpp"
#include "rng.hpp"
#include "shapes.hpp"

namespace bake {

namespace {

// t runs from 0 on the first frame to 1 on the last, so n must be at least 2. Over that span the
// radius grows from 0.45 to 1.05 and the opacity falls from 1 to 0.25, slowly at first because t
// is squared.
void Smoke(canvas& c, int i, int n) {
  c.LineFor(2.5);
  double t = double(i) / (n - 1);
  double r = 0.45 + 0.6 * t;
  double a = 1 - 0.75 * t * t;
  // The seed does not depend on the frame, so each puff gets the same seed in the whole sequence
  // and keeps its shape while it grows.
  rng g(900);
  // Three puffs that drift apart and thin out.
  for (int k = 0; k < 3; ++k) {
    pt o = {(k - 1) * (0.25 + 0.25 * t), (k == 1 ? 0.25 : -0.1) + 0.35 * t};
    double rr = r * (k == 1 ? 1.0 : 0.72);
    Puff(c, o, rr, Tone(Mix(Hex(0xeeeae6), Hex(0x9a96a8), t * 0.6), 0.25, 0.3), 900 + k + uint64_t(g.Int(0, 3)), a,
         true);
  }
}

// Flames that point along +x: the head burns at the right, the tail licks back to the left.
void Fireball(canvas& c, int i, int n) {
  c.LineFor(1);
  // Dividing by n and not n - 1 makes the sequence loop: the frame after the last would equal the
  // first, with no doubled frame.
  double ph = 2 * M_PI * i / n;
  // wob is not scaled by s, so the small inner shapes waver as far as the outer one. The middle
  // layer gets the opposite sign and sways against the other two.
  auto comet = [&](double s, double wob) {
    c.Smooth({{0.55 * s, 0},
              {0.3 * s, 0.32 * s},
              {-0.15 * s, 0.3 * s + wob},
              {-0.75 * s, 0.12 * s - wob},
              {-0.55 * s, 0.0},
              {-0.8 * s, -0.1 * s + wob},
              {-0.15 * s, -0.3 * s - wob},
              {0.3 * s, -0.32 * s}});
  };
  double wob = 0.06 * std::sin(ph);
  c.Stroke([&] { comet(1, wob); }, Alpha(Hex(0x7a1a0a), 0.85), c.line * 1.6);
  c.Fill([&] { comet(1, wob); }, Hex(0xff4a1a));
  c.Fill(
      [&] {
        // The shift brings the smaller layer's head forward again: 0.1 + 0.55 * 0.72 is about 0.5,
        // close to the outer head at 0.55, so the layers bunch at the head and spread along the
        // tail.
        c.Save();
        c.Translate(0.1, 0);
        comet(0.72, -wob);
        c.Restore();
      },
      Hex(0xff9a2a));
  c.Fill(
      [&] {
        c.Save();
        c.Translate(0.2, 0);
        comet(0.42, wob);
        c.Restore();
      },
      Hex(0xfff2a0));
  rng r(1200 + i);
  for (int k = 0; k < 3; ++k)
    c.Fill([&] { c.Circle({r.Range(-0.95, -0.6), r.Range(-0.25, 0.25)}, r.Range(0.03, 0.07)); }, Hex(0xffb03a));
}

// Nine frames at 10 per second: flash, fireball with shock ring, burn-out, smoke.
void Explosion(canvas& c, int i) {
  c.LineFor(5);
  rng g(1300 + i);
  // Strength of the fire and size of the blast, one entry per frame, so i must stay within 0 to 8.
  // A longer sequence needs both tables extended.
  static const double fire[9] = {0.5, 1.0, 1.0, 0.85, 0.6, 0.35, 0.1, 0, 0};
  static const double radius[9] = {1.2, 2.6, 3.2, 3.4, 3.3, 3.0, 2.6, 2.2, 2.0};
  double f = fire[i], r = radius[i];
  // Smoke behind the fire takes over as the fire dies.
  if (i >= 3) {
    double a = i < 7 ? 0.9 : i == 7 ? 0.6 : 0.3;
    for (int k = 0; k < 5; ++k) {
      // The puffs sit 72 degrees apart, turn by 5 degrees a frame and rise by 0.3 a frame. Their
      // seeds depend only on k, so they keep their shapes as they move.
      pt o = Dir(k * 72 + 20 + i * 5) * (r * 0.45) + pt{0, 0.3 * (i - 3)};
      Puff(c, o, r * 0.45, Tone(Mix(Hex(0x5a5566), Hex(0xa8a4b0), (i - 3) / 6.0), 0.2, 0.3), 1300 + uint64_t(k), a,
           true);
    }
  }
  // The shock ring.
  if (i >= 1 && i <= 4) {
    // The ring widens as it thins and fades: radius 2.25 and width 0.15 on frame 1, radius 3.75
    // and width 0.09 on frame 3.
    double rr = 1.5 + i * 0.75;
    double a = 1.0 - (i - 1) * 0.28;
    c.Stroke([&] { c.Circle({0, 0}, rr); }, Hex(0xfff6d8, a * 0.9), 0.18 - i * 0.03);
    c.Stroke([&] { c.Circle({0, 0}, rr - 0.14); }, Hex(0xffb040, a * 0.5), 0.06);
  }
  if (f > 0) {
    // Jagged fireball: outer red, orange, yellow, white-hot core.
    auto burst = [&](double s, double seed) {
      std::vector<pt> p;
      // Seeding inside the lambda makes repeated calls with one seed give the same spikes. The
      // dark stroke and the red fill both use seed 1 and so fit each other.
      rng q{uint64_t(seed)};
      int spikes = 14;
      for (int k = 0; k < spikes * 2; ++k) {
        // The 28 points lie about 12.9 degrees apart, and a jitter of at most 6 degrees either way
        // cannot swap neighbours, so the outline does not fold over itself.
        double a = k * 180.0 / spikes + q.Range(-6, 6);
        p.push_back(Dir(a) * (s * (k % 2 ? q.Range(0.7, 0.8) : q.Range(0.95, 1.1))));
      }
      c.Smooth(p, true, 0.35);
    };
    double s = r * (0.55 + 0.45 * f);
    c.Stroke([&] { burst(s, 1); }, Alpha(kInk, 0.8 * f + 0.2), c.line * 1.4);
    c.Fill([&] { burst(s, 1); }, Hex(0xe8321e));
    c.Fill([&] { burst(s * 0.8, 2); }, Hex(0xff8a1e));
    c.Fill([&] { burst(s * 0.58 * (0.6 + 0.4 * f), 3); }, Hex(0xffd43a));
    c.Fill([&] { c.Circle({0, 0}, s * 0.33 * f); }, Hex(0xfffbe8));
    // Sparks flying out.
    for (int k = 0; k < 10; ++k) {
      pt d = Dir(g.Range(0, 360));
      double at = s * g.Range(0.95, 1.3);
      c.Stroke([&] { c.Poly({d * at, d * (at + 0.35)}, false); }, Hex(0xffe27a, f), 0.09);
    }
  }
}

// A tapered crescent streak along +x (the direction the blow travels).
void SlashStreak(canvas& c, bool super) {
  c.LineFor(3);
  // The tips keep their x whatever k is. With the shifts used below, the three layers' leading
  // edges nearly meet, at 1.35, 1.335 and 1.33, so the outer colours show mainly along the
  // trailing edge and tips.
  auto crescent = [&](double k) {
    c.Smooth({{1.35 * k, 0},
              {0.95 * k, 0.9 * k},
              {0.1, 1.3 * k},
              {-0.2, 1.28 * k},
              {0.55 * k, 0.72 * k},
              {0.82 * k, 0},
              {0.55 * k, -0.72 * k},
              {-0.2, -1.28 * k},
              {0.1, -1.3 * k},
              {0.95 * k, -0.9 * k}},
             true, 0.45);
  };
  rgba outer = super ? Hex(0xff4a1a, 0.9) : Hex(0x7fe8ff, 0.85);
  rgba mid = super ? Hex(0xffa83a) : Hex(0xc8f6ff);
  c.Fill([&] { crescent(1); }, outer);
  c.Fill(
      [&] {
        c.Save();
        c.Translate(0.12, 0);
        crescent(0.9);
        c.Restore();
      },
      mid);
  c.Fill(
      [&] {
        c.Save();
        c.Translate(0.25, 0);
        crescent(0.8);
        c.Restore();
      },
      Hex(0xffffff));
  if (super) {
    rng r(1400);
    for (int k = 0; k < 6; ++k) {
      pt p = Dir(r.Range(-60, 60)) * r.Range(1.0, 1.35);
      FlameShape(c, p, 0.1, 0.35, -0.1, Hex(0xffc43a, 0.9));
    }
  }
}

// The ring left in the air by a mid-air jump, seen from the side.
void JumpRing(canvas& c, bool super) {
  c.LineFor(1.5);
  rgba outer = super ? Hex(0xff5a2a) : Hex(0x6fe3ff);
  rgba inner = super ? Hex(0xffd84a) : Hex(0xffffff);
  c.Stroke([&] { c.Ellipse({0, 0}, 1.35, 0.42); }, Alpha(outer, 0.9), 0.22);
  c.Stroke([&] { c.Ellipse({0, 0}, 1.35, 0.42); }, inner, 0.09);
  c.Stroke([&] { c.Ellipse({0, 0.02}, 0.95, 0.26); }, Alpha(inner, 0.6), 0.05);
  // The wake of the push: fading arcs of smaller rings below, like ripples (lines hanging
  // straight down read as legs).
  for (int j = 1; j <= 2; ++j) {
    double rx = 1.35 - j * 0.3, ry = 0.42 - j * 0.09, y = -j * 0.26;
    // The scaling turns a unit circle into a flat ellipse. It is undone before the stroke, since
    // Cairo would otherwise squash the pen too. The path itself survives the restore.
    cairo_save(c.cr());
    cairo_translate(c.cr(), 0, y);
    cairo_scale(c.cr(), rx, ry);
    cairo_new_path(c.cr());
    // Runs through the lower half only and stops 0.35 radians short at both ends, leaving an open
    // ripple.
    cairo_arc_negative(c.cr(), 0, 0, 1, -0.35, -M_PI + 0.35);
    cairo_restore(c.cr());
    c.Source(Alpha(j == 1 ? outer : inner, 0.7 - j * 0.15));
    cairo_set_line_width(c.cr(), 0.07 - j * 0.012);
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    cairo_stroke(c.cr());
  }
}

}  // namespace

void AddEffects(catalogue& cat) {
  cat.Family("effects");
  // The frame count is given twice, to the catalogue and to the painter, which divides by it. Keep
  // the two equal or the animation ends early or fails to loop.
  cat.Frames("objects/smoke", 8, {2.6, 2.6, 0.5, 0.4, 64}, [](canvas& c, int i) { Smoke(c, i, 8); });
  // The pivot at 0.6 gives the tail more room than the head: the picture spans -1.14 to 0.76, and
  // the sparks reach about -1.02.
  cat.Frames("objects/fireball", 6, {1.9, 1.0, 0.6, 0.5, 64}, [](canvas& c, int i) { Fireball(c, i, 6); });
  cat.Frames("objects/explosion", 9, {9, 9, 0.5, 0.5, 48}, [](canvas& c, int i) { Explosion(c, i); });
  cat.OneEntryList("objects/slash-effect/slash-effect", {3, 2.8, 0.5, 0.5, 64},
                   [](canvas& c, int) { SlashStreak(c, false); });
  cat.OneEntryList("objects/slash-effect/slash-effect-super", {3, 2.8, 0.5, 0.5, 64},
                   [](canvas& c, int) { SlashStreak(c, true); });
  cat.OneEntryList("objects/jump-ring/jump-ring", {3, 1.9, 0.5, 0.6, 64}, [](canvas& c, int) { JumpRing(c, false); });
  cat.OneEntryList("objects/jump-ring/jump-ring-super", {3, 1.9, 0.5, 0.6, 64},
                   [](canvas& c, int) { JumpRing(c, true); });
}

}  // namespace bake
