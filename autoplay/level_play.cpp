// How the player plays a level once it has started: keep out of harm's way, break what can be
// broken (a crate may hold an orphan), fight the thugs in reach, and work along the field when
// nothing is left in sight.
#include <algorithm>
#include <cmath>

#include "autoplay/aim.hpp"
#include "autoplay/autoplayer.hpp"

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
float Dist(vec2 a, vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// What the hero can stand on, as his own footing probes tell it.
bool Solid(const object_view& o) {
  const std::string tag = o.tag(), name = o.name();
  return tag == "crate" || tag == "storage-container" || tag == "door" || tag == "hopper" || Contains(name, "border");
}
bool Deadly(const object_view& o) { return Contains(o.name(), "border-road") || Contains(o.name(), "burning"); }
}  // namespace

std::optional<vec2> autoplayer::Ground(const sight& s, float x, float above) const {
  const float top = std::min(s.heroAt.y + above, s.ceilingHeight + 30);
  for (const scene_view::hit& h : s.view->RayCastAll({x, top}, {0, -1}, 60)) {
    if (!h.object || h.object == s.hero || h.distance <= 0) continue;
    if (!Solid(h.object) && h.object.tag() != "forklift") continue;
    if (Deadly(h.object) || h.object.tag() == "forklift") return std::nullopt;
    if (h.point.y < s.groundHeight - 2) return std::nullopt;
    return h.point;
  }
  return std::nullopt;
}

// Footing at x with room on both sides, so a jump that lands a little long or short still lands.
std::optional<vec2> autoplayer::Footing(const sight& s, float x, float above) const {
  auto g = Ground(s, x, above);
  if (!g) return g;
  for (float side : {-1.3f, 1.3f}) {
    if (!Ground(s, x + side, above)) return std::nullopt;
  }
  return g;
}

// A place to land at least `clearance` from `awayFrom`, as near the hero as will do.
std::optional<vec2> autoplayer::SafeSpot(const sight& s, vec2 awayFrom, float clearance) const {
  std::optional<vec2> best;
  float bestCost = 1e9f;
  const float away = s.heroAt.x >= awayFrom.x ? 1.0f : -1.0f;
  for (float dx = 3; dx <= 12; dx += 1.5f)
    for (float side : {away, -away}) {
      const float x = s.heroAt.x + side * dx;
      if (s.viewRect && (x < s.viewRect->xMin + 1 || x > s.viewRect->xMax - 1)) continue;
      auto g = Footing(s, x, 7);
      if (!g || g->y > s.heroAt.y + 5.5f || g->y < s.heroAt.y - 10) continue;
      if (Dist(*g, awayFrom) < clearance) continue;
      bool hazard = false;
      for (const thing& d : s.dangers)
        if (Dist(*g, d.at) < 4.5f) hazard = true;
      if (hazard) continue;
      const float cost = dx + (side == away ? 0 : 2) + std::fabs(g->y - s.heroAt.y) * 0.3f;
      if (cost < bestCost) bestCost = cost, best = g;
    }
  return best;
}

