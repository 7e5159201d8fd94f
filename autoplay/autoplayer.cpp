#include "autoplay/autoplayer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/io/input.hpp"
#include "platform/view/scene_view.hpp"

namespace {
bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

std::string Fixed(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}
}  // namespace

double autoplayer::Reaction() {
  // Most answers come in a quarter second; a few take longer, none is quicker than a finger can be.
  const double r =
      finger::kMinReaction + 0.02 + random_.FloatBetween(0.0f, 0.12f) + 0.1 * random_.value() * random_.value();
  return r;
}

namespace {
// The words of every shown text under `o` (itself included), in tree order.
void Texts(const object_view& o, std::string& out) {
  if (!o.activeInTree()) return;
  if (o.Has("ui_text") && o.shownOpacity() > 0.5f) {
    const field_value t = o.Field("ui_text", "text");
    if (t.isString() && !t.string().empty()) out += t.string() + "\n";
  }
  for (const object_view& c : o.children()) Texts(c, out);
}

int Words(const std::string& text) {
  int n = 0;
  bool in = false;
  for (char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\t';
    if (!space && !in) ++n;
    in = !space;
  }
  return n;
}
}  // namespace

bool autoplayer::Reading(const sight& s) {
  // The task line and the panels a player stops to read; the HUD's counters are glanced at.
  std::string shown;
  for (const char* name : {"taskText", "deathPanel", "pausePanel", "successPanel", "rewardsUI", "out-of-livesUI"})
    if (object_view o = s.view->Find(name)) Texts(o, shown);
  if (shown != lastText_) {
    lastText_ = shown;
    // Only what has not been read before takes reading: a line seen again is known at a glance.
    int fresh = 0;
    size_t at = 0;
    while (at < shown.size()) {
      const size_t end = shown.find('\n', at);
      const std::string line = shown.substr(at, end - at);
      if (read_.insert(line).second) fresh += Words(line);
      at = end == std::string::npos ? shown.size() : end + 1;
    }
    if (fresh > 0) {
      // An adult reads text on a screen at 180 to 260 words a minute, and takes a moment more to
      // make sense of what it asks.
      const double wordsPerMinute = random_.FloatBetween(180.0f, 260.0f);
      readUntil_ = std::max(readUntil_, now_ + fresh * 60.0 / wordsPerMinute + random_.FloatBetween(0.4f, 1.0f));
    }
  }
  return now_ < readUntil_;
}

bool autoplayer::Resting(double seconds) const {
  return finger_.releasedAt() >= 0 && now_ - finger_.releasedAt() < seconds;
}

void autoplayer::TapScreen(vec2 p, double extraWait) {
  gesture g;
  g.from = {p.x + random_.FloatBetween(-3.0f, 3.0f), p.y + random_.FloatBetween(-3.0f, 3.0f)};
  g.to = {g.from.x + random_.FloatBetween(-2.0f, 2.0f), g.from.y + random_.FloatBetween(-2.0f, 2.0f)};
  g.frames = random_.IntBelow(2, 6);
  finger_.Plan(g, now_, Reaction() + extraWait);
}

void autoplayer::TapButton(const sight& s, const std::string& parent, const std::string& name) {
  object_view b = s.Widget(parent, name);
  auto r = b ? b.ScreenRect() : std::nullopt;
  if (!r) return;
  // Somewhere inside, nearer the middle, as a thumb lands.
  const vec2 c{(r->xMin + r->xMax) * 0.5f + random_.FloatBetween(-0.2f, 0.2f) * r->width(),
               (r->yMin + r->yMax) * 0.5f + random_.FloatBetween(-0.2f, 0.2f) * r->height()};
  TapScreen(c, random_.FloatBetween(0.2f, 0.7f));
}

void autoplayer::TapWorld(const sight& s, vec2 world, vec2 screenVelocity) {
  const double reaction = Reaction();
  vec2 p = s.view->WorldToScreen(world);
  // Aim where it will be when the finger comes up, as a player leads a moving target.
  const float lead = float(reaction + 4.0 / 60);
  p = {p.x + screenVelocity.x * lead, p.y + screenVelocity.y * lead};
  const screen_info sc = s.view->screen();
  p.x = std::clamp(p.x, 8.0f, float(sc.width) - 8);
  p.y = std::clamp(p.y, 8.0f, float(sc.height) - 8);
  gesture g;
  g.from = {p.x + random_.FloatBetween(-2.0f, 2.0f), p.y + random_.FloatBetween(-2.0f, 2.0f)};
  g.to = {g.from.x + random_.FloatBetween(-2.0f, 2.0f), g.from.y + random_.FloatBetween(-2.0f, 2.0f)};
  g.frames = random_.IntBelow(2, 5);
  finger_.Plan(g, now_, reaction);
}

