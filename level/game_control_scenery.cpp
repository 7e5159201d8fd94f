// The sense of motion: parallax layers, road strips, swaying trailers, turning wheels, couplings
// that follow their targets, roads that rush past, and the whaves ship on the water.
#include <cmath>

#include "level/game_control.hpp"
#include "rules/road.hpp"
#include "level/level_rules.hpp"
#include "rules/level_kinds.hpp"
#include "state/game_fix.hpp"

// Moves the scenery each frame to give a sense of travel. Background layers are placed from the
// camera's position, so this step must follow the camera's. In vehicle levels, road strips,
// trailers, wheels and couplings then move by vehicleSpeed, measured against the starting
// positions and widths recorded at set-up. Those lists run parallel to the object lists, which is
// why the loops check both lengths. The ship bobs on a timer of its own.
void game_control::StepBackgrounds() {
  const float cameraX = transform().position().x;
  const float dt = game_fix::myDeltaTime;
  for (size_t i = 0; i < backgrounds.size(); ++i) {
    scene_object* layer = backgrounds[i].get();
    if (!layer) continue;
    const float z = layer->transform().positionInParent().z;
    const vec3 p = layer->transform().position();
    layer->transform().SetPosition({ParallaxX(cameraX, levelCenter, backgroundScrollFactor, z), p.y, p.z});
  }
  if (!CurrentLevelKind().vehicles) return;
  for (size_t i = 0; i < backgroundChildren.size(); ++i) {
    scene_object* strip = backgroundChildren[i].get();
    if (!strip) continue;
    // The strip's own layer sets the pace: its depth is the layer's.
    scene_object* layer = strip->parent() ? strip->parent() : strip;
    const float z = layer->transform().positionInParent().z;
    const float width = i < backgroundClipWidth.size() ? backgroundClipWidth[i] : 0;
    // Worked out in the layer's own space, so the strip's scrolling adds to the parallax movement
    // already given to its layer.
    float x = strip->transform().positionInParent().x - RoadStripStep(dt, vehicleSpeed, backgroundScrollFactor, z);
    x = WrapRight(x, -0.5f * width, width);
    strip->transform().SetLocalX(x);
  }
}

void game_control::StepVehicles() {
  const float dt = game_fix::myDeltaTime;
  vehicleDistance += dt * vehicleSpeed / kRoadSpeedRatio;
  // The cap is divided by the game speed, so slowing the game raises it: a cap of 25 becomes 50 at
  // half speed. The test also avoids dividing by zero when the game is stopped.
  wheelSpeed = game_fix::gameSpeed > 0 ? std::min(vehicleSpeed, maxWheelSpeed / game_fix::gameSpeed) : vehicleSpeed;
  for (size_t i = 0; i < trailers.size() && i < trailerInitialPos.size(); ++i)
    if (scene_object* t = trailers[i].get())
      t->transform().SetPosition(TrailerSway(trailerInitialPos[i], vehicleDistance, vehicleIntensity,
                                             vehicleAxisMotion[0], vehicleAxisMotion[1]));
  const float turn = WheelTurn(dt, wheelSpeed);
  for (size_t i = 0; i < wheels.size() && i < wheelInitialPos.size(); ++i) {
    scene_object* w = wheels[i].get();
    if (!w) continue;
    ::transform& t = w->transform();
    t.SetLocalRotation(t.localRotation() + turn);
    // Back to the recorded local place before the world position is read. Otherwise each frame
    // would build on the last bounce, and the wheel would drift from the trailer that carries it.
    t.SetPositionInParent(wheelInitialLocalPos[i]);
    const vec3 p = t.position();
    t.SetPosition(
        {p.x, WheelBounceY(wheelInitialPos[i].y, wheelInitialPos[i].x, vehicleDistance, vehicleIntensity), p.z});
  }
  for (size_t i = 0; i < connections.size() && i < connectionTargets.size(); ++i) {
    scene_object* c = connections[i].get();
    scene_object* target = connectionTargets[i].get();
    if (!c || !target) continue;
    // Measured after the trailers have moved, so the coupling points at this frame's target. A
    // target one unit right and one up gives 45 degrees.
    const vec3 d = target->transform().position() - c->transform().position();
    c->transform().SetRotation(std::atan2(d.y, d.x) * kRadToDeg);
  }
  for (size_t i = 0; i < roads.size(); ++i) {
    scene_object* r = roads[i].get();
    if (!r) continue;
    const float width = i < roadClipWidth.size() ? roadClipWidth[i] : 0;
    const vec3 p = r->transform().position();
    // Roads advance by the same distance as vehicleDistance, which keeps them in step with the
    // sway and bounce. Wrapping is measured from the first road's starting x.
    const float x = WrapRight(p.x - dt * vehicleSpeed / kRoadSpeedRatio, roadInitialPositionX - 0.5f * width, width);
    r->transform().SetPosition({x, p.y, p.z});
  }
}

void game_control::StepShip() {
  shipAnimationTime += game_fix::myDeltaTime;
  if (scene_object* s = ship.get()) s->transform().SetPosition(ShipBob(shipAnimationTime));
}
