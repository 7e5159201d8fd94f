#pragma once
// A level on a screen of a given shape, drawn by the software renderer, for the tests that look at
// the world as the player sees it: where the camera goes in play, and shots in which one part of
// the picture is changed to find where it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/level_rules.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "tests/level/hud_fixture.hpp"

namespace art_test {

// Where the hero can be in a level (his feet), from the layouts: the camera follows him there.
struct reach {
  const char* scene;
  const char* kind;  // the camera's rule: "type-a", "type-b", "type-c", "bonus", "tutorial"
  float x0, x1;      // the hero's x from the field's left end to its right end
  float y0, y1;      // his feet: the lowest he stands (a fallen hero on the road) to the top of a jump
  float centre;      // the level centre the camera's rule uses
};

inline const reach kReach[] = {
    {"tutorial-level", "tutorial", -9, 40, -1.5, 38, 17}, {"factory", "type-a", -30, 69, -21, 6, 51},
    {"freight-yard", "type-a", -30, 69, -21, 6, 51},      {"whaves", "type-a", -30, 69, -21, 6, 51},
    {"loading-dock", "type-b", -51, 69, -21, 6, 39},      {"shipyard", "type-b", -51, 69, -21, 6, 39},
    {"warehouse", "type-b", -51, 69, -21, 6, 39},         {"road-train", "type-c", -90, 17, -2.2f, 14, 0},
    {"semi-trucks", "type-c", -96, 17, -2.2f, 14, 0},     {"freight-train", "type-c", -103, 21, -2.2f, 14, 0},
    {"cargo-ship", "type-c", -62, 62, -2.2f, 18, 0},      {"bonus-level", "bonus", -28.5f, 28.5f, 0, 36, 0},
};

inline const reach& ReachOf(const std::string& scene) {
  for (const reach& r : kReach)
    if (scene == r.scene) return r;
  return kReach[0];
}

// The camera's x for the hero at x (lane count 12 on the claw and forklift levels).
inline float CameraX(const reach& r, float heroX) { return CameraTargetX(LevelKindNamed(r.kind), r.centre, heroX, 12); }

class art_world : public hud_test::hud_world {
 protected:
  static camera* Camera() {
    scene_object* o = Find("Main Camera");
    return o ? o->FindBehaviour<camera>() : nullptr;
  }
  // Hides the screen-space display: the tests look at the world behind it.
  static void HideDisplay() {
    if (scene_object* o = Find("CanvasScreenspace"))
      if (auto* c = o->FindBehaviour<ui_canvas>()) c->SetEnabled(false);
  }
  // Shows or hides every picture of an object and its children.
  static void ShowPictures(scene_object& o, bool on) {
    if (auto* s = o.FindBehaviour<sprite_view>()) s->SetEnabled(on);
    for (transform* c : o.transform().children()) ShowPictures(c->object(), on);
  }
};

}  // namespace art_test
