#pragma once
#include <cstdint>
#include <random>

// The one seedable random source, with a call for each meaning: IntBelow(lo, top) draws an
// integer from lo up to but not including top, FloatBetween(lo, hi) a real from lo to hi with
// both ends included. Each call takes one draw.
class random_source {
 public:
  explicit random_source(uint64_t seed = 1) : rng_(seed) {}
  void Seed(uint64_t seed) { rng_.seed(seed); }
  // lo .. top - 1; returns lo when there is nothing below top.
  int IntBelow(int lo, int top) {
    if (top <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(static_cast<int64_t>(top) - lo));
  }
  // lo .. hi, both ends included.
  float FloatBetween(float lo, float hi) {
    if (hi <= lo) return lo;
    double u = static_cast<double>(Next() >> 11) / static_cast<double>((uint64_t(1) << 53) - 1);
    float v = static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
    return v > hi ? hi : v;
  }
  float FloatBetween(double lo, double hi) { return FloatBetween(static_cast<float>(lo), static_cast<float>(hi)); }
  float value() { return FloatBetween(0.0f, 1.0f); }

 private:
  uint64_t Next() { return rng_(); }
  std::mt19937_64 rng_;
};
