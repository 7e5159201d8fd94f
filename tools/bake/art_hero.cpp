// The hero: a black-clad ninja with a red headband whose tails trail the motion.
#include <cmath>
#include <functional>
#include <map>

#include "catalogue.hpp"
#include "characters.hpp"
#include "rig.hpp"

namespace bake {

namespace {

using pose_fn = std::function<pose(int frame)>;

// The light rim round the figure, in units: about 4 pixels on a 720-pixel screen at the widest
// zoom of play (12), more closer in.
constexpr double kHeroRim = 0.13;

// The figure canvas grown by the rim on every side, the pivot on the same point.
const sprite_shape kHeroCanvas = Padded(kFigureCanvas, kHeroRim);

void Figure(canvas& c, const look& l, const pose& p) {
  DrawFigure(c, l, p);
  c.Rim(kRimLight, kHeroRim);
}

look HeroLook() {
  look l;
  l.outfit = costume::gi;
  l.head = headgear::ninja;
  l.skin = Tone(0xf3c9a0, 0.3, 0.25);
  // A near-black gi inside a light rim (kHeroRim): dark against the rim on every backdrop, with a
  // lit edge that still reads apart from the ink outline and a bright red headband and sash.
  l.top = Tone(0x1f2438, 0.4, 0.35);
  l.sleeve = l.top;
  l.legs = Tone(0x1c2034, 0.4, 0.35);
  l.shoes = Tone(0x16192a, 0.35, 0.3);
  l.hands = Tone(0x1c2034, 0.4, 0.3);
  l.hat = Tone(0x1f2438, 0.4, 0.35);
  l.band = Tone(0xff3a3a, 0.35, 0.3);
  l.accent = Tone(0xf0363c, 0.35, 0.3);
  l.carried = weapon::katana;
  l.body.shoulderW = 0.9;
  l.body.hipW = 0.72;
  l.body.armR = 0.16;
  l.body.handR = 0.17;
  l.body.legR = 0.19;
  l.body.footLen = 0.46;
  l.bodyCentre = -0.5;  // the hero's box sits half a unit behind its facing
  return l;
}

double Wave(int i, int n, double phase = 0) { return std::sin(2 * M_PI * (double(i) / n) + phase); }

pose Stance() {
  pose p;
  p.lean = 8;
  p.legFront = {22, 26};
  p.legBack = {-20, 14};
  p.armFront = {38, 55};
  p.armBack = {-15, 70};
  p.hold = weapon::katana;
  p.grip = 28;
  p.face = expression::calm;
  p.wind = 192;
  return p;
}

pose Idle(const look& l, int i) {
  pose p = Stance();
  double b = Wave(i, 6);
  p.legFront.b += 6 * b;
  p.legBack.b += 4 * b;
  p.lean += 1.5 * b;
  p.armFront.a += 3 * b;
  p.grip += 4 * b;
  p.flutter = 2 * M_PI * i / 6;
  return Plant(l, p);
}

pose Air() {
  pose p;
  p.hip = {0, 1.35};
  p.lean = 6;
  p.legFront = {35, 45};
  p.legBack = {-15, 35};
  p.armFront = {70, 40};
  p.armBack = {-60, 40};
  p.wind = 105;
  p.face = expression::calm;
  return p;
}

pose Falling(int i) {
  pose p = Air();
  double w = Wave(i, 4);
  p.armFront.a += 10 * w;
  p.armBack.a -= 10 * w;
  p.legFront.a += 5 * w;
  p.flutter = 2 * M_PI * i / 4;
  return p;
}

// The arm work of a throw, on top of a standing or an airborne pose.
pose ThrowArms(pose p, int i) {
  static const double arm[5][3] = {{-70, 110, 1}, {-95, 120, 1}, {75, 15, 0}, {100, 5, 0}, {65, 35, 0}};
  static const double lean[5] = {-4, -10, 14, 20, 10};
  p.armFront = {arm[i][0], arm[i][1]};
  p.hold = arm[i][2] > 0 ? weapon::star : weapon::none;
  p.grip = 30;
  p.armBack = i < 2 ? limb{60, 50} : limb{-45, 30};
  p.lean += lean[i];
  p.face = i == 2 ? expression::shout : expression::fierce;
  return p;
}

pose Throw(const look& l, int i) {
  pose p = Stance();
  p.legFront = {i >= 2 ? 35.0 : 15.0, i >= 2 ? 30.0 : 20.0};
  p.legBack = {i >= 2 ? -30.0 : -15.0, 10};
  p.flutter = i * 1.3;
  return Plant(l, ThrowArms(p, i));
}

pose FallingThrow(int i) {
  pose p = ThrowArms(Air(), std::min(i, 4));
  p.flutter = i * 1.3;
  return p;
}

// Take-off: anticipation crouch, push, stretch, tuck.
pose Jumping(const look& l, int i) {
  pose p;
  p.flutter = i * 1.4;
  switch (i) {
    case 0:
      p.lean = 28;
      p.legFront = {70, 110};
      p.legBack = {20, 95};
      p.armFront = {-45, 30};
      p.armBack = {-60, 25};
      p.squash = 0.9;
      p.face = expression::effort;
      p.wind = 200;
      return PlantInk(l, Plant(l, p));
    case 1:
      p.lean = 16;
      p.legFront = {30, 35};
      p.legBack = {-5, 20};
      p.armFront = {110, 20};
      p.armBack = {70, 30};
      p.squash = 1.07;
      p.face = expression::fierce;
      p.wind = 230;
      return PlantInk(l, Plant(l, p));
    case 2:
      p.hip = {0, 1.45};
      p.lean = 8;
      p.legFront = {12, 8};
      p.legBack = {-22, 30};
      p.armFront = {150, 15};
      p.armBack = {130, 20};
      p.squash = 1.05;
      p.wind = 255;
      return p;
    default:
      p.hip = {0, 1.45};
      p.lean = 12;
      p.legFront = {65, 80};
      p.legBack = {25, 75};
      p.armFront = {115, 35};
      p.armBack = {80, 40};
      p.wind = 245;
      return p;
  }
}

// Somersault frames; the game turns the picture, so these stay upright.
pose Flipping(int i) {
  pose p;
  p.hip = {0.1, 1.55};
  p.spinAbout = {0, 1.9};
  p.flutter = i * 0.9;
  p.wind = 200;
  double tight = i == 0 ? 0.6 : i <= 4 ? 1.0 : i == 5 ? 0.6 : i == 6 ? 0.3 : 0.1;
  p.lean = 40 * tight + 5;
  p.nod = 25 * tight;
  p.legFront = {20 + 85 * tight, 20 + 120 * tight};
  p.legBack = {5 + 85 * tight, 25 + 115 * tight};
  p.armFront = {120 - 55 * tight, 30 + 40 * tight};
  p.armBack = {100 - 50 * tight, 30 + 40 * tight};
  p.face = tight > 0.5 ? expression::effort : expression::fierce;
  if (i <= 4 && i > 0) p.hip.x += 0.05 * Wave(i, 4);
  return p;
}

pose SlashDive(int i) {
  // The dive keeps stabbing: the blade pumps down, the body stretches and the legs kick.
  pose p;
  double w = Wave(i, 4);
  p.hip = {0.1, 1.7 + 0.08 * w};
  p.lean = 35 + 7 * w;
  p.nod = 10;
  p.legFront = {-20 - 12 * w, 70 - 18 * w};
  p.legBack = {-45 + 10 * w, 60 + 15 * w};
  p.armFront = {25 + 14 * w, -10 - 8 * w};
  p.armBack = {-110 - 12 * w, 30};
  p.hold = weapon::katana;
  p.grip = -78 + 9 * w;
  p.face = expression::shout;
  p.wind = 95;
  p.flutter = i * 1.6;
  return p;
}

pose IdleSlashDive(const look& l, int i) {
  pose p = Stance();
  static const double depth[5] = {1.0, 1.15, 0.7, 0.35, 0.1};
  double d = depth[i];
  p.lean = 8 + 30 * d;
  p.legFront = {22 + 55 * d, 26 + 90 * d};
  p.legBack = {-20 - 25 * d, 14 + 75 * d};
  p.armFront = {40 - 20 * d, 40 - 30 * d};
  p.grip = i < 3 ? -95 : i == 3 ? -40 : 10;
  p.squash = i == 1 ? 0.9 : 1;
  p.face = i < 2 ? expression::shout : expression::fierce;
  p.flutter = i * 1.2;
  p.wind = 200 - 40 * d;
  return Plant(l, p);
}

pose WallRun(int i) {
  pose p;
  double ph = 2 * M_PI * i / 6;
  p.hip = {0, 1.4};
  p.lean = 12;
  p.legFront = {70 + 35 * std::sin(ph), 60 + 40 * std::cos(ph)};
  p.legBack = {70 + 35 * std::sin(ph + M_PI), 60 + 40 * std::cos(ph + M_PI)};
  p.armFront = {40 - 45 * std::sin(ph), 70};
  p.armBack = {40 + 45 * std::sin(ph), 70};
  p.face = expression::fierce;
  p.wind = 262;
  p.flutter = ph;
  return p;
}

// Standing slashes: four variants of a strike and its follow-through.
pose Slash(const look& l, const char* dir, int i) {
  struct key {
    double armA, armB, grip, lean, front, backArm;
  };
  static const std::map<std::string, std::vector<key>> table = {
      {"across",
       {{88, 5, 8, 22, 40, -40},
        {115, 45, 165, 12, 35, -20},
        {95, 10, 170, 10, 30, 40},
        {140, 30, 70, 2, 30, -50},
        {-75, 20, 190, -8, 20, 80},
        {85, 0, -8, 18, 40, -60},
        {92, 0, 0, 30, 55, -70},
        {72, 28, 10, 18, 40, -50}}},
      {"up",
       {{150, 10, 82, 6, 25, -40},
        {172, 10, 125, -4, 20, -30},
        {118, 15, 55, 14, 35, -50},
        {165, 5, 105, 2, 25, -20},
        {135, 0, 70, 0, 30, 60},
        {178, 0, 95, -6, 20, 40},
        {170, 0, 90, 4, 20, -30},
        {160, 15, 100, 0, 25, -40}}},
      {"down",
       {{105, 10, -30, 22, 40, -40},
        {45, 10, -72, 30, 50, -60},
        {135, 10, 22, 12, 30, -30},
        {55, 5, -52, 26, 45, -50},
        {62, 5, -18, 32, 60, -60},
        {22, 10, -62, 34, 60, -70},
        {60, 0, -80, 28, 50, -40},
        {40, 5, -86, 30, 50, -50}}},
  };
  const key& k = table.at(dir)[size_t(i)];
  pose p = Stance();
  p.armFront = {k.armA, k.armB};
  p.grip = k.grip;
  p.lean = k.lean;
  p.legFront = {k.front, 20 + k.front * 0.4};
  p.legBack = {-25 - k.front * 0.3, 14};
  p.armBack = {k.backArm, 40};
  p.face = i % 2 ? expression::fierce : expression::shout;
  p.wind = 185 - k.lean;
  p.flutter = i * 1.1;
  if (std::string(dir) == "down" && i >= 4 && i < 6) p.legFront.b += 40, p.legBack.b += 40;
  return Plant(l, p);
}

pose Hurt(const look& l, int i) {
  pose p;
  double w = Wave(i, 3);
  p.lean = -22 + 4 * w;
  p.nod = -18;
  p.legFront = {35 + 8 * w, 35};
  p.legBack = {-10, 45};
  p.armFront = {130 + 15 * w, 40};
  p.armBack = {-70 - 10 * w, 30};
  p.face = expression::hurt;
  p.wind = 20;
  p.flutter = i * 2.0;
  p.hip = {-0.1, 1.3};
  (void)l;
  return p;
}

pose Dead(const look& l) {
  pose p;
  p.legFront = {5, 10};
  p.legBack = {-5, 30};
  p.armFront = {170, 20};
  p.armBack = {150, 40};
  p.face = expression::dead;
  p.wind = 0;
  p.sheath = false;
  p = Plant(l, p);
  // Lying on its back: turned a quarter about a point low on the body.
  // Lying on its back with the back on the ground line, the body across the origin.
  p.spin = 90;
  p.spinAbout = {0.55, 0.3};
  return PlaceInk(l, p, 0, 0);
}

// Hanging from both hands, the hands about 4.2 above the feet's origin (under a crate).
pose Hang(int i, double swing) {
  pose p;
  // Hanging from both hands: arms straight up past the head (the hanging look stretches them a
  // little, cartoon style), the hands at the bottom edge of the crate the game hangs him from
  // (its centre 5.7 above his origin, so its bottom 4.2).
  p.hip = {0, 2.0};
  p.lean = -3 + swing * 0.3;
  p.nod = 6;
  p.armFront = {170, 4};
  p.armBack = {184, -4};
  p.legFront = {8 + swing, 12};
  p.legBack = {-4 + swing * 0.8, 20};
  p.face = expression::effort;
  p.wind = 260;
  p.flutter = i * 1.5;
  return p;
}

pose AJump() {
  pose p;
  p.hip = {0, 1.45};
  p.lean = 18;
  p.legFront = {25, 30};
  p.legBack = {-30, 45};
  p.armFront = {150, 5};
  p.armBack = {135, 10};
  p.face = expression::fierce;
  p.wind = 215;
  return p;
}

pose AClimb(int i) {
  if (i == 0) {
    pose p = Hang(0, 25);
    p.hip.y -= 0.15;
    p.face = expression::fierce;
    return p;
  }
  static const double swing[5] = {25, 18, -10, 8, -3};
  return Hang(i, swing[i]);
}

void Add(catalogue& cat, const look& l, const std::string& name, int frames, pose_fn f, bool grounded = false) {
  cat.Frames("characters/player/keffo-the-ninja/" + name, frames, kHeroCanvas, [l, f, grounded](canvas& c, int i) {
    c.LineFor(3.5);
    pose p = f(i);
    // Standing frames put the lowest sole exactly on the ground line, whatever the feet do.
    if (grounded) p = PlantInk(l, p);
    // The canvas less a margin for the outline's soft edge; standing blades stay above the floor.
    const double m = 0.06 + kHeroRim;  // the grown canvas: the blade keeps its old margin plus the rim
    double x0 = c.Left() + m, x1 = c.Left() + c.Width() - m, y1 = c.Bottom() + c.Height() - m;
    p = KeepWeaponInside(l, p, {x0, grounded ? 0.0 : c.Bottom() + m, x1, y1});
    Figure(c, l, p);
  });
}

}  // namespace

void AddHero(catalogue& cat) {
  cat.Family("hero");
  const look l = HeroLook();
  const std::string base = "characters/player/keffo-the-ninja/";
  Add(
      cat, l, "idle", 6, [l](int i) { return Idle(l, i); }, true);
  Add(
      cat, l, "throw", 5, [l](int i) { return Throw(l, i); }, true);
  cat.OneEntryList(base + "a-jump/a-jump0", kHeroCanvas, [l](canvas& c, int) {
    c.LineFor(3.5);
    Figure(c, l, AJump());
  });
  look hanging = l;
  hanging.body.upperArm += 0.18;
  hanging.body.foreArm += 0.17;
  Add(cat, hanging, "a-climb", 5, [](int i) { return AClimb(i); });
  Add(cat, hanging, "a-hang", 4, [](int i) { return Hang(i, 5 * std::sin(2 * M_PI * i / 4)); });
  Add(cat, l, "jumping", 4, [l](int i) { return Jumping(l, i); });
  Add(cat, l, "falling", 4, [](int i) { return Falling(i); });
  Add(cat, l, "falling-throw", 5, [](int i) { return FallingThrow(i); });
  Add(cat, l, "flipping", 8, [](int i) { return Flipping(i); });
  Add(cat, l, "slash-dive", 4, [](int i) { return SlashDive(i); });
  Add(
      cat, l, "idle-slash-dive", 5, [l](int i) { return IdleSlashDive(l, i); }, true);
  Add(cat, l, "wall-run", 6, [](int i) { return WallRun(i); });
  Add(
      cat, l, "idle-slash-across", 8, [l](int i) { return Slash(l, "across", i); }, true);
  Add(
      cat, l, "idle-slash-up", 8, [l](int i) { return Slash(l, "up", i); }, true);
  Add(
      cat, l, "idle-slash-down", 8, [l](int i) { return Slash(l, "down", i); }, true);
  Add(cat, l, "hurt", 3, [l](int i) { return Hurt(l, i); });
  cat.OneEntryList(base + "dead/dead0", kHeroCanvas, [l](canvas& c, int) {
    c.LineFor(3.5);
    Figure(c, l, Dead(l));
  });
}

}  // namespace bake
