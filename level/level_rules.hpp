#pragma once
// The level controller's arithmetic, free of any scene so tests can check it case by case.
#include <string>

#include "platform/core/math.hpp"
#include "rules/level_kinds.hpp"

// Difficulty from the story progress: one step for every 5.5 levels completed.
float RoundDifficultyFor(int storyProgress);
// 0 at difficulty 100, rising towards 1.5.
float CalcDifficultyFor(float roundDifficulty);
// Orphans to rescue; the boss horde is two more.
int OrphanGoalFor(float roundDifficulty);
int EnemyGoalFor(float roundDifficulty);
// The bonus level's time limit in seconds.
float BonusTimeLimitFor(float roundDifficulty);

// "Time: 1:05" for 65.4 s.
std::string ClockText(float roundTime, int* minutes = nullptr, int* seconds = nullptr);

// Where the camera aims on x while following the hero at x `hero`, by the level kind's camera rule
// (`laneCount`: the kind's lane rig's).
float CameraTargetX(const level_kind& kind, float levelCenter, float hero, int laneCount);

// A parallax layer's world x for the camera at `cameraX` (layers near z = 25 lag most).
float ParallaxX(float cameraX, float levelCenter, float scrollFactor, float layerZ);
// How far a layer's road strip moves left this frame.
float RoadStripStep(float deltaTime, float vehicleSpeed, float scrollFactor, float layerZ);
// Moves x right by `width` until it is no longer below `limit` (a zero width never wraps).
float WrapRight(float x, float limit, float width);

// A trailer's swayed position from its start position after `distance` travelled.
vec3 TrailerSway(vec3 start, float distance, float intensity, int swayX, int swayY);
// A wheel's bounced world y.
float WheelBounceY(float startY, float startX, float distance, float intensity);
// The wheels' turn this frame in degrees (negative: clockwise).
float WheelTurn(float deltaTime, float wheelSpeed);
// The whaves ship's position on the water.
vec3 ShipBob(float time);