// Where the hero, launched from `from` at `velocity`, has flown when the flight ends without running
// into anything solid: at `until` seconds, or where it comes down to `landY` after its top. Rays
// along the arc from his feet, middle and head on both sides, so a jump that would meet the near
// corner of a stack (and run up its side) is seen for what it is. Nothing when it meets something.
std::optional<vec2> autoplayer::Flown(const sight& s, vec2 from, vec2 velocity, float until,
                                      std::optional<float> landY) const {
  constexpr vec2 kBody[] = {{-0.6f, 0.15f}, {0.6f, 0.15f}, {-0.6f, 1.25f}, {0.6f, 1.25f}, {-0.6f, 2.4f}, {0.6f, 2.4f}};
  const float dt = 1.0f / 30;
  vec2 p = from;
  for (float t = dt; t < until + dt; t += dt) {
    vec2 q = aim::Flight(from, velocity, std::min(t, until));
    const bool down = landY && velocity.y - aim::kGravity * t < 0 && q.y <= *landY + 0.3f;
    if (down) {
      // Cut the last step where it meets the height it lands at.
      const float k = (p.y - (*landY + 0.3f)) / std::max(p.y - q.y, 1e-4f);
      q = {p.x + (q.x - p.x) * k, *landY + 0.3f};
    }
    const vec2 d{q.x - p.x, q.y - p.y};
    const float len = std::hypot(d.x, d.y);
    if (len > 1e-4f)
      for (vec2 o : kBody)
        for (const scene_view::hit& h : s.view->RayCastAll({p.x + o.x, p.y + o.y}, {d.x / len, d.y / len}, len)) {
          if (!h.object || h.object == s.hero || !Solid(h.object)) continue;
          // A ray that starts inside a shape (the hero's edge already overlaps a crate beside
          // him) meets it at once: that is where he stands, not something in his way.
          if (h.distance < 0.02f) continue;
          return std::nullopt;
        }
    if (down) return q;
    p = q;
  }
  if (landY) return std::nullopt;  // never came down there
  return p;
}

bool autoplayer::ArcClear(const sight& s, vec2 from, vec2 velocity, vec2 spot) const {
  auto end = Flown(s, from, velocity, 3, spot.y);
  return end && std::fabs(end->x - spot.x) < 1.2f;
}

bool autoplayer::JumpTo(const sight& s, vec2 spot) {
  auto plan = PlanJump(s, spot);
  if (!plan) return false;
  Swipe(plan->first);
  secondLeg_ = plan->second;
  if (secondLeg_) secondLeg_->until = now_ + 3;
  return true;
}

std::optional<autoplayer::jump_plan> autoplayer::PlanJump(const sight& s, vec2 spot) const {
  // Running up a wall he jumps as from the ground, a step out from the wall, and never into it.
  const bool onWall = s.heroState == "wall-run";
  const bool standing = s.heroState == "idle" || onWall || s.perched;
  if (!standing && s.jumpCount >= 3) return std::nullopt;
  // Where the hero will be when the swipe ends: standing he stays, in the air he keeps flying.
  const float lead = 0.3f;
  vec2 from = s.heroAt;
  if (!standing && s.heroState == "falling") from = aim::Flight(s.heroAt, s.heroVelocity, lead);
  if (onWall) from.x -= float(s.flip);
  auto intoWall = [&](vec2 dir) { return onWall && dir.x * float(s.flip) > 0; };
  // On a vehicle the stacks ride along with him: the flight is worked out as seen from the deck,
  // so the ray casts meet them where they will stand (the aim itself takes the deck's speed along).
  const vec2 carry = standing ? s.carry : vec2{};
  const vec2 target{spot.x, spot.y + 0.2f};
  if (auto dir = aim::JumpTowards(from, target, carry)) {
    if (standing && dir->y <= 0) return std::nullopt;
    if (!intoWall(*dir) && ArcClear(s, from, {aim::kJumpSpeed * dir->x, aim::kJumpSpeed * dir->y}, spot))
      return jump_plan{*dir, std::nullopt};
  }
  // Out of reach in one jump, or that jump would meet something on the way: up first, and a second
  // swipe near the top of that flight, when both flights are clear. Only from the ground: in the air
  // the jumps left are kept for landing.
  if (!standing) return std::nullopt;
  const float side = spot.x >= from.x ? 1.0f : -1.0f;
  for (float slant : {0.5f, 0.3f, 0.15f, 0.0f, -0.2f, 0.8f, 1.1f, 1.5f}) {
    const float n = std::hypot(slant, 1.0f);
    const vec2 dir{side * slant / n, 1.0f / n};
    if (intoWall(dir)) continue;
    const vec2 v{aim::kJumpSpeed * dir.x, aim::kJumpSpeed * dir.y};
    const float tTop = v.y / aim::kGravity;
    for (float t2 : {tTop - 0.25f, tTop, tTop - 0.45f, tTop + 0.2f}) {
      auto mid = Flown(s, from, v, t2, std::nullopt);
      if (!mid) break;  // this first flight meets something before its top
      auto dir2 = aim::JumpTowards(*mid, target, {});
      if (!dir2 || !ArcClear(s, *mid, {aim::kJumpSpeed * dir2->x, aim::kJumpSpeed * dir2->y}, spot)) continue;
      // Over the road or the water the first flight alone must come down on something, should the
      // second swipe come too late.
      if (s.onVehicles && !Ground(s, from.x + v.x * 2 * tTop, 3)) continue;
      return jump_plan{dir, second_leg{spot, t2, 0}};
    }
  }
  return std::nullopt;
}

