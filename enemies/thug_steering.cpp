// What a thug runs at or away from: the hero, or the nearest threat (explosions, fireballs,
// crates overhead, fuses about to blow); when it slashes, jumps an obstacle or a gap, keeps its
// distance from the thug in front, and stops at the edge of what it rides.
#include <cmath>
#include <optional>

#include "enemies/thug.hpp"
#include "rules/rays.hpp"
#include "rules/numbers.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace {
// How much further than its reach a threat keeps a fleeing thug running.
constexpr float kFleeMargin = 1;

bool Blocking(const scene_object& o) {
  return o.HasTag("crate") || o.HasTag("storage-container") || o.HasTag("door") ||
         (NameHas(o, "border") && !NameHas(o, "rail"));
}
bool Landing(const scene_object& o) {
  return o.HasTag("crate") || o.HasTag("storage-container") || o.HasTag("door") ||
         (NameHas(o, "border") && !NameHas(o, "rail") && !NameHas(o, "road"));
}
std::optional<raycast_hit> FirstBlocking(vec2 origin, vec2 direction, float length) {
  return FirstHit(origin, direction, length, [](const raycast_hit& h) { return h.object && Blocking(*h.object); });
}
bool AnyLanding(vec2 origin, vec2 direction, float length) {
  return FirstHit(origin, direction, length, [](const raycast_hit& h) { return h.object && Landing(*h.object); })
      .has_value();
}
bool AnyTagged(vec2 origin, vec2 direction, float length, const char* tag) {
  return FirstHit(origin, direction, length, [&](const raycast_hit& h) { return h.object && h.object->HasTag(tag); })
      .has_value();
}

// The nearest object with `tag` closer than `reach` in the plane (the first of equally near ones).
scene_object* Nearest(const char* tag, vec2 from, float reach, bool fusesOnly = false) {
  scene_object* best = nullptr;
  float bestDistance = reach;
  for (scene_object* o : AllTagged(tag)) {
    if (fusesOnly && !(o->transform().localScale().x < 0.8f)) continue;
    const vec3 p = o->transform().position();
    const float d = Distance(vec2{p.x, p.y}, from);
    if (d < bestDistance) {
      best = o;
      bestDistance = d;
    }
  }
  return best;
}
}  // namespace

bool thug::ChooseTarget() {
  const vec3 p = pos();
  vec2 target{p.x, p.y};
  if (scene_object* hero = player.get()) {
    const vec3 h = hero->transform().position();
    target = {h.x, h.y};
  }
  targetDistance = target - vec2{p.x, p.y};
  const vec2 at{p.x, p.y};
  auto aim = [&](scene_object* o) {
    const vec3 q = o->transform().position();
    targetDistance = {q.x - p.x, q.y - p.y};
    return true;
  };
  // A thug already fleeing keeps fleeing a little past the reach that scared it: without that it
  // turns at the very edge of the reach and hovers there, chasing and fleeing by turns.
  const float keep = lookBack == -1 ? kFleeMargin : 0.0f;
  if (scene_object* e = Nearest("explosion", at, 7.5f + keep)) return aim(e);
  if (scene_object* f = Nearest("fireball", at, 9 + keep)) return aim(f);
  if (Is("idle")) {
    const float f = static_cast<float>(flip);
    if (AnyTagged({p.x - 0.5f * f + 1, p.y + 1.5f}, {0, 1}, 6, "crate")) {
      targetDistance = {6, 0};
      return true;
    }
    if (AnyTagged({p.x - 0.5f * f - 1, p.y + 1.5f}, {0, 1}, 6, "crate")) {
      targetDistance = {-6, 0};
      return true;
    }
  }
  if (scene_object* fuse = Nearest("fuse", at, 6 + keep, true)) return aim(fuse);
  return false;
}

