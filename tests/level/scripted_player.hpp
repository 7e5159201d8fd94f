#pragma once
// A simple player for the real levels, for tests: it looks at the scene as a player looks at the
// screen, and acts only through touches fed to the input layer (pixels, origin bottom-left, y up).
// Standing, it taps the nearest crate a slash can break within reach; with none in reach it swipes
// a jump towards the nearest one it sees, and on the vehicles, with none left anywhere, it travels
// on along them (front, then back), which is how trailers leave the view and refill.
// It keeps the hero's health full: it measures what the layout supplies, not how well it fights.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "crates/crate.hpp"
#include "crates/orphan.hpp"
#include "hero/player.hpp"
#include "rules/rays.hpp"
#include "level/game_control.hpp"
#include "machinery/trailer_regen.hpp"
#include "platform/api.hpp"
#include "platform/draw/camera.hpp"
#include "platform/engine.hpp"
#include "platform/io/input.hpp"
#include "state/game_fix.hpp"
#include "state/surfaces.hpp"

namespace level_test {

// The screen pixel of a world point, through the camera as the hero's tap reads it.
inline vec2 WorldToScreen(engine& e, vec2 world) {
  scene_object* cam = Find("Main Camera");
  const float s = cam->FindBehaviour<camera>()->halfHeight;
  const vec2 c = cam->transform().position().xy();
  const float w = static_cast<float>(e.screen().width), h = static_cast<float>(e.screen().height);
  return {w / 2 + (world.x - c.x) * h / (2 * s), h / 2 + (world.y - c.y) * h / (2 * s)};
}

struct play_result {
  bool reachedGoal = false;  // the orphan goal (or the boss stage's horde, or the bonus clock)
  bool heroAlways = true;    // "player" was in the scene on every frame
  bool died = false;
  float seconds = 0;   // game time from the start of play to the goal
  int refills = 0;     // trailers (or holds) that filled again after leaving the view
  int cratesSeen = 0;  // crates that were in the field at some time
  int smashed = 0;
  int orphansLost = 0;      // orphans removed with their crate before they were counted
  int heroVanishedAt = -1;  // frame, or -1
};

class scripted_player {
 public:
  explicit scripted_player(engine& e) : e_(e) {}

  // One frame: decide, feed the touch events of this frame, step.
  void Frame() {
    input& in = e_.input();
    in.BeginFrame();
    if (startTap_) {
      Touch({640, 200}, {640, 200});
      startTap_ = false;
    } else if (releaseAt_) {
      in.Release(*releaseAt_);
      releaseAt_.reset();
    } else if (scene_object* h = Hero()) {
      Decide(*h, in);
    }
    ++frame_;
    e_.Step(kDt);
  }

  // The intro: one tap once "Touch to Start" shows.
  void TapToStart() { startTap_ = true; }

  static constexpr float kDt = 1.0f / 60;

 private:
  static scene_object* Hero() {
    scene_object* h = Find("player");
    return h && !h->removing() ? h : nullptr;
  }
  void Touch(vec2 from, vec2 to) {
    e_.input().Press(from);
    releaseAt_ = to;
  }
  vec2 ToScreen(vec2 world) const { return WorldToScreen(e_, world); }
  static bool Breakable(const crate& k) {
    return !k.broken() && !k.object().removing() && (k.crateType == "wood" || k.crateType == "glass");
  }
  static bool Carried(const scene_object& c) {
    const scene_object* b = &c;
    while (b->parent() && b->parent()->HasTag("crate")) b = b->parent();
    const scene_object* p = b->parent();
    return p && (p->HasTag("claw") || p->name() == "lift-front");
  }
  std::vector<scene_object*> Targets(const scene_object& hero) const {
    std::vector<scene_object*> out;
    for (scene_object* o : AllTagged("crate")) {
      crate* k = o->FindBehaviour<crate>();
      if (!k || !Breakable(*k) || Carried(*o) || o == hero.parent()) continue;
      if (auto it = givenUp_.find(o->creationIndex()); it != givenUp_.end() && it->second > frame_) continue;
      out.push_back(o);
    }
    return out;
  }