// The second swipe of a two-jump way up: once the first flight nears its top and the way from where
// the hero will be when the finger comes up is clear.
bool autoplayer::SecondLeg(const sight& s) {
  if (!secondLeg_) return false;
  if (s.heroState != "falling" || s.jumpCount >= 3 || now_ > secondLeg_->until) {
    if (s.heroState != "falling" || now_ > secondLeg_->until) secondLeg_.reset();
    return false;
  }
  const float latency = 0.33f;
  const vec2 from = aim::Flight(s.heroAt, s.heroVelocity, latency);
  const float vy = s.heroVelocity.y - aim::kGravity * latency;
  if (vy > 3.5f) return true;  // still rising well: wait (and do nothing else meanwhile)
  const vec2 spot = secondLeg_->spot;
  auto dir = aim::JumpTowards(from, {spot.x, spot.y + 0.2f}, {});
  if (dir && ArcClear(s, from, {aim::kJumpSpeed * dir->x, aim::kJumpSpeed * dir->y}, spot)) {
    secondLeg_.reset();
    Swipe(*dir);
    return true;
  }
  if (vy < -6) secondLeg_.reset();  // past it: land where the first flight goes
  return secondLeg_.has_value();
}

bool autoplayer::Clear(const sight& s, vec2 from, const thing& target) const {
  const vec2 d{target.at.x - from.x, target.at.y - from.y};
  const float len = std::hypot(d.x, d.y);
  if (len < 0.01f) return true;
  for (const scene_view::hit& h : s.view->RayCastAll(from, {d.x / len, d.y / len}, len + 1)) {
    if (!h.object || h.object == s.hero) continue;
    if (h.object == target.object) return true;
    const std::string tag = h.object.tag(), name = h.object.name();
    if (tag == "thug" && !Contains(name, "dead") && !Contains(name, "crate")) return true;  // a fine target too
    if (tag == "crate") return !Contains(name, "steel") && !Contains(name, "burning");
    if (Solid(h.object)) return false;
  }
  return true;
}