void autoplayer::Swipe(vec2 d, double extraWait) {
  const float len = std::sqrt(d.x * d.x + d.y * d.y);
  if (len <= 0) return;
  d = {d.x / len, d.y / len};
  const screen_info sc = view_screen_;
  const float length = random_.FloatBetween(110.0f, 190.0f);
  // Swipes start low in the middle of the screen, away from the display's buttons.
  vec2 from{sc.width * 0.5f + random_.FloatBetween(-120.0f, 120.0f),
            sc.height * 0.4f + random_.FloatBetween(-60.0f, 40.0f)};
  vec2 to{from.x + d.x * length, from.y + d.y * length};
  gesture g;
  g.from = from;
  g.to = to;
  g.frames = random_.IntBelow(3, 7);
  finger_.Plan(g, now_, Reaction() + extraWait);
}

void autoplayer::Frame(const scene_view& view, input& in) {
  now_ += view.frameSeconds();
  frame_ = view.frame();
  view_screen_ = view.screen();
  const sight s = Look(view);
  if (s.sceneName != sceneName_) {
    LeaveScene(s);
    sceneName_ = s.sceneName;
    finger_.CancelPlan();
    quitTapped_ = false;
    nextLook_ = now_ + random_.FloatBetween(0.3f, 0.8f);
    touchAt_ = -1;
    travelDir_ = 1;
    tapsAt_.clear();
    shunned_.clear();
    thugTaps_.clear();
    secondLeg_.reset();
  }
  // A retry loads the level again under the same name: a new hero is a new attempt.
  if (s.level && s.hero && attempt_.on && s.hero.creationIndex() != attempt_.hero) {
    LeaveScene(s);
    finger_.CancelPlan();
    touchAt_ = -1;
  }
  if (s.level) Keep(s);
  const bool reading = Reading(s);
  if (!finger_.busy() && now_ >= nextLook_) {
    if (s.level) Level(s, reading);
    else if (!reading) Menus(s);
  }
  // What moved where, for leading targets next frame.
  screenNow_.clear();
  worldNow_.clear();
  if (s.level) {
    for (const auto* list : {&s.crates, &s.solids, &s.thugs, &s.dangers, &s.forklifts, &s.loot})
      for (const thing& t : *list) {
        screenNow_[t.object.creationIndex()] = view.WorldToScreen(t.at);
        worldNow_[t.object.creationIndex()] = t.at;
      }
  }
  lastScreen_.swap(screenNow_);
  lastWorld_.swap(worldNow_);
  finger_.Frame(now_, in);
}

vec2 autoplayer::ScreenVelocity(const sight& s, const thing& t) const {
  auto it = lastScreen_.find(t.object.creationIndex());
  const double dt = s.view->frameSeconds();
  if (it == lastScreen_.end() || dt <= 0) return {};
  const vec2 p = s.view->WorldToScreen(t.at);
  return {float((p.x - it->second.x) / dt), float((p.y - it->second.y) / dt)};
}

vec2 autoplayer::WorldVelocity(const sight& s, const thing& t) const {
  auto it = lastWorld_.find(t.object.creationIndex());
  const double dt = s.view->frameSeconds();
  if (it == lastWorld_.end() || dt <= 0) return {};
  return {float((t.at.x - it->second.x) / dt), float((t.at.y - it->second.y) / dt)};
}

// ---- keeping count -------------------------------------------------------------------------

std::string autoplayer::Cause(const sight& s) const {
  // Only the vehicle levels have a road or water under them.
  if (s.onVehicles && s.heroState == "dead-rolling") return "road";
  if (s.onVehicles && s.heroState == "dead-drowning") return "water";
  auto near = [&](const std::vector<thing>& list, const char* name, float r) {
    for (const thing& t : list)
      if ((!name || t.name == name) && std::hypot(t.at.x - s.heroAt.x, t.at.y - (s.heroAt.y + 1.2f)) < r) return true;
    return false;
  };
  if (near(s.dangers, "explosion", 6.5f)) return "bomb";
  if (near(s.dangers, "fireball", 4) || Contains(s.standingOn, "burning")) return "fire";
  if (near(s.forklifts, nullptr, 7)) return "forklift";
  if (near(s.thugs, nullptr, 5)) return "thug";
  for (const thing& c : s.solids)
    if (c.box.yMin > s.heroAt.y + 1 && c.box.yMin < s.heroAt.y + 5 && c.box.xMin - 1 < s.heroAt.x &&
        c.box.xMax + 1 > s.heroAt.x)
      return "crate";
  if (near(s.dangers, "fuse", 7)) return "bomb";
  return "hit";
}