  void Decide(scene_object& hero, input& in) {
    (void)in;
    player& p = *hero.FindBehaviour<player>();
    p.health = p.healthMax;
    if (!game_control::gameStarted || !p.landedFromStartA || p.isDead) {
      if (debug_ && frame_ % 60 == 0)
        std::printf("    not playing: started %d landed %d dead %d\n", game_control::gameStarted, p.landedFromStartA,
                    p.isDead);
      return;
    }
    const vec3 at = hero.transform().position();
    // A second jump at the top of a long leap.
    if (p.playerState == "falling" && secondJump_ != 0 && p.velocity.y <= 0 && p.jumpCount < p.maxJumps) {
      Swipe(hero, {secondJump_ * 0.71f, 0.71f});
      secondJump_ = 0;
      return;
    }
    // Coming down into a gap below the decks, or off an end: jump towards the nearest thing to
    // stand on.
    const auto [lo, hi] = VehicleSpan();
    if (p.playerState == "falling" && p.velocity.y < 0 && p.jumpCount < p.maxJumps &&
        (at.y < 1.5f || at.x < lo + 1 || at.x > hi - 1) && OverTheRoad(at.xy())) {
      float side = 0;
      for (float d = 1; d <= 10 && side == 0; d += 1)
        for (float s : {1.0f, -1.0f})
          if (side == 0 && SurfaceAt(at.x + s * d, at.y + 2)) side = s;
      if (side == 0) side = at.x < 0.5f * (lo + hi) ? 1.0f : -1.0f;
      Swipe(hero, {side * 0.5f, 0.87f});
      secondJump_ = 0;
      return;
    }
    if (p.playerState != "idle") return;
    secondJump_ = 0;
    if (frame_ < nextAction_) return;
    const std::vector<scene_object*> targets = Targets(hero);
    const vec2 origin = at.xy() + vec2{0.5f * static_cast<float>(p.flip), 1.5f};
    scene_object* nearest = nullptr;
    float best = 1e9f;
    for (scene_object* o : targets) {
      const vec2 c = o->transform().position().xy();
      const float d = Distance(c, origin);
      if (d < best) {
        best = d;
        nearest = o;
      }
    }
    if (nearest && best <= 5.0f) {
      failedLeaps_ = 0;
      // Taps that break nothing (a steel crate in the way, a crate out of the slash's line) give
      // that crate up for a while.
      if (game_control::cratesSmashed != smashedAtTap_) tapsAt_ = 0;
      smashedAtTap_ = game_control::cratesSmashed;
      if (++tapsAt_ > 8) {
        givenUp_[nearest->creationIndex()] = frame_ + 15 * 60;
        tapsAt_ = 0;
      }
      const vec2 px = ToScreen(nearest->transform().position().xy());
      Touch(px, px);
      nextAction_ = frame_ + kTapFrames;
      return;
    }
    // Nothing in reach: leap towards the nearest crate in sight, or travel on along the vehicles.
    const float view = ViewHalfWidth();
    std::optional<vec2> aim;
    float bestDx = 1e9f;
    scene_object* chosen = nullptr;
    for (scene_object* o : targets) {
      const vec2 c = o->transform().position().xy();
      if (std::fabs(c.x - at.x) > view || !InField(c.x)) continue;
      if (std::fabs(c.x - at.x) < bestDx) {
        bestDx = std::fabs(c.x - at.x);
        chosen = o;
        // Beside it, on the ground it stands on.
        aim = vec2{c.x - 3.0f * (c.x > at.x ? 1.0f : -1.0f), c.y - 1.5f};
      }
    }
    if (game_control::levelKind == "type-c") {
      if (!aim) {
        if (at.x > hi - 8) travel_ = -1;
        if (at.x < lo + 8) travel_ = 1;
        aim = vec2{at.x + 9.0f * static_cast<float>(travel_), at.y};
      }
      aim->x = std::clamp(aim->x, lo + 2, hi - 2);  // never off the ends
    }
    // Already beside it and still out of reach (it lies too low or too high): the far side, then
    // let it be.
    if (aim && chosen && std::fabs(aim->x - at.x) < 1.0f) {
      const vec2 c = chosen->transform().position().xy();
      aim->x = c.x + (c.x - aim->x);
      if (std::fabs(aim->x - at.x) < 1.0f) givenUp_[chosen->creationIndex()] = frame_ + 10 * 60;
    }
    if (!aim || std::fabs(aim->x - at.x) < 1.0f) {
      nextAction_ = frame_ + kTapFrames;
      return;
    }
    // Leaps that bring nothing into reach aim higher each time, and after four the crates about
    // the aim are let be for a while.
    if (game_control::cratesSmashed != smashedAtLeap_) failedLeaps_ = 0;
    smashedAtLeap_ = game_control::cratesSmashed;
    if (chosen && ++failedLeaps_ > 4) {
      for (scene_object* o : targets)
        if (std::fabs(o->transform().position().x - chosen->transform().position().x) < 8)
          givenUp_[o->creationIndex()] = frame_ + 15 * 60;
      failedLeaps_ = 0;
    }
    // Come down on whatever stands at the aim, the top of a crate column or a deck.
    if (const std::optional<float> top = SurfaceAt(aim->x, at.y + 20)) aim->y = *top;
    aim->y += 3.0f * static_cast<float>(std::max(0, failedLeaps_ - 1));
    // Something tall in between (a cab, a high stack): straight up, and on from the top.
    float highest = -1e9f;
    for (float x = std::min(at.x, aim->x) + 1; x < std::max(at.x, aim->x); x += 1)
      if (const std::optional<float> top = SurfaceAt(x, at.y + 20)) highest = std::max(highest, *top);
    if (highest > std::max(at.y, aim->y) + 3) {
      const float side = aim->x > at.x ? 1.0f : -1.0f;
      secondJump_ = side;
      Swipe(hero, {side * 0.17f, 0.98f});
    } else {
      Leap(hero, aim->x - at.x, aim->y - at.y);
    }
    nextAction_ = frame_ + kTapFrames;
  }