void autoplayer::Hazards(const sight& s, bool& acted) {
  const vec2 chest{s.heroAt.x, s.heroAt.y + 1.2f};
  const bool standing = s.heroState == "idle" || s.heroState == "wall-run";
  // Falling towards the road or the water: jump back to something solid while jumps are left.
  if (s.heroState == "falling" && s.heroVelocity.y < 0 && s.jumpCount < 3 && !Ground(s, s.heroAt.x, 0.5f)) {
    if (auto g = SafeSpot(s, {s.heroAt.x - 100 * float(travelDir_), s.heroAt.y}, 0)) {
      acted = JumpTo(s, *g);
      if (acted) return;
    }
  }
  if (!standing) return;
  // A lit fuse or a blast near: get clear of it.
  for (const thing& d : s.dangers) {
    const float r = d.name == "fuse" ? 6.0f : d.name == "explosion" ? 5.5f : 3.5f;
    if (Dist(d.at, chest) > r) continue;
    if (d.name == "fireball") {
      const vec2 v = WorldVelocity(s, d);
      if ((s.heroAt.x - d.at.x) * v.x <= 0 && v.y >= 0) continue;  // going away
    }
    if (auto spot = SafeSpot(s, d.at, r + 1)) acted = JumpTo(s, *spot);
    if (!acted) {
      Swipe({d.at.x > s.heroAt.x ? -0.2f : 0.2f, 1});
      acted = true;
    }
    return;
  }
  // A crate coming down on him (a claw's drop): step aside.
  for (const thing& c : s.solids) {
    if (c.object == s.surface) continue;
    if (c.box.xMin - 0.9f > s.heroAt.x || c.box.xMax + 0.9f < s.heroAt.x) continue;
    if (c.box.yMin < s.heroAt.y + 2.4f || c.box.yMin > s.heroAt.y + 11) continue;
    if (WorldVelocity(s, c).y > -1) continue;
    if (auto spot = SafeSpot(s, {c.at.x, s.heroAt.y}, 2.5f)) acted = JumpTo(s, *spot);
    if (acted) return;
  }
  // A forklift driving at him: over it.
  for (const thing& f : s.forklifts) {
    const vec2 v = WorldVelocity(s, f);
    const float dx = s.heroAt.x - f.at.x;
    if (std::fabs(dx) > 9 || std::fabs(f.box.yMin - s.heroAt.y) > 3 || dx * v.x <= 0) continue;
    Swipe({v.x > 0 ? 0.35f : -0.35f, 1});
    acted = true;
    return;
  }
}

