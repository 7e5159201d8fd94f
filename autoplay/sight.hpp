#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/view/scene_view.hpp"

// What the player takes in at a glance each frame: the hero, what can be broken or fought, what
// hurts, and where the game stands. Gathered from the read-only view, valid for one frame.
struct thing {
  object_view object;
  vec2 at{};   // the middle of its shape (or its position)
  rect box{};  // its shape's world box (a small box round `at` without one)
  std::string name;
  bool sturdy = false;  // a crate drawn as strong wood (five blows, not two)
};

struct sight {
  const scene_view* view = nullptr;
  std::string sceneName;
  bool level = false;  // a level scene (its camera carries the level controller)
  // What the level's kind means for play, read from where its kind stands in the record's list of
  // kinds (tutorial, then the three story kinds, then the bonus level).
  bool onVehicles = false;        // the third story kind: vehicles over a road or the water
  bool cratesStandStill = false;  // the second and third: stacks and vehicles, no claws or belts

  // The hero.
  object_view hero;
  vec2 heroAt{};
  vec2 heroVelocity{};
  vec2 carry{};  // the speed of what he stands on (his jumps take it along)
  std::string heroState;
  bool heroDead = false;
  bool landed = false;  // touch input is open (after the first landing)
  int flip = 1;
  int jumpCount = 0;
  float health = 100;
  float healthMax = 100;   // the health bar's full length
  std::string standingOn;  // the name of the surface the hero is the child of
  // Held still on a surface while the game still has him falling (on the barrier post): he
  // stands there as far as a player can tell, and his swipes jump as from the air.
  bool perched = false;
  object_view surface;

  // The round.
  bool canStart = false, gameStarted = false, roundOver = false, levelFinished = false;
  bool isTutorial = false, isBonus = false, bossStage = false;
  int tutorialStage = 0;
  bool tutorialReady = false;
  int orphans = 0, orphanGoal = 0, cratesSmashed = 0, enemiesDefeated = 0, enemyCount = 0, enemyGoal = 0;
  int coins = 0, diamonds = 0;
  float roundTime = 0, groundHeight = -24, ceilingHeight = 6;
  float timeLimit = 0;
  std::optional<rect> viewRect;

  std::vector<thing> crates;   // breakable crates (not steel, not burning)
  std::vector<thing> solids;   // every crate, for footing
  std::vector<thing> thugs;    // live thugs out of their crates
  std::vector<thing> dangers;  // lit bombs, spitters, explosions, fireballs
  std::vector<thing> forklifts;
  std::vector<thing> loot;

  bool Shown(const std::string& parent, const std::string& name) const;
  object_view Widget(const std::string& parent, const std::string& name) const;
};

// Reads one frame's sight from the view.
sight Look(const scene_view& view);
