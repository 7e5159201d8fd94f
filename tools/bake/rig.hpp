#pragma once
// A posable cartoon figure: the hero, the thugs and the orphans are all drawn by it, so they
// share proportions, outlines and shading. Figures face right (+x); the game mirrors them.
#include <vector>

#include "kit.hpp"

namespace bake {

// Angles in degrees. A limb's `a` is the direction of its upper part measured from straight
// down, positive towards the facing; `b` bends the joint (elbows forwards, knees backwards).
struct limb {
  double a = 0, b = 0;
};

enum class expression { calm, fierce, hurt, dead, happy, shout, effort };
enum class weapon { none, katana, club, crowbar, star };

struct pose {
  pt hip{0, 1.18};  // pelvis, relative to the body's centre line at the feet
  double lean = 0;  // torso lean, positive forwards
  double nod = 0;   // head tilt on top of the lean, positive forwards
  limb armFront, armBack, legFront, legBack;
  weapon hold = weapon::none;  // in the front hand
  double grip = 0;             // the held weapon's direction, world degrees (0 = forwards, 90 = up)
  double wind = 180;           // where headband tails and hair stream to (world degrees)
  double flutter = 0;          // phase of the tails' wave
  expression face = expression::calm;
  double squash = 1;  // vertical squash and stretch about the feet
  double spin = 0;    // whole-body rotation about `spinAbout` (tumbles, hanging sideways)
  pt spinAbout{0, 1.8};
  double mouth = 0;    // 0 closed .. 1 wide open
  bool sheath = true;  // hero: scabbard on the back
  pt shift{0, 0};      // moves the finished figure (after the spin), for poses placed by their ink
};

pose Blend(const pose& a, const pose& b, double t);
double Ease(double t);  // smooth step

struct build {
  double headR = 0.6, neck = 0.08;
  double torsoLen = 0.95, shoulderW = 0.8, hipW = 0.66, belly = 0;
  double upperArm = 0.5, foreArm = 0.48, armR = 0.14, handR = 0.15;
  double thigh = 0.55, shin = 0.55, legR = 0.17, footLen = 0.42;
};

enum class costume { gi, overalls, jacket, tee, dress, hoodie };
enum class headgear { ninja, cap, beanie, hairShort, hairPigtails, capBackwards };

struct look {
  build body;
  costume outfit = costume::gi;
  headgear head = headgear::ninja;
  tone skin, top, sleeve, legs, shoes, hands, hat, hair, accent;
  tone band;  // hero headband
  bool stubble = false, beard = false, moustache = false;
  weapon carried = weapon::none;  // what this figure holds when the pose asks for its weapon
  double bodyCentre = 0;          // x of the body's centre line relative to the sprite origin
};

// Moves the hip up or down so that the lower foot stands on y = ground.
pose Plant(const look& l, pose p, double ground = 0);
// The box of the figure's opaque ink in world units, drawn without its weapon when asked.
struct box {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
box InkBounds(const look& l, const pose& p, bool withWeapon = false);
// Moves the whole figure so the lowest ink (weapon aside) sits on y = ground: for poses whose
// feet turn, where the ankles alone would let a toe sink.
pose PlantInk(const look& l, pose p, double ground = 0);
// Moves the whole figure so its ink box (weapon aside) is centred on x and rests on y = bottom:
// bodies lying on the ground, and the rolling ball centred where the game turns it.
pose PlaceInk(const look& l, pose p, double x, double bottom);
pose CentreInk(const look& l, pose p, pt centre);
// Turns the held weapon towards the horizontal, a few degrees at a time, until the whole figure
// stays inside the box (a blade through the floor or out of the picture would be cut off).
pose KeepWeaponInside(const look& l, pose p, box inside);
// Draws the figure with its feet at y = 0 around x = look.bodyCentre.
void DrawFigure(canvas& c, const look& l, const pose& p);
// Draws only a weapon, its grip at g pointing along dir (world degrees).
void DrawWeapon(canvas& c, weapon w, pt g, double dir, double scale = 1);

}  // namespace bake