void autoplayer::Fight(const sight& s) {
  const bool standing = s.heroState == "idle" || s.perched;
  // A thug closing in while the drop to the road or the water is at the hero's back: a blow
  // would knock him off, so he leaps over the thug to the inside first.
  if (standing && s.onVehicles) {
    for (const thing& t : s.thugs) {
      const float dx = t.at.x - s.heroAt.x;
      if (std::fabs(dx) > 7 || std::fabs(t.at.y - s.heroAt.y - 1.2f) > 3) continue;
      const float back = dx > 0 ? -1.0f : 1.0f;
      if (Ground(s, s.heroAt.x + back * 3.0f, 3)) continue;  // solid behind him: stand and fight
      for (float beyond = 3; beyond <= 7; beyond += 1) {
        auto g = Footing(s, t.at.x - back * beyond, 6);
        if (g && g->y < s.heroAt.y + 5 && JumpTo(s, *g)) return;
      }
    }
  }
  if (standing && Mend(s)) return;
  // In the horde the barrier post is a trap: up there the thugs gather at its foot, where every
  // blow meets the post. Down, away from them, and fight on the floor.
  if (standing && s.bossStage && Contains(s.standingOn, "barrier") && now_ - offPostAt_ > 1.5) {
    offPostAt_ = now_;
    return Travel(s);
  }
  const float originY = standing ? 1.5f : 2.8f;
  const thing* best = nullptr;
  float bestScore = 1e9f;
  vec2 bestAim{};
  auto consider = [&](const thing& t, float bias) {
    // A thug whose head shows above the bottom edge can be tapped there.
    thing seen = t;
    if (s.viewRect) {
      const rect& r = *s.viewRect;
      const float bottom = t.object.tag() == "thug" ? t.box.yMax - 0.6f : t.at.y - 0.5f;
      if (t.at.x < r.xMin + 0.5f || t.at.x > r.xMax - 0.5f || bottom < r.yMin || t.at.y > r.yMax - 1.5f) return;
      seen.at.y = std::max(t.at.y, std::min(t.box.yMax - 0.2f, r.yMin + 0.6f));
    }
    // A thug on the hero's own level is aimed at level with the throw: a star aimed down at his
    // middle (low when he is knocked down) and scattered a little lower meets the floor first.
    const float throwY = s.heroAt.y + originY;
    if (t.object.tag() == "thug" && throwY > t.box.yMin && throwY < t.box.yMax)
      seen.at.y = std::max(seen.at.y, std::clamp(throwY, t.box.yMin + 0.5f, t.box.yMax - 0.5f));
    if (UnderButton(s, seen.at)) return;
    const float face = t.at.x >= s.heroAt.x ? 1.0f : -1.0f;
    const vec2 o{s.heroAt.x + 0.5f * face, s.heroAt.y + originY};
    const float d = Dist(o, t.at);
    if (d > 22) return;
    const float score = d + bias;
    if (score >= bestScore || !Clear(s, o, seen)) return;
    best = &t;
    bestAim = seen.at;
    bestScore = score;
  };
  for (const thing& t : s.thugs) {
    if (s.viewRect && t.at.x > s.viewRect->xMin && t.at.x < s.viewRect->xMax) thugInView_ = now_;
    if (!Shunned(t)) consider(t, Dist(t.at, s.heroAt) < 6 ? -20.0f : -8.0f);
  }
  if (tapsProgress_ != attempt_.progress) {
    tapsProgress_ = attempt_.progress;
    tapsAt_.clear();
  }
  for (const thing& c : s.crates) {
    // Not the crate underfoot: breaking the floor he stands on drops him who knows where.
    if (c.object == s.surface || Shunned(c)) continue;
    // Glass first (one blow, and its shatter weakens the crates round it), strong wood last.
    float bias = Contains(c.name, "glass") ? -5.0f : c.sturdy ? 5.0f : 0.0f;
    consider(c, bias);
  }
  // On a wall a tap kicks him off it and throws: worth it at a thug, while a crate waits for a
  // jump off the wall to somewhere it can be broken from.
  const bool onWall = s.heroState == "wall-run";
  if (best && onWall && best->object.tag() == "crate") best = nullptr;
  // In the horde every star knocks the thug it meets further off: before he is out of reach the
  // hero closes in (and throws on from the air) rather than drive him off the screen.
  if (best && s.bossStage && standing && best->object.tag() == "thug" && std::fabs(best->at.x - s.heroAt.x) > 13) {
    bool near = false;
    for (const thing& t : s.thugs) near = near || std::fabs(t.at.x - s.heroAt.x) < 9;
    if (!near && now_ - chasedAt_ > 1.0) {
      chasedAt_ = now_;
      idleSince_ = now_;
      return Travel(s, true);
    }
  }
  if (best && (standing || s.heroState == "falling" || onWall)) {
    idleSince_ = now_;
    // On the vehicles and in the forklifts' stacks the crates stand still, so a crate that blow
    // after blow leaves whole is out of reach from here (behind steel, say); under the claws they
    // swing or ride a belt and a miss says nothing.
    if (s.cratesStandStill && best->object.tag() == "crate" && ++tapsAt_[best->object.creationIndex()] >= kFutileTaps) {
      // Leave it a while for others, along the vehicle if need be.
      shunned_[best->object.creationIndex()] = now_ + 12;
      tapsAt_.erase(best->object.creationIndex());
    }
    // A thug whose health bar blow after blow leaves full is out of reach from here (the blows
    // meet something in between): another is fought meanwhile, or the hero moves.
    if (best->object.tag() == "thug") {
      const field_value hp = best->object.Field("thug", "health");
      const float health = hp.isNumber() ? float(hp.number()) : 0;
      thug_taps& m = thugTaps_[best->object.creationIndex()];
      if (health < m.health - 0.5f || m.taps == 0) {
        m = {1, health};
      } else if (++m.taps > kFutileTaps) {
        shunned_[best->object.creationIndex()] = now_ + 6;
        m = {};
      }
    }
    TapWorld(s, bestAim, ScreenVelocity(s, *best));
    return;
  }
  // In the horde a thug knocked out of reach comes back in his own time: the hero goes after the
  // nearest one at once rather than stand and wait.
  const bool chase = s.bossStage && !s.thugs.empty();
  if (chase && standing && now_ - idleSince_ > 0.3) Travel(s, true);
  else if ((now_ - idleSince_ > 1.2 || (now_ - attempt_.progressAt > 12 && random_.value() < 0.1f)) && standing)
    Travel(s);
  else if (onWall && now_ - idleSince_ > 0.4) Travel(s);
}