std::string autoplayer::Tally(const sight& s) const {
  return "level=" + s.sceneName + " time=" + Fixed(s.roundTime) + " orphans=" + std::to_string(s.orphans) +
         " crates=" + std::to_string(s.cratesSmashed) + " thugs=" + std::to_string(s.enemiesDefeated) +
         " coins=" + std::to_string(s.coins) + " diamonds=" + std::to_string(s.diamonds) +
         " deaths=" + std::to_string(deaths_) +
         " played=" + Fixed(attempt_.startedAt > 0 ? now_ - attempt_.startedAt : 0);
}

void autoplayer::Say(const std::string& line) const {
  if (report) report("autoplay: " + line);
}

void autoplayer::Keep(const sight& s) {
  if (!attempt_.on) {
    attempt_ = {};
    attempt_.on = true;
    attempt_.lastHealth = s.health;
    attempt_.progressAt = now_;
    attempt_.hero = s.hero ? s.hero.creationIndex() : 0;
    Say("start level=" + s.sceneName + " frame=" + std::to_string(s.view->frame()));
  }
  last_ = s;
  last_.view = nullptr;
  if (attempt_.ended) return;
  // A level loaded again shows the last round's flags until its controller has set up.
  if (!s.roundOver && !s.heroDead) attempt_.alive = true;
  if (!attempt_.alive) return;
  if (s.gameStarted && attempt_.startedAt <= 0) attempt_.startedAt = now_;
  // The round goes on without a hero: nothing a player can do but leave the game.
  if (attempt_.startedAt > 0 && !s.hero && !s.levelFinished) {
    if (++attempt_.heroMissing == 30) {
      attempt_.ended = true;
      ++attemptsEnded_;
      Say("end result=vanished " + Tally(s) + " frame=" + std::to_string(s.view->frame()));
    }
    return;
  }
  attempt_.heroMissing = 0;
  if (s.health < attempt_.lastHealth - 0.01f) attempt_.lastHurt = Cause(s);
  attempt_.lastHealth = s.health;
  const int progress =
      s.orphans + s.cratesSmashed + s.enemyCount + s.enemiesDefeated + 100 * s.tutorialStage + s.coins + s.diamonds;
  if (progress != attempt_.progress) {
    attempt_.progress = progress;
    attempt_.progressAt = now_;
  }
  if (s.bossStage && !attempt_.bossReported) {
    attempt_.bossReported = true;
    Say("horde " + Tally(s) + " frame=" + std::to_string(s.view->frame()));
  }
  if (s.gameStarted && now_ - attempt_.progressAt > 30 && !attempt_.stallReported) {
    attempt_.stallReported = true;
    Say("stall " + Tally(s) + " frame=" + std::to_string(s.view->frame()));
  }
  if (s.heroDead || (s.roundOver && !s.levelFinished)) {
    // Dying with the orphans all saved still wins the level once they reach the goal: the game
    // says which, a moment later.
    if (!s.bossStage && s.orphanGoal > 0 && s.orphans >= s.orphanGoal) {
      if (attempt_.diedAt < 0) attempt_.diedAt = now_;
      if (now_ - attempt_.diedAt < 5) return;
    }
    attempt_.ended = true;
    ++deaths_;
    ++attemptsEnded_;
    const bool fell = s.onVehicles && (s.heroState == "dead-rolling" || s.heroState == "dead-drowning");
    std::string cause = fell ? Cause(s) : attempt_.lastHurt;
    if (cause.empty()) cause = Cause(s);
    Say("end result=died cause=" + cause + " " + Tally(s) + " frame=" + std::to_string(s.view->frame()));
  }
}

void autoplayer::LeaveScene(const sight& now) {
  if (!attempt_.on) return;
  if (!attempt_.ended) {
    ++attemptsEnded_;
    if (last_.levelFinished) {
      ++wins_;
      Say("end result=won " + Tally(last_) + " frame=" + std::to_string(now.view->frame()));
    } else {
      Say("end result=quit " + Tally(last_) + " frame=" + std::to_string(now.view->frame()));
    }
  }
  attempt_ = {};
}

void autoplayer::Finish() {
  if (!attempt_.on || attempt_.ended) return;
  Say("end result=unfinished " + Tally(last_) + " frame=" + std::to_string(frame_));
  attempt_ = {};
}

// ---- screens between levels ---------------------------------------------------------------

bool autoplayer::ClosePanels(const sight& s) {
  // The shared panels (store, power-ups, out of lives...) close with their own button.
  for (const char* panel : {"out-of-livesUI", "storeUI", "powerupsUI", "purchase-completeUI", "ads-not-availableUI",
                            "maximum-adsUI", "profileUI", "creditsUI"}) {
    if (!s.Shown(panel, "buttonClose")) continue;
    if (std::string(panel) == "out-of-livesUI" && !outOfLives_) {
      outOfLives_ = true;
      Say("out-of-lives level=" + sceneName_);
    }
    TapButton(s, panel, "buttonClose");
    return true;
  }
  return false;
}

