// Orphans: small and cheerful, three colour schemes, cheering and leaping.
#include <cmath>

#include "catalogue.hpp"
#include "rig.hpp"

namespace bake {

namespace {

// Draws three children who share one small body and differ in clothes, hair and skin, in two
// cheering animations. OrphanLook builds the figure, with any number other than 1 or 2 giving the
// third child; sleeves and hands are filled in last because they copy colours chosen in the
// switch. Yipee and YipeeAir turn a frame number into joint angles, and AddOrphans joins look and
// pose in DrawFigure.
look OrphanLook(int k) {
  look l;
  build& b = l.body;
  b.headR = 0.44;
  b.neck = 0.04;
  b.torsoLen = 0.5;
  b.shoulderW = 0.56;
  b.hipW = 0.5;
  b.upperArm = 0.36;
  b.foreArm = 0.34;
  b.armR = 0.1;
  b.handR = 0.11;
  b.thigh = 0.28;
  b.shin = 0.27;
  b.legR = 0.11;
  b.footLen = 0.28;
  l.bodyCentre = 0;
  switch (k) {
    case 1:
      l.outfit = costume::tee;
      l.head = headgear::hairShort;
      l.skin = Tone(0xf5cfa8, 0.3, 0.25);
      l.top = Tone(0xffd23f);
      l.legs = Tone(0x3f7fd6);
      l.shoes = Tone(0xe8443a);
      l.hair = Tone(0x7a4a26);
      l.accent = Tone(0xff8a3a);
      break;
    case 2:
      l.outfit = costume::dress;
      l.head = headgear::hairPigtails;
      l.skin = Tone(0xf0c098, 0.3, 0.25);
      l.top = Tone(0xff7fb3);
      l.legs = Tone(0xff7fb3);
      l.shoes = Tone(0xf4f0ea);
      l.hair = Tone(0xf5cd5a);
      l.accent = Tone(0x9b5de5);
      break;
    default:
      l.outfit = costume::hoodie;
      l.head = headgear::capBackwards;
      l.skin = Tone(0x9a6444, 0.3, 0.25);
      l.top = Tone(0x3fc06a);
      l.legs = Tone(0xf08a2a);
      l.shoes = Tone(0x3a3f55);
      l.hat = Tone(0xe8443a);
      l.hair = Tone(0x1e1512);
      l.accent = Tone(0xffffff);
      break;
  }
  l.sleeve = l.top;
  l.hands = l.skin;
  return l;
}

// Cheering on the spot: hop, arms up, wave.
pose Yipee(const look& l, int i) {
  pose p;
  double ph = 2 * M_PI * i / 8;
  // Cutting off the negative half gives a hop in frames 1 to 3 (0.71, 1, 0.71) and leaves the feet
  // down for the rest of the eight.
  double hop = std::max(0.0, std::sin(ph));
  p.lean = -4;
  p.nod = -6;
  p.legFront = {12 + 10 * hop, 15 + 35 * hop};
  p.legBack = {-10, 15 + 30 * hop};
  // The doubled phase makes the arms wave twice per hop.
  p.armFront = {118 + 18 * std::sin(ph * 2), 35};
  p.armBack = {236 - 18 * std::sin(ph * 2), -30};
  p.face = expression::happy;
  p.mouth = 0.6 + 0.4 * hop;
  p.squash = 1 + 0.05 * (hop - 0.3);
  p = Plant(l, p);
  // The lift is added to the height Plant returns, so it has to follow that call.
  p.hip.y += 0.35 * hop;
  return p;
}

// Leaping up, arms high; the last frame is held at the top.
pose YipeeAir(const look& l, int i) {
  pose p;
  // The four frames run t from 0 to 1 inclusive, so frame 3 is the full pose rather than one step
  // short of it.
  double t = i / 3.0;
  p.hip = {0, 0.74 + 0.1 * t};
  p.lean = -6;
  p.nod = -10;
  p.legFront = {20 + 25 * t, 20 + 60 * t};
  p.legBack = {-25, 30 + 50 * t};
  p.armFront = {128, 30};
  p.armBack = {228, -30};
  p.face = expression::happy;
  p.mouth = 1;
  p.squash = 1.08 - 0.06 * t;
  (void)l;
  return p;
}

}  // namespace

// The orphans wear the hero's light rim too, a little narrower for their size.
constexpr double kOrphanRim = 0.08;

void AddOrphans(catalogue& cat) {
  cat.Family("orphans");
  // Grown by the rim on every side, the pivot on the same point.
  const sprite_shape shape = Padded({2.6, 2.8, 0.5, 0.05, 64}, kOrphanRim);
  for (int k = 1; k <= 3; ++k) {
    const look l = OrphanLook(k);
    const std::string base = "characters/orphans/orphan" + std::to_string(k) + "/";
    cat.Frames(base + "yipee", 8, shape, [l](canvas& c, int i) {
      c.LineFor(2);
      DrawFigure(c, l, Yipee(l, i));
      c.Rim(kRimLight, kOrphanRim);
    });
    cat.Frames(base + "yipee-air", 4, shape, [l](canvas& c, int i) {
      c.LineFor(2);
      DrawFigure(c, l, YipeeAir(l, i));
      c.Rim(kRimLight, kOrphanRim);
    });
  }
}

}  // namespace bake