// Hurt, a player goes for the health pick-up in reach (in the bonus level, for every pick-up), and
// badly hurt he keeps out of the thugs' reach and fights them from afar (his taps throw stars at
// what is not beside him).
bool autoplayer::Mend(const sight& s) {
  // In the bonus level the coins and diamonds are the point of it.
  const float health = s.health / s.healthMax;  // as the bar shows it
  if (health < 0.85f || s.isBonus) {
    const thing* nearest = nullptr;
    for (const thing& l : s.loot) {
      if (!(s.isBonus || Contains(l.name, "health")) || Dist(l.at, s.heroAt) > 16) continue;
      if (s.viewRect && (l.at.x < s.viewRect->xMin + 1 || l.at.x > s.viewRect->xMax - 1)) continue;
      if (std::hypot(WorldVelocity(s, l).x, WorldVelocity(s, l).y) > 1) continue;  // still falling
      if (!nearest || Dist(l.at, s.heroAt) < Dist(nearest->at, s.heroAt)) nearest = &l;
    }
    if (nearest) {
      auto g = Ground(s, nearest->at.x, std::max(3.0f, nearest->at.y - s.heroAt.y + 3));
      if (g && std::fabs(g->y - nearest->box.yMin) < 1.5f && Dist(*g, s.heroAt) > 1 && JumpTo(s, *g)) return true;
    }
  }
  if (health < 0.45f) {
    for (const thing& t : s.thugs) {
      if (std::fabs(t.at.x - s.heroAt.x) > 3 || std::fabs(t.at.y - s.heroAt.y - 1.2f) > 2.5f) continue;
      if (auto spot = SafeSpot(s, t.at, 6); spot && JumpTo(s, *spot)) return true;
      break;
    }
  }
  return false;
}

bool autoplayer::UnderButton(const sight& s, vec2 world) const {
  // A tap there would press the pause button, not strike: a player taps something else.
  object_view b = s.view->Find("pauseButton");
  auto r = b && b.activeInTree() ? b.ScreenRect() : std::nullopt;
  if (!r) return false;
  const vec2 p = s.view->WorldToScreen(world);
  const float margin = 40;
  return p.x > r->xMin - margin && p.x < r->xMax + margin && p.y > r->yMin - margin && p.y < r->yMax + margin;
}

bool autoplayer::Shunned(const thing& c) const {
  auto it = shunned_.find(c.object.creationIndex());
  return it != shunned_.end() && it->second > now_;
}