  // A jump that comes down `dx` away and `dy` higher (or lower): the highest arc that gets there,
  // or 45 degrees and a second jump at the top for a long way.
  void Leap(scene_object& hero, float dx, float dy) {
    const float d = std::fabs(dx), side = dx > 0 ? 1.0f : -1.0f;
    for (int deg = 85; deg >= 35; --deg) {
      const float a = static_cast<float>(deg) * 0.0174533f, vx = 16 * std::cos(a), vy = 16 * std::sin(a);
      const float disc = vy * vy - 40 * dy;
      if (disc < 0) continue;
      const float t = (vy + std::sqrt(disc)) / 20;
      if (vx * t >= d) {
        Swipe(hero, {side * std::cos(a), std::sin(a)});
        return;
      }
    }
    secondJump_ = side;
    Swipe(hero, {side * 0.71f, 0.71f});
  }
  void Swipe(scene_object& hero, vec2 dir) {
    const vec2 from = ToScreen(hero.transform().position().xy() + vec2{0, 1.5f});
    Touch(from, from + dir * 120.0f);
  }
  float ViewHalfWidth() const {
    const float aspect = static_cast<float>(e_.screen().width) / static_cast<float>(e_.screen().height);
    scene_object* cam = Find("Main Camera");
    return cam->FindBehaviour<camera>()->halfHeight * aspect;
  }
  static bool InField(float x) {
    if (game_control::levelKind == "type-a") return x > 31.5f && x < 69;
    if (game_control::levelKind == "type-b") return x > 10 && x < 69;
    return true;
  }
  // The height of the first solid surface under (x, from), the road excepted.
  static std::optional<float> SurfaceAt(float x, float from) {
    for (const raycast_hit& h : RayHits({x, from}, {0, -1}))
      if (h.object && IsSolidSurface(*h.object) && h.object->name().find("border-road") == std::string::npos &&
          h.point.y < from - 1e-3f)
        return h.point.y;
    return std::nullopt;
  }
  // Nothing but the road (or the water) under this point.
  static bool OverTheRoad(vec2 at) {
    if (game_control::levelKind != "type-c") return false;
    for (const raycast_hit& h : RayHits(at + vec2{0, 1}, {0, -1}))
      if (h.object && IsSolidSurface(*h.object)) return h.object->name().find("border-road") != std::string::npos;
    return false;
  }
  // From the rear of the hindmost crate bed to the front of the foremost.
  std::pair<float, float> VehicleSpan() const {
    float lo = 1e9f, hi = -1e9f;
    for (const auto& o : e_.scene().objects())
      if (const trailer_regen* r = o->FindBehaviour<trailer_regen>()) {
        const float x = o->transform().position().x, half = 1.5f * static_cast<float>(r->holderWidth);
        lo = std::min(lo, x - half);
        hi = std::max(hi, x + half);
      }
    return {lo, hi};
  }

  static constexpr int kTapFrames = 10;  // six taps a second, a quick thumb
  engine& e_;
  std::optional<vec2> releaseAt_;
  bool startTap_ = false;
  const bool debug_ = std::getenv("LEVEL_GOAL_DEBUG") != nullptr;
  std::map<uint64_t, int64_t> givenUp_;  // crate -> the frame until which it is let be
  int failedLeaps_ = 0, smashedAtLeap_ = 0, tapsAt_ = 0, smashedAtTap_ = 0;
  int64_t frame_ = 0, nextAction_ = 0;
  float secondJump_ = 0;
  int travel_ = 1;
};

}  // namespace level_test