void autoplayer::Menus(const sight& s) {
  if (ClosePanels(s)) return;
  const scene_view& v = *s.view;
  if (s.sceneName == "title-screen") {
    if (s.Shown("rewardsUI", "buttonClose")) return TapButton(s, "rewardsUI", "buttonClose");
    const field_value ready = v.ClassField("title_script", "menuReady");
    const field_value active = v.ClassField("title_script", "menuActive");
    if (ready.isBool() && ready.boolean()) {
      if (outOfLives_) return;  // nothing to play with: wait for the lives to come back
      return TapButton(s, "titleMenu", browse && menuVisits_++ % 3 == 1 ? "buttonStore" : "buttonPlay");
    }
    object_view cover = v.Find("foreground");
    const field_value color = cover ? cover.Field("sprite_view", "color") : field_value();
    const bool clear = color.isList() && color.items().size() >= 4 && color.items()[3].number() <= 0;
    if (active.isBool() && !active.boolean() && clear) {
      const screen_info sc = v.screen();
      TapScreen({sc.width * 0.5f, sc.height * 0.5f}, random_.FloatBetween(0.2f, 1.0f));
    }
    return;
  }
  if (s.sceneName == "success-scene") {
    if (!s.Shown("successPanel", "buttonNextLevel")) return;
    if (browse && !browsed_) {
      browsed_ = true;
      return TapButton(s, "successPanel", "buttonStore");
    }
    browsed_ = false;
    return TapButton(s, "successPanel", "buttonNextLevel");
  }
}

// ---- levels -------------------------------------------------------------------------------

void autoplayer::LeaveHeroless(const sight& s) {
  // A round without its hero can only be left: through the pause panel's Quit where the level
  // has one (Escape opens it), as a player would.
  for (const object_view& b : s.view->FindAllNamed("buttonQuit")) {
    object_view p = b.parent();
    if (!p || !s.Shown(p.name(), "buttonQuit")) continue;
    return TapButton(s, p.name(), "buttonQuit");
  }
  gesture esc;
  esc.key = "escape";
  esc.frames = random_.IntBelow(3, 7);
  finger_.Plan(esc, now_, Reaction() + random_.FloatBetween(1.0f, 3.0f));
}

void autoplayer::GiveUp(const sight& s) {
  if (s.Shown("pausePanel", "pauseQuit")) {
    Say("give-up level=" + s.sceneName);
    return TapButton(s, "pausePanel", "pauseQuit");
  }
  TapButton(s, "pause", "pauseButton");
}

void autoplayer::Level(const sight& s, bool reading) {
  if (!s.hero && attempt_.ended && !s.levelFinished) return LeaveHeroless(s);
  if (!s.hero || !attempt_.alive) return;
  // A panel or a task is read before it is answered; only harm coming at the hero is seen to first.
  if (reading && (!s.gameStarted || s.heroDead || s.roundOver || s.isTutorial)) return;
  if (s.heroDead || s.roundOver) {
    if (ClosePanels(s)) return;
    if (!s.Shown("deathPanel", "buttonRetry")) return;
    // With no life left a retry only opens the out-of-lives panel: leave for the title instead.
    if (outOfLives_) return TapButton(s, "deathPanel", "buttonQuit");
    if (browse && deaths_ % 4 == 3 && !quitTapped_) {
      quitTapped_ = true;
      Say("quit level=" + s.sceneName);
      return TapButton(s, "deathPanel", "buttonQuit");
    }
    return TapButton(s, "deathPanel", "buttonRetry");
  }
  if (s.levelFinished) return;
  // Browsing, a player who has got nowhere for a minute and a half gives up on the round (pause,
  // Quit) rather than stand there for ever: a story level has no clock to end it.
  if (browse && s.gameStarted && now_ - attempt_.progressAt > kGiveUpAfter) return GiveUp(s);
  // Paused (a slip of the finger onto the pause button): back to the round.
  if (s.Shown("pausePanel", "pauseResume")) return TapButton(s, "pausePanel", "pauseResume");
  if (!s.gameStarted) {
    if (!s.canStart || s.isTutorial || s.isBonus) return;
    if (touchAt_ >= 0 && now_ - touchAt_ < 2.5) return;
    // "Touch to Start": anywhere on the field.
    const screen_info sc = s.view->screen();
    touchAt_ = now_;
    TapScreen({sc.width * random_.FloatBetween(0.35f, 0.65f), sc.height * random_.FloatBetween(0.3f, 0.5f)},
              random_.FloatBetween(0.1f, 0.6f));
    return;
  }
  if (!s.landed || s.heroState == "hurt") return;
  bool acted = false;
  Hazards(s, acted);
  if (acted || SecondLeg(s) || reading) return;
  if (s.isTutorial) return Tutorial(s);
  Fight(s);
}
