#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "autoplay/finger.hpp"
#include "autoplay/sight.hpp"
#include "platform/core/random_source.hpp"

class input;
class scene_view;

// A player that looks at the scene each frame and answers only with touches, as a person with one
// finger would: it starts from the title (the daily reward, Play) or from whatever scene it is
// dropped into, plays each level by its kind, retries after a death and moves on after a win.
// Its delays and choices come from its own random source; it never touches the game's.
class autoplayer {
 public:
  explicit autoplayer(uint64_t seed) : random_(seed ^ 0x9e3779b97f4a7c15ull) {}

  // One frame: look at `view` (the scene as the last frame left it) and feed `in`.
  void Frame(const scene_view& view, input& in);

  // One line per thing worth knowing ("autoplay: level factory won ..."), for logs and the
  // playtest; none by default.
  std::function<void(const std::string&)> report;
  // Levels won and level attempts ended (won, died, quit) so far.
  int wins() const { return wins_; }
  int attemptsEnded() const { return attemptsEnded_; }
  // Reports an attempt still under way (the run is ending).
  void Finish();
  // The player has no lives left to try again with.
  bool outOfLives() const { return outOfLives_; }
  // Visit the store now and then on the way between levels (the soak does).
  bool browse = false;

  // How the hero gets from where he is to stand on `spot`: the first swipe's direction and, for a
  // way up in two jumps, where the second one goes and about when after the first (seconds). None
  // when every way it knows would meet something solid or fall short.
  struct second_leg {
    vec2 spot{};
    float after = 0;
    double until = 0;
  };
  struct jump_plan {
    vec2 first{};
    std::optional<second_leg> second;
  };
  std::optional<jump_plan> PlanJump(const sight& s, vec2 spot) const;

 private:
  void Menus(const sight& s);
  void Level(const sight& s, bool reading);
  // New text on screen (a task, a panel) is being read: decisions wait for it.
  bool Reading(const sight& s);
  void LeaveHeroless(const sight& s);
  void GiveUp(const sight& s);
  void Tutorial(const sight& s);
  void Fight(const sight& s);
  bool Mend(const sight& s);
  void Hazards(const sight& s, bool& acted);
  void Travel(const sight& s, bool chase = false);
  bool Shunned(const thing& t) const;
  bool UnderButton(const sight& s, vec2 world) const;
  static constexpr int kFutileTaps = 6;
  static constexpr double kGiveUpAfter = 90;  // seconds without progress before a browsing player quits
  bool JumpTo(const sight& s, vec2 spot);
  std::optional<vec2> Flown(const sight& s, vec2 from, vec2 velocity, float until, std::optional<float> landY) const;
  bool ArcClear(const sight& s, vec2 from, vec2 velocity, vec2 spot) const;
  bool SecondLeg(const sight& s);
  std::optional<vec2> Ground(const sight& s, float x, float above) const;
  std::optional<vec2> Footing(const sight& s, float x, float above) const;
  std::optional<vec2> SafeSpot(const sight& s, vec2 awayFrom, float clearance) const;
  bool Clear(const sight& s, vec2 from, const thing& target) const;
  bool ClosePanels(const sight& s);
  void Keep(const sight& s);
  void LeaveScene(const sight& now);
  std::string Cause(const sight& s) const;
  std::string Tally(const sight& s) const;
  void Say(const std::string& line) const;
  vec2 ScreenVelocity(const sight& s, const thing& t) const;
  vec2 WorldVelocity(const sight& s, const thing& t) const;

  // Taps or swipes in world or screen terms, after a reaction drawn from the random source.
  void TapScreen(vec2 pixels, double extraWait = 0);
  void TapButton(const sight& s, const std::string& parent, const std::string& name);
  void TapWorld(const sight& s, vec2 world, vec2 screenVelocity);
  void Swipe(vec2 direction, double extraWait = 0);
  double Reaction();
  bool Resting(double seconds) const;

  random_source random_;
  finger finger_;
  double now_ = 0;
  int64_t frame_ = 0;
  double nextLook_ = 0;
  std::string sceneName_;
  // What was seen last frame, to tell how things move on screen.
  std::map<uint64_t, vec2> lastScreen_, screenNow_, lastWorld_, worldNow_;
  screen_info view_screen_;
  sight last_;           // the last frame of the level under way
  double touchAt_ = -1;  // the last "Touch to Start"
  std::optional<second_leg> secondLeg_;
  std::string lastText_;        // the texts shown last frame
  std::set<std::string> read_;  // every line read so far
  double readUntil_ = 0;        // the second swipe of a two-jump way up, still to come
  int travelDir_ = 1;           // which way the hero is working along the field
  double idleSince_ = 0;
  double thugInView_ = 0;  // when a thug was last in sight
  double chasedAt_ = 0;    // when the hero last closed in on a thug in the horde
  double offPostAt_ = 0;   // when the hero last tried to get down from the barrier post
  uint64_t diveAt_ = 0;    // the thug a hop is taking the hero over, to dive on
  double diveUntil_ = 0;   // nothing to break in sight since then
  // Crates tapped at without breaking (taps since the last progress), and those given up on
  // until a time: a crate the blows cannot reach is left for one elsewhere on the field.
  std::map<uint64_t, int> tapsAt_;
  std::map<uint64_t, double> shunned_;
  struct thug_taps {
    int taps = 0;
    float health = 0;  // his health bar when the taps began
  };
  std::map<uint64_t, thug_taps> thugTaps_;
  int tapsProgress_ = -1;
  bool browsed_ = false;
  bool quitTapped_ = false;  // the death panel's Quit was tapped in this scene
  // The level attempt under way.
  struct attempt {
    bool on = false;
    bool started = false;
    bool ended = false;
    double startedAt = 0;
    float lastHealth = 100;
    std::string lastHurt;
    int progress = -1;
    double progressAt = 0;
    bool stallReported = false;
    bool bossReported = false;  // the horde has come
    double diedAt = -1;         // the hero died with the goal reached: the level may still be won
    bool alive = false;         // the round has been seen under way
    int heroMissing = 0;        // frames the round has gone on without a hero
    uint64_t hero = 0;          // the hero of this attempt (a retry makes a new one)
  } attempt_;
  int wins_ = 0;
  int attemptsEnded_ = 0;
  int deaths_ = 0;
  bool outOfLives_ = false;
  bool touchedToStart_ = false;
  int menuVisits_ = 0;
};
