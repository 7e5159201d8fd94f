#pragma once
// The game's probes through the real physics world. A shape the ray starts inside counts (the
// prober's own box among them; no filter matches it).
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "platform/api.hpp"
#include "platform/physics/physics_world.hpp"

// Every shape along a ray, nearest first, in a list borrowed from a pool: the storage is kept
// from probe to probe, and a probe cast while another's hits are still being read gets a list of
// its own.
class ray_hits {
 public:
  ray_hits(vec2 origin, vec2 direction, float length) : list_(Borrow()) {
    Engine().physicsWorld().RayCastAll(origin, direction, length, list_);
  }
  ~ray_hits() { Pool().push_back(std::move(list_)); }
  ray_hits(const ray_hits&) = delete;
  ray_hits& operator=(const ray_hits&) = delete;

  auto begin() const { return list_.begin(); }
  auto end() const { return list_.end(); }
  size_t size() const { return list_.size(); }
  bool empty() const { return list_.empty(); }
  const raycast_hit& operator[](size_t i) const { return list_[i]; }
  const std::vector<raycast_hit>& list() const { return list_; }

 private:
  static std::vector<std::vector<raycast_hit>>& Pool() {
    static std::vector<std::vector<raycast_hit>> pool;
    return pool;
  }
  static std::vector<raycast_hit> Borrow() {
    auto& pool = Pool();
    if (pool.empty()) return {};
    std::vector<raycast_hit> list = std::move(pool.back());
    pool.pop_back();
    return list;
  }
  std::vector<raycast_hit> list_;
};

inline ray_hits RayHits(vec2 origin, vec2 direction, float length = std::numeric_limits<float>::infinity()) {
  return ray_hits(origin, direction, length);
}

// The nearest hit along the ray that `wanted` accepts: the first such entry of RayHits, found
// without listing the rest. `wanted` must only look.
template <class Wanted>
std::optional<raycast_hit> FirstHit(vec2 origin, vec2 direction, float length, Wanted&& wanted) {
  return Engine().physicsWorld().RayCastFirst(origin, direction, length, wanted);
}