void autoplayer::Travel(const sight& s, bool chase) {
  // Somewhere to stand from which crates can be broken: the spot that opens the most lines to
  // breakable crates, near ones first; on the vehicles also onwards along the train.
  std::vector<std::pair<float, vec2>> spots;
  // In the horde the goal is the thugs: they come to him, but with none in sight for a while he
  // heads for the nearest one, wherever it stands; when chasing, at once.
  float seek = 0;
  if (s.bossStage && s.viewRect && (chase || now_ - thugInView_ > 8)) {
    float nearest = 1e9f;
    for (const thing& t : s.thugs) {
      if (!chase && t.at.x > s.viewRect->xMin && t.at.x < s.viewRect->xMax) {
        seek = 0;
        break;
      }
      if (std::fabs(t.at.x - s.heroAt.x) < nearest)
        nearest = std::fabs(t.at.x - s.heroAt.x), seek = t.at.x > s.heroAt.x ? 1.0f : -1.0f;
    }
  }
  const bool vehicles = s.onVehicles;
  for (float dx = -14; dx <= 14; dx += 1.0f) {
    if (std::fabs(dx) < 2) continue;
    const float x = s.heroAt.x + dx;
    if (s.viewRect && (x < s.viewRect->xMin + 1 || x > s.viewRect->xMax - 1)) continue;
    auto g = Footing(s, x, 9);
    if (!g || g->y > s.heroAt.y + 8 || g->y < s.heroAt.y - 14) continue;
    bool hazard = false;
    for (const thing& d : s.dangers)
      if (Dist(*g, d.at) < 5) hazard = true;
    // Going after a thug, he lands out of reach of their bats and throws from there.
    for (const thing& t : s.thugs)
      if (Dist(*g, t.at) < (chase ? 6.5f : 3.0f)) hazard = true;
    if (hazard) continue;
    int lines = 0;
    for (const thing& c : s.crates) {
      if (Shunned(c)) continue;
      const float face = c.at.x >= g->x ? 1.0f : -1.0f;
      const vec2 o{g->x + 0.5f * face, g->y + 1.5f};
      if (Dist(o, c.at) < 16 && Clear(s, o, c)) ++lines;
    }
    float score = float(lines) * 3 - std::fabs(dx) * 0.15f;
    if (vehicles && dx * float(travelDir_) > 0) score += 2.5f + std::fabs(dx) * 0.3f;
    if (lines == 0 && !vehicles) score = 0.5f - std::fabs(dx) * 0.01f + (dx * float(travelDir_) > 0 ? 0.2f : 0);
    if (seek != 0) score += dx * seek > 0 ? 3 + std::fabs(dx) * 0.3f : -3;
    // Long without getting anywhere, a player tries somewhere new.
    if (now_ - attempt_.progressAt > 12) score += random_.FloatBetween(0.0f, 6.0f);
    if (score > 0) spots.emplace_back(score, *g);
  }
  // The best places first; one the hero cannot jump to cleanly is passed over for the next.
  std::sort(spots.begin(), spots.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  int tries = 0;
  for (const auto& [score, spot] : spots) {
    if (++tries > 24) break;
    if (!JumpTo(s, spot)) continue;
    if (spot.x != s.heroAt.x) travelDir_ = spot.x > s.heroAt.x ? 1 : -1;
    idleSince_ = now_ - 0.6;
    return;
  }
  travelDir_ = -travelDir_;
  idleSince_ = now_;
}

void autoplayer::Tutorial(const sight& s) {
  if (!s.tutorialReady) return;
  const int stage = s.tutorialStage;
  if (stage >= 4) {
    Fight(s);
    return;
  }
  // Stages 0 to 3: reach the goal platform.
  const char* goal = stage == 0 || stage == 2 ? "border1" : "border0";
  object_view g = s.view->Find(goal);
  auto box = g ? g.ShapeBounds() : std::nullopt;
  if (!box) return;
  const vec2 spot{std::clamp(s.heroAt.x, box->xMin + 2, box->xMax - 2), box->yMax};
  if (stage == 3) {
    // Too high to jump to: a flat leap at the wall beside it; the hero runs up the wall and kicks
    // off onto the platform at its top.
    if (s.heroState != "idle" || (s.surface && s.surface.name() == goal)) return;
    object_view wall = s.view->Find("border2");
    auto w = wall ? wall.ShapeBounds() : std::nullopt;
    if (w) Swipe({(w->xMin - s.heroAt.x) > 0 ? 0.9f : -0.9f, 0.43f});
    return;
  }
  if (s.heroState == "idle" && s.surface && s.surface.name() == goal) return;
  if (s.heroState == "falling" && s.heroVelocity.y > 2) return;  // wait for the top of the jump
  JumpTo(s, {std::clamp(spot.x, box->xMin + 2, box->xMax - 2), spot.y});
}
