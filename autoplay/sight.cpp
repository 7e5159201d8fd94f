/*
 * Takes a snapshot of the scene for the player to decide from. Look reads the level's script
 * fields first, then the hero, then sorts the tagged objects into lists of things, each with a box
 * and a centre. Field values pass through small converters that fall back to a default when the
 * type is not the expected one. The sight keeps a pointer to the scene_view, so it must not
 * outlive that view, and Widget and Shown query the view when called, not the snapshot.
 */
#include "autoplay/sight.hpp"

#include <algorithm>
#include <cmath>

namespace {
// A bool counts as 0 or 1; a value that is neither number nor bool gives `otherwise`.
double Number(const field_value& v, double otherwise = 0) {
  if (v.isNumber()) return v.number();
  if (v.isBool()) return v.boolean() ? 1 : 0;
  return otherwise;
}
bool Truth(const field_value& v) { return v.isBool() ? v.boolean() : Number(v) != 0; }
std::string Text(const field_value& v) { return v.isString() ? v.string() : std::string(); }
vec2 Pair(const field_value& v) {
  if (!v.isList() || v.items().size() < 2) return {};
  return {float(Number(v.items()[0])), float(Number(v.items()[1]))};
}
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

// `at` is the centre of the shape, which can differ from the object's position. Without a shape of
// some width, a one-unit square around the position stands in, so box tests still have something
// to work with.
thing Thing(const object_view& o) {
  thing t;
  t.object = o;
  t.name = o.name();
  const vec3 p = o.position();
  if (auto b = o.ShapeBounds(); b && b->width() > 0) {
    t.box = *b;
    t.at = {(b->xMin + b->xMax) * 0.5f, (b->yMin + b->yMax) * 0.5f};
  } else {
    t.at = {p.x, p.y};
    t.box = {p.x - 0.5f, p.y - 0.5f, p.x + 0.5f, p.y + 0.5f};
  }
  return t;
}
}  // namespace

object_view sight::Widget(const std::string& parent, const std::string& name) const {
  object_view p = view->Find(parent);
  return p ? p.FindInTree(name) : object_view();
}

bool sight::Shown(const std::string& parent, const std::string& name) const {
  object_view p = view->Find(parent);
  object_view w = p ? p.FindInTree(name) : object_view();
  // A widget still fading in, below 0.99 opacity, does not count as shown yet.
  if (!w || !w.activeInTree() || w.shownOpacity() < 0.99f || !w.ScreenRect()) return false;
  // A panel with a backdrop is open when its backdrop shows.
  return !p.Has("ui_image") || p.shownOpacity() > 0.5f;
}

