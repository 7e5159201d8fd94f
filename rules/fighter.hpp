#pragma once
// The rules the hero and the thug share as fighters, free of any scene: each applies them to its
// own fields, so tests can check them case by case.

// A body lying on the road or in the water, carried by the vehicles at `vehicleSpeed`: its speed
// relative to the road u = vx + l (l = vehicleSpeed / 1.8) decays as u / (1 + 4 dt |u| / l), so it
// comes to rest on the road (vx tends to -l) whichever way it was thrown. With the vehicles at
// rest there is no road speed to settle to and the body stays put.
float RoadRelativeSpeed(float vx, float vehicleSpeed, float dt);
