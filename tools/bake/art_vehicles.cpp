// Vehicles of the road, rail and sea levels: cabs, trailers, locomotive, wagons, ship hulls,
// wheels and couplings. Origins sit on the deck line (y = 0) so crates stack from there.
#include <cmath>

#include "catalogue.hpp"
#include "rng.hpp"
#include "scenery.hpp"

namespace bake {

namespace {

const tone kTyre = Tone(0x26262e, 0.25, 0.3);
const tone kChrome = Tone(0xc9d2dc, 0.45, 0.3);
const tone kDarkSteel = Tone(0x3c4250, 0.3, 0.3);
// Mostly see-through, as it is laid over a hole cut in the cab and whatever is behind must stay
// visible.
const rgba kGlass = Hex(0x9fe6ff, 0.38);

// Dark wheel well, 12% larger than the wheel. For a wheel of 0.75 the radius is 0.84, which leaves
// a 0.09 rim of shadow around the separately drawn wheel.
void Arch(canvas& c, pt centre, double r) {
  c.Fill([&] { c.Circle(centre, r * 1.12); }, Hex(0x121118));
}

}  // namespace

// Draws a wheel centred on the origin, so it can be rotated in place. Both kinds share the line
// width, taken from the diameter, and the hub at the end.
void DrawVehicleWheel(canvas& c, double r, bool train) {
  c.LineFor(2 * r);
  // Pulled in by half a line width so that the outline's outer edge lands on r and not beyond it.
  auto rim = [&] { c.Circle({0, 0}, r - c.line * 0.5); };
  if (train) {
    c.Part([&] { c.Circle({0, 0}, r - c.line * 0.5); }, Tone(0x6a707c, 0.35, 0.3));
    c.Part([&] { c.Circle({0, 0}, r * 0.8); }, Tone(0x8a919c, 0.35, 0.3));
    // Eight spokes, 45 degrees apart, ending at 0.72 r so they stay inside the 0.8 r disc.
    for (int k = 0; k < 8; ++k)
      c.Stroke(
          [&] {
            c.Poly({Dir(k * 45) * (r * 0.2), Dir(k * 45) * (r * 0.72)}, false);
          },
          Hex(0x3a404a), c.line * 0.8);
    // The one part that is off centre and not repeated around the wheel, so it makes the turning
    // easy to see.
    c.Part([&] { c.Circle(Dir(90) * (r * 0.45), r * 0.12); }, Tone(0xb8403a));
  } else {
    c.Part(rim, kTyre);
    // The tread marks run out to r, past the inset rim, so they are clipped to it.
    c.Clipped(rim, [&] {
      for (int k = 0; k < 16; ++k)
        c.Stroke([&] { c.Poly({Dir(k * 22.5) * (r * 0.82), Dir(k * 22.5) * r}, false); }, Hex(0x121218), c.line * 0.5);
    });
    c.Part([&] { c.Circle({0, 0}, r * 0.55); }, kChrome);
    for (int k = 0; k < 6; ++k) c.Part([&] { c.Circle(Dir(k * 60 + 90) * (r * 0.34), r * 0.07); }, kDarkSteel);
  }
  // Drawn last to cover the middle of either wheel.
  c.Part([&] { c.Circle({0, 0}, r * 0.15); }, kDarkSteel);
}

// Truck cab facing right. Origin: the top of the chassis at the cab's middle. Wheels (radius
// 0.75) belong at (-2.4, -1.45) and (2.6, -1.45); the driver sits behind the window.
void DrawCab(canvas& c, const palette& p, bool semi) {
  c.LineFor(6);
  // The flag changes the paint here, the hood length below, and whether there is a bull bar.
  tone paint = Tone(semi ? p.accent2 : p.accent, 0.35, 0.3);
  // Exhaust stack and air tank behind the cab.
  c.Part([&] { c.RoundRect(-2.3, 0, 0.38, 6.0, 0.12); }, kChrome);
  c.Part([&] { c.RoundRect(-2.42, 5.7, 0.62, 0.3, 0.1); }, kDarkSteel);
  // Chassis, bumper, fuel tank.
  c.Part([&] { c.RoundRect(-3.8, -1.0, 8.0, 1.05, 0.2); }, kDarkSteel);
  // Painted over the chassis to cut the wells into it. The centres must match the wheel positions
  // given above.
  Arch(c, {-2.4, -1.45}, 0.75);
  Arch(c, {2.6, -1.45}, 0.75);
  c.Part([&] { c.RoundRect(-1.4, -1.25, 2.2, 0.8, 0.35); }, kChrome);
  c.Part([&] { c.RoundRect(3.9, -1.1, 0.45, 1.3, 0.15); }, kChrome);
  // Hood and cab.
  double front = semi ? 3.3 : 4.1;
  // The nose ends at front, 3.3 or 4.1. Grille, headlamp and bull bar are all placed relative to
  // it, so they follow when it changes.
  auto hood = [&] { c.RoundPoly({{1.2, 0}, {front, 0}, {front, 2.1}, {1.2, 2.5}}, 0.3); };
  c.Part(hood, paint);
  c.Clipped(hood, [&] {
    // Five slats, from y = 0.35 to 1.63. They stick out 0.05 past the nose, which the clip trims
    // off.
    for (double y = 0.35; y < 1.9; y += 0.32) c.Fill([&] { c.Rect(front - 0.45, y, 0.5, 0.16); }, Hex(0x2a2a30));
  });
  c.Part([&] { c.RoundRect(front - 0.35, 1.25, 0.35, 0.45, 0.1); }, Tone(0xfff2a0, 0.3, 0.2));
  auto cab = [&] { c.RoundPoly({{-1.7, 0}, {1.5, 0}, {1.5, 2.2}, {2.9, 2.6}, {2.6, 4.7}, {-1.7, 4.7}}, 0.3); };
  auto window = [&] { c.RoundPoly({{0.2, 2.5}, {2.55, 2.7}, {2.3, 4.35}, {0.2, 4.35}}, 0.15); };
  // The window is a hole with tinted glass so the driver behind shows through.
  c.Save();
  // The cab goes on a temporary layer of its own. Clearing the window straight on the canvas would
  // also erase anything painted there earlier.
  cairo_push_group(c.cr());
  c.Toon(cab, paint);
  cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
  // Under the CLEAR operator only the shape counts; the colour is ignored.
  c.Fill(window, Hex(0, 1));
  // Must be back to OVER before the glass is filled, or the tint would erase as well and leave a
  // bare hole.
  cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
  c.Fill(window, kGlass);
  c.Clipped(window, [&] {
    c.Fill([&] { c.Poly({{0.4, 4.4}, {1.0, 4.4}, {0.4, 2.6}, {0.1, 2.6}}); }, Hex(0xffffff, 0.35));
  });
  // Turns the finished layer into the source, and the paint call blends it onto the canvas with
  // the hole intact. The Save and Restore around it keep that source from leaking into later
  // drawing.
  cairo_pop_group_to_source(c.cr());
  cairo_paint(c.cr());
  c.Restore();
  // The outlines of window and cab are inked on the canvas itself, after the layer is merged, so
  // clearing the hole can't eat into them.
  c.Ink(window, 0.8);
  c.Stroke([&] { c.Poly({{-0.2, 0.4}, {-0.2, 4.4}}, false); }, paint.dark, c.line * 0.6);
  c.Part([&] { c.RoundRect(-1.0, 1.7, 0.5, 0.14, 0.07); }, kChrome);
  c.Ink(cab);
  if (!semi) c.Part([&] { c.RoundRect(front - 0.1, -0.6, 0.5, 2.5, 0.2); }, kChrome);  // bull bar
  c.Part([&] { c.RoundRect(-0.3, 4.7, 2.0, 0.3, 0.12); }, Tone(0xffb03a, 0.4, 0.2));
}

// Flatbed: deck top at y = 0, 15 long (five crate columns), wheels at y -1.45.
void DrawTrailer(canvas& c, const palette& p, bool semi) {
  c.LineFor(2.6);
  tone paint = Tone(semi ? p.metal : p.accent, 0.35, 0.3);
  // Drawn first, unlike in DrawCab, so the frame covers the tops of the wells: they reach y =
  // -0.61 and the frame spans -1.0 to -0.45.
  for (double x : {-5.3, -3.8, 3.8, 5.3}) Arch(c, {x, -1.45}, 0.75);
  c.Part([&] { c.RoundRect(-7.2, -1.0, 14.4, 0.55, 0.12); }, kDarkSteel);
  auto deck = [&] { c.RoundRect(-7.6, -0.55, 15.2, 0.55, 0.12); };
  c.Part(deck, paint);
  c.Clipped(deck, [&] {
    // Board joints every 1.5 from -7.5 to 7.5. That makes ten boards, two under each of the five
    // crate columns, which are 3 wide.
    for (double x = -7.5; x < 7.6; x += 1.5) c.Fill([&] { c.Rect(x, -0.55, 0.08, 0.55); }, Alpha(paint.dark, 0.9));
  });
  // Seven stakes, from -7.3 to 7.28; each rises 0.3 above the deck line.
  for (double x = -7.3; x < 7.4; x += 2.43) c.Part([&] { c.RoundRect(x - 0.09, -0.5, 0.18, 0.8, 0.05); }, kDarkSteel);
  c.Part([&] { c.RoundRect(-1.6, -1.3, 3.2, 0.35, 0.15); }, Tone(0xd0d6dd, 0.4, 0.3));   // mud guard
  if (semi) c.Part([&] { c.RoundRect(5.7 - 6.0, -2.2, 0.25, 1.3, 0.08); }, kDarkSteel);  // landing leg
  c.Part([&] { c.Circle({-7.2, -0.8}, 0.15); }, Tone(0xff4a3a, 0.4, 0.2));
}

// Locomotive facing right, running board at y = 0, bogie wheels (radius 0.75) at y -1.45.
void DrawLocomotive(canvas& c, const palette& p) {
  c.LineFor(7);
  tone paint = Tone(p.accent, 0.35, 0.3), trim = Tone(p.groundAccent, 0.35, 0.3);
  // Two wheel pairs, mirrored about the middle. The frame is drawn next and hides the tops of the
  // wells.
  for (double x : {-5.0, -3.4, 3.4, 5.0}) Arch(c, {x, -1.45}, 0.75);
  c.Part([&] { c.RoundRect(-6.6, -1.1, 13.2, 1.1, 0.2); }, kDarkSteel);
  c.Part([&] { c.Poly({{6.6, -1.1}, {7.4, -1.6}, {7.4, -0.6}, {6.6, 0}}); }, kDarkSteel);  // pilot
  auto hood = [&] { c.RoundRect(-1.5, 0, 7.6, 3.2, 0.3); };
  c.Part(hood, paint);
  c.Clipped(hood, [&] {
    // Wider than the hood on both sides and clipped to it, so the stripe meets the edges without a
    // gap.
    c.Fill([&] { c.Rect(-1.6, 1.1, 8, 0.5); }, trim.base);
    for (double x = 0; x < 6; x += 0.9) c.Fill([&] { c.Rect(x, 2.1, 0.5, 0.8); }, Alpha(paint.dark, 0.9));
  });
  // Inked again because the clipped stripe has painted over the inner part of the outline.
  c.Ink(hood);
  auto cab = [&] { c.RoundRect(-6.2, 0, 4.9, 4.8, 0.3); };
  auto window = [&] { c.RoundRect(-4.0, 2.6, 2.2, 1.7, 0.15); };
  c.Save();
  // Same layer method as in DrawCab: paint, clear the window, tint it, then merge.
  cairo_push_group(c.cr());
  c.Toon(cab, paint);
  // Same height and thickness as the stripe on the hood, so the two read as one band along the
  // engine. It ends at 1.6, well below the window at 2.6.
  c.Clipped(cab, [&] { c.Fill([&] { c.Rect(-6.3, 1.1, 5.1, 0.5); }, trim.base); });
  cairo_set_operator(c.cr(), CAIRO_OPERATOR_CLEAR);
  c.Fill(window, Hex(0, 1));
  cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
  c.Fill(window, kGlass);
  cairo_pop_group_to_source(c.cr());
  cairo_paint(c.cr());
  c.Restore();
  c.Ink(window, 0.8);
  c.Ink(cab);
  c.Part([&] { c.RoundRect(-6.5, 4.7, 5.5, 0.35, 0.15); }, kDarkSteel);
  c.Part([&] { c.RoundRect(2.5, 3.2, 0.7, 0.9, 0.15); }, kDarkSteel);  // stack
  c.Part([&] { c.Circle({6.1, 2.6}, 0.3); }, Tone(0xfff2a0, 0.3, 0.2));
  c.Stroke([&] { c.Poly({{-6.2, 0.5}, {6.2, 0.5}}, false); }, kChrome.light, c.line * 0.5);
}

// Flat wagon: deck top at y = 0, 15 long, bogies at y -1.45.
void DrawWagon(canvas& c, const palette& p) {
  c.LineFor(2.6);
  tone paint = Tone(p.mid, 0.3, 0.3);
  for (double x : {-5.6, -4.0, 4.0, 5.6}) Arch(c, {x, -1.45}, 0.75);
  // Each bogie frame is centred between its two wheels: -4.8 is midway between -5.6 and -4.0.
  for (double x : {-4.8, 4.8}) c.Part([&] { c.RoundRect(x - 1.6, -1.5, 3.2, 0.7, 0.2); }, kDarkSteel);
  auto deck = [&] { c.RoundRect(-7.5, -0.9, 15, 0.9, 0.12); };
  c.Part(deck, paint);
  c.Clipped(deck, [&] {
    // Joints one unit apart, from -7 to 7; the band below darkens the bottom 0.25 of the deck side
    // as shading.
    for (double x = -7; x < 7.5; x += 1.0) c.Fill([&] { c.Rect(x, -0.9, 0.06, 0.9); }, Alpha(paint.dark, 0.8));
    c.Fill([&] { c.Rect(-7.6, -0.9, 15.2, 0.25); }, Alpha(paint.dark, 0.9));
  });
  for (double x : {-7.4, 7.4}) c.Part([&] { c.RoundRect(x - 0.1, -0.8, 0.2, 1.0, 0.05); }, Tone(p.accent, 0.35, 0.3));
}

// A cargo ship's hull seen from the side: deck at y = 0, bow to the right, waterline at -3.
void DrawShipHull(canvas& c, const palette& p, double len) {
  c.LineFor(7);
  // Nearly every x below is measured from this half length, so one drawing serves hulls of
  // different sizes. The bow overhangs by 1.2: a length of 60 spans -30 to 31.2.
  double h = len / 2;
  tone hull = Tone(p.ground, 0.3, 0.35), bottom = Tone(0xb8342c, 0.3, 0.35);
  auto shape = [&] { c.RoundPoly({{-h, 0.2}, {h + 1.2, 0.6}, {h - 1.0, -5.2}, {-h + 0.6, -5.2}, {-h, -3.8}}, 0.35); };
  c.Toon(shape, hull, c.line, c.line * 2);
  c.Clipped(shape, [&] {
    // The bottom paint reaches up to -3.2. The white band, -3.3 to -3.0, is drawn after it and
    // hides the seam, so its top edge is the waterline.
    c.Fill([&] { c.Rect(-h - 2, -6, len + 4, 2.8); }, bottom.base);
    c.Fill([&] { c.Rect(-h - 2, -3.3, len + 4, 0.3); }, Hex(0xf4f0e6));
    c.Fill([&] { c.Rect(-h - 2, -0.4, len + 4, 0.35); }, Lighter(hull.base, 0.25));
    for (double x = -h + 2; x < h - 1; x += 1.5) c.Fill([&] { c.Circle({x, -1.5}, 0.09); }, Alpha(hull.dark, 0.9));
    c.Fill([&] { c.Circle({h - 2.0, -1.4}, 0.5); }, hull.dark);
  });
  // Restores the outline where the clipped bands ran over it.
  c.Ink(shape);
  // Railing along the deck.
  for (double x = -h + 0.3; x < h + 0.5; x += 1.2) c.Stroke([&] { c.Poly({{x, 0.2}, {x, 1.1}}, false); }, kInk, 0.08);
  c.Stroke([&] { c.Poly({{-h + 0.2, 1.1}, {h + 0.6, 1.3}}, false); }, kInk, 0.1);
  c.Stroke([&] { c.Poly({{-h + 0.2, 1.1}, {h + 0.6, 1.3}}, false); }, Hex(0xe8eef4), 0.05);
}

namespace {

void Bridge(canvas& c, const palette& p) {
  c.LineFor(9);
  tone white = Tone(0xeeeae2, 0.3, 0.3);
  // Painted before the decks, so the top deck, which ends at 5.7, hides the funnel's foot at 5.6.
  c.Part([&] { c.RoundRect(1.2, 5.6, 1.6, 3.2, 0.2); }, Tone(p.accent, 0.35, 0.3));  // funnel
  c.Part([&] { c.RoundRect(1.1, 8.4, 1.8, 0.4, 0.1); }, kDarkSteel);
  for (int deck = 0; deck < 3; ++deck) {
    // Three storeys, each 1.9 high and 1.2 narrower than the one below: 7, 5.8 and 4.6 wide.
    double y = deck * 1.9, w = 7 - deck * 1.2;
    auto block = [&] { c.RoundRect(-w / 2, y, w, 1.9, 0.15); };
    c.Part(block, white);
    // Windows are 0.6 wide, so starting them before w / 2 - 0.6 keeps the last one within the
    // wall.
    for (double x = -w / 2 + 0.4; x < w / 2 - 0.6; x += 0.9)
      c.Part([&] { c.RoundRect(x, y + 0.7, 0.6, 0.7, 0.08); }, Tone(deck == 2 ? 0xffd27a : 0x5a7fa8, 0.3, 0.3));
  }
  // The mast stands on the roof of the top deck, at 3 * 1.9 = 5.7.
  c.Stroke([&] { c.Poly({{-0.8, 5.7}, {-0.8, 8.5}}, false); }, kInk, 0.1);
  c.Stroke([&] { c.Poly({{-1.6, 7.8}, {0, 7.8}}, false); }, kInk, 0.08);
}

void Coupling(canvas& c, bool train) {
  c.LineFor(0.6);
  // Points along +x from its hinge at the origin; the game turns it towards its target.
  if (train) {
    c.Part([&] { c.RoundRect(0, -0.18, 2.6, 0.36, 0.12); }, kDarkSteel);
    c.Part([&] { c.RoundRect(2.3, -0.3, 0.55, 0.6, 0.12); }, Tone(0x5a606c, 0.35, 0.3));
  } else {
    c.Part([&] { c.Poly({{0, -0.22}, {2.6, -0.1}, {2.6, 0.1}, {0, 0.22}}); }, Tone(0x4a505e, 0.35, 0.3));
    c.Part([&] { c.Circle({2.7, 0}, 0.2); }, kChrome);
  }
  // The hinge disc comes last so that it covers the root of either kind of bar.
  c.Part([&] { c.Circle({0, 0}, 0.24); }, kChrome);
}

}  // namespace

// Registers the vehicle pictures level by level. The callbacks hold a pointer to the level's
// palette, not a copy, so that palette has to outlive every call the catalogue makes to them.
void AddVehicles(catalogue& cat) {
  cat.Family("vehicles");
  for (const char* level : {"road-train", "semi-trucks"}) {
    const palette* p = &Palette(level);
    // Decided by an exact match on the level name, and passed on to DrawCab and DrawTrailer. A
    // renamed level would silently get the other design.
    bool semi = std::string(level) == "semi-trucks";
    std::string base = std::string("levels/") + level + "/vehicles/";
    // The origin is written as distance over size: 4.0 from the left of 9.2 and 2.3 from the
    // bottom of 8.6. That just clears the wheel wells, which reach down to -2.29, so check these
    // numbers when the drawing grows.
    cat.Sprite(base + "cab", {9.2, 8.6, 4.0 / 9.2, 2.3 / 8.6, 48}, [p, semi](canvas& c, int) { DrawCab(c, *p, semi); });
    cat.Sprite(base + "trailer", Grown({15.8, 2.2, 0.5, 1.7 / 2.2, 48}, 0.06, 0.65, 0.06, -0.08),
               [p, semi](canvas& c, int) { DrawTrailer(c, *p, semi); });
    // A wheel of radius 0.75 fills the 1.5 square exactly; the padding gives its edge some room.
    cat.Sprite(base + "wheel", Padded({1.5, 1.5, 0.5, 0.5, 64}, 0.05),
               [](canvas& c, int) { DrawVehicleWheel(c, 0.75, false); });
    // The origin is 0.25 in from the left end, enough for the hinge disc of radius 0.24.
    cat.Sprite(base + "coupling", Padded({3.0, 0.6, 0.25 / 3.0, 0.5, 64}, 0.3, 0.06),
               [](canvas& c, int) { Coupling(c, false); });
  }
  {
    const palette* p = &Palette("freight-train");
    std::string base = "levels/freight-train/vehicles/";
    // Leaves 7.0 to the left for the cab roof, which starts at -6.5, and 8.0 to the right for the
    // pilot, which ends at 7.4.
    cat.Sprite(base + "locomotive", {15, 7.8, 7.0 / 15, 2.4 / 7.8, 48}, [p](canvas& c, int) { DrawLocomotive(c, *p); });
    cat.Sprite(base + "wagon", Grown({15.4, 2.6, 0.5, 2.1 / 2.6, 48}, 0.1, 0.65, 0.1, -0.2),
               [p](canvas& c, int) { DrawWagon(c, *p); });
    cat.Sprite(base + "wheel", Padded({1.5, 1.5, 0.5, 0.5, 64}, 0.05),
               [](canvas& c, int) { DrawVehicleWheel(c, 0.75, true); });
    cat.Sprite(base + "coupling", Padded({3.0, 0.7, 0.25 / 3.0, 0.5, 64}, 0.3, 0.06),
               [](canvas& c, int) { Coupling(c, true); });
  }
  {
    const palette* p = &Palette("cargo-ship");
    // The length passed to DrawShipHull must fit the sprite: 31 to the left and 33 to the right
    // hold a hull from -30 to 31.2.
    cat.Sprite("levels/cargo-ship/vehicles/hull", {64, 7.2, 31.0 / 64, 5.6 / 7.2, 48},
               [p](canvas& c, int) { DrawShipHull(c, *p, 60); });
    cat.Sprite("levels/cargo-ship/vehicles/bridge", Padded({7.4, 9.2, 0.5, 0.1 / 9.2, 48}, 0.1),
               [p](canvas& c, int) { Bridge(c, *p); });
  }
  {
    const palette* p = &Palette("whaves");
    // The same hull at length 40, from -20 to 21.2. The sprite shrinks by the same 20, so the
    // margins match those of the larger ship.
    cat.Sprite("levels/whaves/ship/ship", {44, 7.2, 21.0 / 44, 5.6 / 7.2, 48},
               [p](canvas& c, int) { DrawShipHull(c, *p, 40); });
    cat.Sprite("levels/whaves/ship/bridge", Padded({7.4, 9.2, 0.5, 0.1 / 9.2, 48}, 0.1),
               [p](canvas& c, int) { Bridge(c, *p); });
  }
}

}  // namespace bake
