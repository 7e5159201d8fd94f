#pragma once
#include <cstdint>

namespace bake {

// Our own generator and distributions: the standard ones differ between library versions,
// and the baked tree must come out byte-identical on every machine.
class rng {
 public:
  explicit rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [lo, hi).
  int Int(int lo, int hi) { return hi <= lo ? lo : lo + int(Next() % uint64_t(hi - lo)); }
  bool Chance(double p) { return Unit() < p; }

 private:
  uint64_t state_;
};

// Stable seed from a text, so every asset gets its own stream whatever the bake order.
inline uint64_t SeedOf(const char* text) {
  uint64_t h = 1469598103934665603ull;
  for (; *text; ++text) h = (h ^ uint8_t(*text)) * 1099511628211ull;
  return h;
}

}  // namespace bake
