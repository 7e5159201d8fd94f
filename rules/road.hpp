#pragma once
// The road and the water under the vehicles, written once for everything that lands on them.

// The vehicles' speed counts wheel turns: the road passes backwards under them at
// vehicleSpeed / kRoadSpeedRatio units a second.
inline constexpr float kRoadSpeedRatio = 1.8f;
// The circumference of a wheel of radius 1.5: wheels turn, and bodies roll on the road, by it.
inline constexpr float kWheelCircumference = 4.712389f;

// One frame of sinking in the water: the vertical speed settles towards 4 units a second down
// (the 0.95 is applied per frame).
inline float SinkingSpeed(float vy) { return (vy + 4) * 0.95f - 4; }
