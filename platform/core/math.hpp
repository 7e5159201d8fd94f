/*
 * Does float arithmetic for positions, directions, colours and rectangles. The vector operators
 * work component by component, and the distances and the vec3 Lerp are built on them, so a change
 * to an operator reaches those too. Apart from normalized(), no division or blend checks its
 * input: a zero divisor or a factor outside 0..1 goes straight through.
 */
#pragma once
#include <cmath>

// Small value types shared by the whole game. World units, y up, z is depth (smaller is nearer).

struct vec2 {
  float x = 0, y = 0;
  constexpr vec2() = default;
  constexpr vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr vec2 operator+(vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr vec2 operator-(vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr vec2 operator-() const { return {-x, -y}; }
  constexpr vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr vec2& operator+=(vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr vec2& operator-=(vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr bool operator==(const vec2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  vec2 normalized() const {
    float m = magnitude();
    // (3, 4) has m = 5 and gives (0.6, 0.8). A length too small to divide by gives the zero
    // vector, so callers must cope with having no direction.
    return m > 1e-9f ? vec2{x / m, y / m} : vec2{};
  }
};
constexpr vec2 operator*(float s, vec2 v) { return v * s; }
inline float Dot(vec2 a, vec2 b) { return a.x * b.x + a.y * b.y; }
inline float Distance(vec2 a, vec2 b) { return (a - b).magnitude(); }

struct vec3 {
  float x = 0, y = 0, z = 0;
  constexpr vec3() = default;
  constexpr vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit, so a vec2 passes wherever a vec3 is taken and lands at depth 0; going back takes an
  // explicit xy().
  constexpr vec3(vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
  constexpr vec2 xy() const { return {x, y}; }
  constexpr vec3 operator+(vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr vec3 operator-(vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr vec3 operator-() const { return {-x, -y, -z}; }
  constexpr vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr vec3& operator+=(vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr vec3& operator-=(vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr vec3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr bool operator==(const vec3&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};
constexpr vec3 operator*(float s, vec3 v) { return v * s; }
// Depth counts here: points that differ only by z 0 and z 3 are 3 apart. Compare xy() for distance
// on the plane.
inline float Distance(vec3 a, vec3 b) { return (a - b).magnitude(); }

// Colour with opacity; channels may leave 0..1 while the game eases them, drawing clamps.
struct color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const color&) const = default;
  static constexpr color white() { return {1, 1, 1, 1}; }
  // Transparent black, so easing from white darkens as it fades: halfway is 0.5 in all four
  // channels.
  static constexpr color clear() { return {0, 0, 0, 0}; }
  static constexpr color black() { return {0, 0, 0, 1}; }
};

// A world-space rectangle (used for surface bounds and screen rectangles).
struct rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  float width() const { return xMax - xMin; }
  float height() const { return yMax - yMin; }
  // Edges belong to the rectangle, so a point on a shared edge is in both neighbours.
  bool Contains(vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
};

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// t is not clamped: Lerp(2, 6, 1.5) gives 8.
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// A NaN fails both tests and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline vec3 Lerp(vec3 a, vec3 b, float t) { return a + (b - a) * t; }
inline color Lerp(color a, color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// Rounds to the nearest integer, halves to even (the game's one rounding rule).
inline int RoundToInt(double v) { return static_cast<int>(std::nearbyint(v)); }