sight Look(const scene_view& v) {
  sight s;
  s.view = &v;
  s.sceneName = v.sceneName();
  object_view cam = v.Find("Main Camera");
  s.level = cam && cam.Has("game_control");
  s.viewRect = v.CameraView();
  // Outside a level the remaining fields keep their defaults, so check `level` before relying on
  // them.
  if (!s.level) return s;
  auto gc = [&](const char* f) { return v.ClassField("game_control", f); };
  // The kind the level's set-up found (game_fix.levelType is already the next level's in the bonus
  // level), by its place in game_fix.levelTypes: 0 the tutorial, 1-3 the story kinds, 4 the bonus.
  const std::string kind = Text(v.ClassField("game_control", "levelKind"));
  const field_value kinds = v.ClassField("game_fix", "levelTypes");
  // Stays -1 when the kind is not in the list, which leaves both flags below false.
  int place = -1;
  if (kinds.isList())
    for (size_t i = 0; i < kinds.items().size() && place < 0; ++i)
      if (Text(kinds.items()[i]) == kind) place = static_cast<int>(i);
  s.onVehicles = place == 3;
  s.cratesStandStill = place == 2 || place == 3;
  s.canStart = Truth(gc("canStart"));
  s.gameStarted = Truth(gc("gameStarted"));
  s.roundOver = Truth(gc("roundOver"));
  s.levelFinished = Truth(gc("levelFinished"));
  s.isTutorial = Truth(gc("isTutorial"));
  s.isBonus = Truth(gc("isBonus"));
  s.bossStage = Truth(gc("startedBossStage"));
  s.tutorialStage = int(Number(gc("tutorialStage")));
  s.tutorialReady = Truth(gc("tutorialStageIsready"));
  s.orphans = int(Number(gc("orphans")));
  s.orphanGoal = int(Number(gc("orphanGoal")));
  s.cratesSmashed = int(Number(gc("cratesSmashed")));
  s.enemiesDefeated = int(Number(gc("enemiesDefeated")));
  s.enemyCount = int(Number(gc("enemyCount")));
  s.enemyGoal = int(Number(gc("enemyGoal")));
  s.coins = int(Number(gc("coinsCollected")));
  s.diamonds = int(Number(gc("diamondsCollected")));
  s.roundTime = float(Number(gc("roundTime")));
  s.timeLimit = float(Number(gc("timeLimit")));
  s.groundHeight = float(Number(gc("groundHeight"), -24));
  s.ceilingHeight = float(Number(gc("ceilingHeight"), 6));

  s.hero = v.Find("player");
  if (s.hero) {
    const vec3 p = s.hero.position();
    s.heroAt = {p.x, p.y};
    s.heroVelocity = Pair(s.hero.Field("player", "velocity"));
    s.carry = Pair(s.hero.Field("player", "parentVelocity"));
    s.heroState = Text(s.hero.Field("player", "playerState"));
    s.heroDead = Truth(s.hero.Field("player", "isDead"));
    s.landed = Truth(s.hero.Field("player", "landedFromStartA"));
    // Only the sign is kept, and zero counts as 1: PlanJump steps exactly one unit off the wall
    // with it.
    s.flip = Number(s.hero.Field("player", "flip"), 1) < 0 ? -1 : 1;
    s.jumpCount = int(Number(s.hero.Field("player", "jumpCount")));
    s.health = float(Number(s.hero.Field("player", "health"), 100));
    // At least 1, because Mend divides by it.
    s.healthMax = std::max(1.0f, float(Number(s.hero.Field("player", "healthMax"), 100)));
    s.surface = s.hero.parent();
    s.standingOn = s.surface ? s.surface.name() : std::string();
    // The state can read "falling" while he rests on a parent object. Speeds of 0.02 and 0.02 sum
    // to 0.04 and pass; 0.03 and 0.03 do not. PlanJump and Fight then treat him as standing.
    s.perched = s.heroState == "falling" && s.surface &&
                std::fabs(s.heroVelocity.x) + std::fabs(s.heroVelocity.y) < 0.05f && s.jumpCount < 3;
  }
  for (const object_view& o : v.AllTagged("crate")) {
    if (o.removing() || !o.Enabled("box_shape")) continue;
    thing t = Thing(o);
    // The picture tells strong wood (pictures 6 to 11) from weak.
    const double id = Number(o.Field("crate", "crateId"), -1);
    t.sturdy = Contains(t.name, "wood") && id >= 6 && id <= 11;
    // Steel and burning crates stay in this list, since Hazards must dodge them when they drop;
    // `crates` holds just those worth hitting.
    s.solids.push_back(t);
    if (!Contains(t.name, "steel") && !Contains(t.name, "burning")) s.crates.push_back(t);
  }
  for (const object_view& o : v.AllTagged("thug")) {
    const std::string n = o.name();
    if (o.removing() || Contains(n, "dead") || Contains(n, "crate")) continue;
    s.thugs.push_back(Thing(o));
  }
  for (const char* tag : {"fuse", "explosion", "fireball"})
    for (const object_view& o : v.AllTagged(tag)) {
      thing t = Thing(o);
      // Hazards picks its radius by this name: 6 for a fuse, 5.5 for an explosion, 3.5 otherwise.
      t.name = tag;
      s.dangers.push_back(t);
    }
  for (const object_view& o : v.AllTagged("forklift")) s.forklifts.push_back(Thing(o));
  for (const object_view& o : v.AllTagged("loot")) s.loot.push_back(Thing(o));
  return s;
}
