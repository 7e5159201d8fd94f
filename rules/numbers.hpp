#pragma once
// Small numeric facts the gameplay folders share, written once.

inline constexpr float kPi = 3.14159265358979323846f;

// -1, 0 or +1 by the sign of v: no motion gives no direction.
inline float SignOrZero(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
// -1 for a negative v, else +1: a side or facing, where 0 counts as the right.
inline float SideOf(float v) { return v >= 0 ? 1.0f : -1.0f; }
