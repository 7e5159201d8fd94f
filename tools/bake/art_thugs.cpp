// Thugs: stockier than the hero, two looks per kind ("indoor": overalls and caps, "outdoor":
// jackets and beanies), each with a club or a crowbar. Boss thugs use the same pictures.
#include <cmath>
#include <functional>

#include "catalogue.hpp"
#include "characters.hpp"
#include "rig.hpp"

namespace bake {

namespace {

// Proportions shared by all four looks. ThugLook starts from this and then sets clothes, colours
// and weapon, so a change here reshapes every thug picture.
look ThugBase() {
  look l;
  build& b = l.body;
  b.headR = 0.62;
  b.neck = 0.05;
  b.torsoLen = 1.0;
  b.shoulderW = 1.22;
  b.hipW = 0.98;
  b.belly = 0.14;
  b.upperArm = 0.5;
  b.foreArm = 0.5;
  b.armR = 0.21;
  b.handR = 0.21;
  b.thigh = 0.46;
  b.shin = 0.46;
  b.legR = 0.24;
  b.footLen = 0.52;
  l.bodyCentre = -0.5;
  l.shoes = Tone(0x3a2a22, 0.3, 0.3);
  return l;
}

// Variant 1 carries the club; any other value takes the else branch and gets the crowbar, so no
// variant number is rejected.
look ThugLook(bool indoor, int variant) {
  look l = ThugBase();
  if (indoor) {
    l.outfit = costume::overalls;
    l.head = headgear::cap;
    if (variant == 1) {
      l.skin = Tone(0xeab48c, 0.3, 0.28);
      l.top = Tone(0xf0a53a);   // shirt
      l.legs = Tone(0x3a6fc8);  // overalls
      l.hat = Tone(0xd8423a);
      l.accent = Tone(0xf6d04a);
      l.stubble = true;
      l.carried = weapon::club;
    } else {
      l.skin = Tone(0xb47a54, 0.3, 0.28);
      l.top = Tone(0xd9d2c4);
      l.legs = Tone(0x5f8c36);
      l.hat = Tone(0xf08a26);
      l.accent = Tone(0xffe16a);
      l.hair = Tone(0x2a1d18, 0.25, 0.3);
      l.beard = true;
      l.carried = weapon::crowbar;
    }
    // Has to follow the variant branches, which set the skin tone being copied.
    l.hands = l.skin;
  } else {
    l.outfit = costume::jacket;
    l.head = headgear::beanie;
    if (variant == 1) {
      l.skin = Tone(0xeab48c, 0.3, 0.28);
      l.top = Tone(0xb8452e);
      l.legs = Tone(0x3d5a8c);
      l.hat = Tone(0x2f6e52);
      l.accent = Tone(0x8a3322);
      l.stubble = true;
      l.carried = weapon::club;
      l.hands = Tone(0x3a3030, 0.3, 0.3);
    } else {
      l.skin = Tone(0x8e5c3e, 0.3, 0.28);
      l.top = Tone(0x4c6f7c);
      l.legs = Tone(0x5c4632);
      l.hat = Tone(0xe07826);
      l.accent = Tone(0x35525c);
      l.hair = Tone(0x1e1512, 0.25, 0.3);
      l.moustache = true;
      l.carried = weapon::crowbar;
      l.hands = l.skin;
    }
  }
  // Copied last because each branch above picks its own top.
  l.sleeve = l.top;
  return l;
}

// Samples one sine cycle at step i of n. Step n would equal step 0, so frames 0 to n-1 loop
// without a repeated picture; n = 4 gives 0, 1, 0, -1.
double Wave(int i, int n, double phase = 0) { return std::sin(2 * M_PI * double(i) / n + phase); }

// Common starting point for Idle, Slash and Jumping. It leaves the hip alone, and standing poses
// built on it go through Plant and PlantInk at the end.
pose Stance(const look& l) {
  pose p;
  p.lean = 6;
  p.legFront = {16, 18};
  p.legBack = {-16, 10};
  p.armFront = {28, 38};
  p.armBack = {-12, 35};
  p.hold = l.carried;
  p.grip = 38;
  p.face = expression::fierce;
  return p;
}

// Adds one slow wave to Stance. Frame 1 has b = 0.87, so the lean goes from 6 to about 7.7. The
// legs move too, which is why planting comes after the changes.
pose Idle(const look& l, int i) {
  pose p = Stance(l);
  double b = Wave(i, 6);
  p.legFront.b += 5 * b;
  p.legBack.b += 4 * b;
  p.lean += 2 * b;
  p.armFront.a += 3 * b;
  p.armBack.a += 4 * b;
  p.nod = 2 * b;
  return PlantInk(l, Plant(l, p));
}

pose Running(const look& l, int i) {
  pose p;
  double ph = 2 * M_PI * i / 8;
  // The parameter hides the outer ph, so the same formula serves both legs at different phases.
  auto leg = [](double ph) {
    double swing = std::sin(ph);
    double lift = 0.5 + 0.5 * std::cos(ph);  // bent most while swinging forwards
    // The 0.4 damps the bend while the leg is well behind. Frame 2 (swing 1, lift 0.5) gives {38,
    // 50}, frame 6 (swing -1, lift 0.5) gives {-38, 29}.
    return limb{38 * swing, 15 + 70 * lift * (swing > -0.3 ? 1 : 0.4)};
  };
  p.legFront = leg(ph);
  // Half a cycle behind the front leg, so the legs alternate: on frame 0 one bends 85 and the
  // other 15.
  p.legBack = leg(ph + M_PI);
  p.lean = 14;
  // The sine is subtracted here and added for the back arm, so each arm swings against the leg on
  // its own side.
  p.armFront = {55 - 35 * std::sin(ph), 75};
  p.armBack = {10 + 40 * std::sin(ph), 60};
  p.hold = l.carried;
  p.grip = 75 - 15 * std::sin(ph);
  p.face = expression::shout;
  // Twice the stride rate, which gives one nod per step: 3 on frames 0 and 4, -3 on frames 2 and
  // 6.
  p.nod = 3 * std::cos(2 * ph);
  return PlantInk(l, Plant(l, p));
}

// Frame 1 is the strike: the game tests the blow as the slash reaches it.
pose SlashArms(pose p, int i) {
  // One row per frame: the two front arm values, then the grip. The index is not checked, so i
  // must be 0 to 5.
  static const double arm[6][3] = {{150, 30, 125}, {95, 0, -10}, {45, 10, -55},
                                   {35, 20, -60},  {40, 50, 20}, {35, 80, 80}};
  static const double lean[6] = {-8, 22, 28, 24, 14, 8};
  p.armFront = {arm[i][0], arm[i][1]};
  p.grip = arm[i][2];
  // Added to the caller's lean, not assigned, so the starting lean matters. Slash zeroes it first
  // and FallingSlash takes Air's 4 off afterwards; both lean 22 on frame 1.
  p.lean += lean[i];
  p.armBack = i == 0 ? limb{-40, 40} : limb{-30, 30};
  p.face = i <= 2 ? expression::shout : expression::fierce;
  return p;
}

pose Slash(const look& l, int i) {
  pose p = Stance(l);
  p.lean = 0;
  // Frame 0 keeps the legs of Stance for the wind-up; from the strike onwards the legs spread into
  // a lunge.
  if (i >= 1) p.legFront = {38, 30}, p.legBack = {-28, 10};
  return PlantInk(l, Plant(l, SlashArms(p, i)));
}

// Off the ground, so it sets its own hip height and is returned without planting. Falling,
// FallingSlash and the last jump frame build on it.
pose Air(const look& l) {
  pose p;
  p.hip = {0, 1.3};
  p.lean = 4;
  p.legFront = {40, 55};
  p.legBack = {-10, 45};
  p.armFront = {90, 60};
  p.armBack = {-70, 30};
  p.hold = l.carried;
  p.grip = 100;
  p.face = expression::shout;
  return p;
}

// Limbs sway around Air: over the four frames the front arm goes 90, 98, 90, 82 and the back arm
// -70, -85, -70, -55.
pose Falling(const look& l, int i) {
  pose p = Air(l);
  double w = Wave(i, 4);
  p.armBack.a -= 15 * w;
  p.armFront.a += 8 * w;
  p.legFront.a += 6 * w;
  p.legBack.a -= 6 * w;
  return p;
}

pose FallingSlash(const look& l, int i) {
  // Clamped to the last row of the arm table, so a longer animation would hold its final frame.
  pose p = SlashArms(Air(l), std::min(i, 5));
  p.lean = p.lean - 4;
  return p;
}

// Frame 0 crouches and frame 1 stretches, both still planted; any later frame is airborne.
pose Jumping(const look& l, int i) {
  pose p = Stance(l);
  switch (i) {
    case 0:
      p.lean = 24;
      p.legFront = {65, 100};
      p.legBack = {15, 90};
      p.armBack = {-50, 20};
      p.squash = 0.9;
      p.face = expression::effort;
      return PlantInk(l, Plant(l, p));
    case 1:
      p.lean = 12;
      p.legFront = {25, 25};
      p.legBack = {-10, 15};
      p.armBack = {60, 30};
      p.squash = 1.06;
      return PlantInk(l, Plant(l, p));
    default:
      // Replaces the whole Stance pose, so the tucked limbs must be set after this line.
      p = Air(l);
      p.legFront = {55, 80};
      p.legBack = {20, 70};
      p.armBack = {100, 30};
      return p;
  }
}

// Reels backwards around a lean of -24: with three frames the wave is 0, 0.87, -0.87, giving about
// -24, -19.7 and -28.3.
pose Hurt(const look& l, int i) {
  pose p;
  double w = Wave(i, 3);
  p.hip = {-0.1, 1.2};
  p.lean = -24 + 5 * w;
  p.nod = -20;
  p.legFront = {40 + 8 * w, 40};
  p.legBack = {-5, 50};
  p.armFront = {140 + 12 * w, 30};
  p.armBack = {-80 - 10 * w, 20};
  p.hold = l.carried;
  p.grip = 160;
  p.face = expression::hurt;
  return p;
}

pose Dead(const look& l) {
  pose p;
  p.legFront = {10, 20};
  p.legBack = {-5, 40};
  p.armFront = {160, 30};
  p.armBack = {140, 50};
  p.face = expression::dead;
  // Planted while still upright, then turned on its side; PlaceInk runs last because the spin
  // changes where the drawing lies.
  p = Plant(l, p);
  p.spin = 90;
  p.spinAbout = {0.6, 0.32};
  return PlaceInk(l, p, 0, 0);
}

// Tucked into a ball around the point the game rolls the picture about (2 above the feet).
pose Rolling() {
  // Takes no look, since the caller passes the result to CentreInk, which needs the look for the
  // placing.
  pose p;
  p.hip = {0.15, 1.55};
  p.lean = 55;
  p.nod = 30;
  p.legFront = {110, 140};
  p.legBack = {100, 135};
  p.armFront = {75, 80};
  p.armBack = {65, 80};
  p.face = expression::dead;
  return p;
}

// Seated at the wheel, the origin at the seat; the driving arm is a separate picture.
pose Driving(const look& l) {
  // The hip is the origin here, so this pose must not be planted like the standing ones.
  pose p;
  p.hip = {0, 0};
  p.lean = 2;
  p.legFront = {88, 85};
  p.legBack = {82, 80};
  p.armBack = {40, 60};
  p.face = expression::fierce;
  (void)l;
  return p;
}

// Registers one animation. The look and the pose function are captured by copy, so the drawing
// callback doesn't depend on the loop variables of AddThugs.
void Add(catalogue& cat, const std::string& base, const look& l, const std::string& name, int frames,
         std::function<pose(int)> f) {
  cat.Frames(base + name, frames, kFigureCanvas, [l, f](canvas& c, int i) {
    c.LineFor(3.5);
    DrawFigure(c, l, f(i));
  });
}

}  // namespace

// Registers every picture for the four looks. The frame counts must agree with the pose code: 6,
// 8, 4 and 3 are the cycle lengths used by Idle, Running, Falling and Hurt, and slash has one
// table row per frame. Changing a count on one side only makes the loop jump.
void AddThugs(catalogue& cat) {
  cat.Family("thugs");
  for (const char* kind : {"indoor", "outdoor"})
    for (int k = 1; k <= 2; ++k) {
      const look l = ThugLook(std::string(kind) == "indoor", k);
      const std::string base = "characters/thug/thug-" + std::string(kind) + std::to_string(k) + "/";
      Add(cat, base, l, "idle", 6, [l](int i) { return Idle(l, i); });
      Add(cat, base, l, "running", 8, [l](int i) { return Running(l, i); });
      Add(cat, base, l, "slash", 6, [l](int i) { return Slash(l, i); });
      Add(cat, base, l, "jumping", 3, [l](int i) { return Jumping(l, i); });
      Add(cat, base, l, "falling", 4, [l](int i) { return Falling(l, i); });
      Add(cat, base, l, "falling-slash", 6, [l](int i) { return FallingSlash(l, i); });
      Add(cat, base, l, "hurt", 3, [l](int i) { return Hurt(l, i); });
      cat.OneEntryList(base + "rolling/rolling0", kFigureCanvas, [l](canvas& c, int) {
        c.LineFor(3.5);
        // The captured look is const inside the callback, hence the copy. CentreInk and DrawFigure
        // must get the same copy, or the ball would be measured with one body offset and drawn
        // with another.
        look tucked = l;
        tucked.bodyCentre = 0;
        DrawFigure(c, tucked, CentreInk(tucked, Rolling(), {0, 2}));
      });
      cat.OneEntryList(base + "dead/dead0", kFigureCanvas, [l](canvas& c, int) {
        c.LineFor(3.5);
        DrawFigure(c, l, Dead(l));
      });
      // Drivers sit in cabs; the arm is its own picture so the cab can move it.
      const sprite_shape seat{3.5, 4.2, 0.45, 0.3, 64};
      cat.Sprite(base + "driving/driving", seat, [l](canvas& c, int) {
        c.LineFor(3.5);
        look d = l;
        // Clears the offset from ThugBase, as the pose already puts the hip on the seat origin.
        d.bodyCentre = 0;
        DrawFigure(c, d, Driving(d));
      });
      cat.Sprite(base + "driving/driving-arm", {1.6, 1.6, 0.25, 0.75, 64}, [l](canvas& c, int) {
        c.LineFor(3.5);
        // Upper arm from the shoulder at the origin, forearm reaching forwards to the wheel.
        const build& b = l.body;
        // Angles are in radians from straight down, growing towards +x. With an upper arm of 0.5,
        // 0.6 puts the elbow at about (0.28, -0.41); 1.45 is nearly level, so the hand ends at
        // about (0.78, -0.47).
        pt s{0, 0}, e = s + pt{std::sin(0.6), -std::cos(0.6)} * b.upperArm;
        pt h = e + pt{std::sin(1.45), -std::cos(1.45)} * b.foreArm;
        // Overalls go with short sleeves: bare forearm, shirt-coloured upper arm. Jackets cover
        // both.
        tone sleeve = l.outfit == costume::overalls ? l.skin : l.sleeve;
        // Drawn from the forearm up: the upper arm then overlaps the elbow, and the hand, drawn
        // last, covers the wrist.
        c.Part([&] { c.Capsule(e, h, b.armR * 0.95, b.armR * 0.85); }, sleeve);
        c.Part([&] { c.Capsule(s, e, b.armR * 1.1, b.armR); }, l.outfit == costume::overalls ? l.top : l.sleeve);
        c.Part([&] { c.Circle(h, b.handR); }, l.hands);
      });
    }
}

}  // namespace bake
