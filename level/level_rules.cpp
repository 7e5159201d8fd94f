/*
 * Turns story progress into a round difficulty, and that difficulty into the goals and the bonus
 * time limit. The rest computes positions and per-frame steps for the camera, scenery layers,
 * trailers, wheels and ship. No function keeps state between calls, so a caller has to hold
 * running values such as distance and time itself and apply the steps it gets back.
 */
#include "level/level_rules.hpp"

#include <cmath>

#include "rules/numbers.hpp"
#include "rules/road.hpp"
#include "state/level_catalogue.hpp"

// Progress 5 gives 0.9, floored to 0, so 100; progress 6 gives 101 and progress 11 gives 102.
float RoundDifficultyFor(int storyProgress) {
  // Below 0 the difficulty reaches the pole of CalcDifficultyFor and the goals go negative.
  return std::floor(static_cast<float>(ClampProgress(storyProgress)) / 11.0f * 2.0f) + 100.0f;
}

// The curve has its pole at 50 and flattens as difficulty grows: 100 gives 0, 150 gives 0.75.
float CalcDifficultyFor(float roundDifficulty) { return -50.0f / (roundDifficulty - 50.0f) * 1.5f + 1.5f; }

int OrphanGoalFor(float roundDifficulty) {
  // Two difficulty steps add one orphan: 100 and 101 give 10, 102 gives 11.
  return static_cast<int>(std::floor((roundDifficulty - 100.0f) * 0.5f)) + 10;
}

int EnemyGoalFor(float roundDifficulty) { return OrphanGoalFor(roundDifficulty) + 2; }

float BonusTimeLimitFor(float roundDifficulty) { return std::floor((roundDifficulty - 100.0f) * 0.5f) * 2.0f + 50.0f; }

std::string ClockText(float roundTime, int* minutes, int* seconds) {
  const int m = static_cast<int>(std::floor(roundTime / 60.0f));
  // Taken from the floored total, so 59.9 s shows 0:59 and the seconds never round up to 60.
  const int s = static_cast<int>(std::floor(roundTime)) - 60 * m;
  if (minutes) *minutes = m;
  if (seconds) *seconds = s;
  return "Time: " + std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

float CameraTargetX(const level_kind& kind, float c, float h, int laneCount) {
  switch (kind.camera) {
    case camera_rule::share: return c + (h - c) * kind.cameraShare[0] / kind.cameraShare[1];
    // The lane total sets how far the camera leaves the centre for the hero: 12 of 24 puts it
    // halfway.
    case camera_rule::lanes: return c + (h - c) * static_cast<float>(laneCount + kind.extraLanes) / 24.0f;
    case camera_rule::hero: break;
  }
  return h;
}

// With f = 10, a layer at z = 25 divides by 20 and takes half of the camera's offset from the
// centre; at z = 35 it divides by 15 and takes two thirds.
float ParallaxX(float x, float c, float f, float z) {
  const float t = (z - 25.0f) / 10.0f;
  return (x - c) * f / (f + 10.0f / (t * t + 1.0f)) + c;
}

float RoadStripStep(float dt, float vehicleSpeed, float f, float z) {
  const float s = std::pow((z - 25.0f) / 5.0f, 3.0f);
  const float d = std::fabs(s + 1.0f);
  // A layer at exactly z = 20 would divide by zero: it then moves as the far limit does.
  if (d < 1e-6f || f == 0) return 0;
  return dt * vehicleSpeed / 5.4f / f * (f + 10.0f / d);
}

float WrapRight(float x, float limit, float width) {
  // Written as a negation so that a NaN width returns here as well as zero and negative ones.
  if (!(width > 0)) return x;
  // Jumps all the missing widths at once: x = -25 with limit -10 and width 10 needs two, giving
  // -5.
  if (x < limit) x += std::ceil((limit - x) / width) * width;
  while (x < limit) x += width;  // rounding at the boundary
  return x;
}

vec3 TrailerSway(vec3 p, float distance, float intensity, int swayX, int swayY) {
  const float a = distance + p.x;
  const float b = distance + p.x / 10.0f;
  return {p.x + intensity * static_cast<float>(swayX) * 6.0f * std::sin(0.02f * kPi * b) * std::sin(0.0016f * kPi * b),
          p.y + intensity * static_cast<float>(swayY) * 1.2f * std::sin(0.03f * kPi * a) * std::sin(0.0024f * kPi * a),
          p.z};
}

float WheelBounceY(float y0, float x0, float distance, float i) {
  const float w = distance + x0;
  // The absolute term is at least as large as any dip of the first one, so for a positive i the
  // wheel never sinks below y0 - i.
  return y0 + i * 0.6f * std::sin(0.1f * kPi * w) * std::sin(0.02f * kPi * w) +
         std::fabs(i * 0.6f * std::sin(0.02f * kPi * w)) - i;
}

float WheelTurn(float dt, float wheelSpeed) {
  return -(dt * wheelSpeed / kRoadSpeedRatio * 180.0f) / kWheelCircumference;
}

vec3 ShipBob(float t) { return {0, std::sin(t * kPi) * 0.16f * std::sin(0.2f * t * kPi) - 0.16f, -2}; }