void thug::Steer(bool threat) {
  const float tdx = targetDistance.x, tdy = targetDistance.y;
  if ((threat && lookBack == 1) || (!threat && lookBack == -1)) {
    lookBack = -lookBack;
    flip = -flip;  // the picture is not turned
    dontRunNextFrame = false;
  }
  if ((tdx > 0 && lookBack * flip == -1) || (tdx < 0 && lookBack * flip == 1)) {
    FlipX();
    dontRunNextFrame = false;
  }
  const float f = static_cast<float>(flip);
  const float t = dt();
  const bool close = !threat && std::fabs(tdx) <= 4 && std::fabs(tdy) <= 2;
  if (!close) {
    const vec3 p = pos();
    const float x = p.x - 0.5f * f * static_cast<float>(lookBack);
    std::optional<raycast_hit> obstacle = FirstBlocking({x, p.y + 0.1f}, {f, 0}, 2);
    if (!obstacle) obstacle = FirstBlocking({x, p.y + 2.5f}, {f, 0}, 2);
    if (!obstacle) {
      if (threat) {
        if (runSpeed * f < 6) runSpeed += 27 * t * f;
        else runSpeed = 6 * f;
        return;
      }
    } else {
      const bool burning = obstacle->object && NameHas(*obstacle->object, "burning");
      const float hitX = obstacle->point.x;
      vec3 j{};
      if (!FirstBlocking({x, p.y + 3.1f}, {f, 0}, 2)) {
        j = burning ? vec3{6 * f, 12, 0} : vec3{4 * f, 12, 0};
      } else {
        Brake();
        if (!FirstBlocking({x, p.y + 6.1f}, {f, 0}, 2)) {
          if (!burning) j = {2 * f, 16, 0};
        } else {
          Brake();
        }
      }
      if (!(j == vec3{})) {
        const float d = hitX - p.x;
        if (std::fabs(d) < 0.25f && runSpeed * f < 6)
          runSpeed += SignOrZero(d) * f * (-9) * t;  // too close to take off: step back first
        else Jump(j);
      }
      dontRunNextFrame = false;
      return;
    }
  }
  // Closing in on the hero.
  const float ax = std::fabs(tdx), ay = std::fabs(tdy);
  if ((ay < 2 && ax > 3) || (ay >= 2 && ax > 1)) {
    if (runSpeed * f < 6) runSpeed += 9 * t * f;
    else runSpeed = 6 * f;
  } else if (ay < 2 && ax <= 3) {
    if (ax < 1) {
      if (runSpeed * f > -6) runSpeed -= 9 * t * f;
      else runSpeed = -6 * f;
    }
    Brake();
    if (cooldown <= 0) {
      slashFrame = 0;
      cooldown = delayCooldown;
    }
  } else {
    Brake();
  }
}

void thug::KeepSpacing() {
  const vec3 p = pos();
  for (scene_object* o : EveryFighter()) {
    if (o == &object() || NameHas(*o, "dead")) continue;
    const vec3 q = o->transform().position();
    if (!(q.z < p.z)) continue;  // only the thugs in front (the newer ones)
    if (std::fabs(q.y - p.y) >= 3 || std::fabs(q.x - p.x) >= personalSpace) continue;
    runSpeed = std::fabs(q.x - p.x) < personalSpace - 0.4f ? -3.0f * static_cast<float>(flip) : 0.0f;
    return;
  }
}

void thug::EdgeProbes(bool /*threat*/) {
  const float e = dontRunNextFrame ? 0.1f : 0.0f;
  const float f = static_cast<float>(flip);
  const float lb = static_cast<float>(lookBack);
  for (int side : {1, -1}) {
    const float s = static_cast<float>(side);
    const vec3 p = pos();
    scene_object* surface = parentObject();
    const bool ground =
        !surface ||
        FirstHit({p.x + s * (1.4f + e) - f * (0.5f * lb - e), p.y + 0.5f}, {0, -1}, 1, [](const raycast_hit& h) {
          return h.object && (h.object->HasTag("crate") || h.object->HasTag("storage-container") ||
                              h.object->HasTag("door") || NameHas(*h.object, "border"));
        });
    if (ground) {
      if (side == flip) dontRunNextFrame = false;
      continue;
    }
    surface_bounds r;
    const bool hasBounds = GetSurfaceBounds(*surface, r);
    if (Is("idle") && side == flip && (std::fabs(runSpeed) > 0.25f || dontRunNextFrame)) {
      vec3 j{};
      const float tdx = std::fabs(targetDistance.x);
      bool stop = false;
      if (FirstBlocking({p.x + 3 * f - 0.5f * f * lb, p.y + 0.5f}, {f, 0}, 3)) {
        // A wall beyond the gap: jump up onto it if there is room above.
        if (FirstBlocking({p.x + 3 * f - 0.5f * f, p.y + 3.5f}, {f, 0}, 3)) stop = true;
        else if (tdx >= 4) j = {6 * f, 12, 0};
      }
      if (!stop) {
        if (tdx >= 4 && j == vec3{} && AnyLanding({p.x - 0.5f * f * lb + 6 * f, p.y + 0.5f}, {0, -1}, 8))
          j = {6 * f, 8, 0};
        if (j == vec3{} && AnyLanding({p.x + 3 * f - 0.5f * f * lb, p.y + 0.5f}, {0, -1}, 8)) j = {3 * f, 4, 0};
        if (!(j == vec3{})) {
          dontRunNextFrame = false;
          Jump(j);
          continue;
        }
      }
    }
    // Edge stop: 1.5 inside the edge on this side, or off a surface too narrow to stand on.
    dontRunNextFrame = true;
    runSpeed = 0;
    if (hasBounds && r.width >= 1.5f) {
      const vec3 sp = surface->transform().position();
      SetX(s * (r.width * 0.5f - 1.5f) + (sp.x + 0.5f * lb * f - r.x));
    } else {
      thugState = "falling";
    }
  }
}
