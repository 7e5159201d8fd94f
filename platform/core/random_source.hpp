#pragma once
#include <cstdint>
#include <random>

// The one seedable random source. Integers come from lo to hi - 1, reals from the closed range.
class random_source {
 public:
  explicit random_source(uint64_t seed = 1) : rng_(seed) {}
  void Seed(uint64_t seed) { rng_.seed(seed); }
  // lo .. hi - 1; returns lo when the range is empty.
  int Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(static_cast<int64_t>(hi) - lo));
  }
  // lo .. hi, both ends included.
  float Range(float lo, float hi) {
    if (hi <= lo) return lo;
    double u = static_cast<double>(Next() >> 11) / static_cast<double>((uint64_t(1) << 53) - 1);
    float v = static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
    return v > hi ? hi : v;
  }
  float Range(double lo, double hi) { return Range(static_cast<float>(lo), static_cast<float>(hi)); }
  float value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t Next() { return rng_(); }
  std::mt19937_64 rng_;
};
