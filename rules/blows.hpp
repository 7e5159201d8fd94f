#pragma once
// The kinds of blow, written once: the names of the hit signals that carry them, the hurt types
// the fighters are hurt with, and what a thug and a crate take from each blow they know by its
// exact name. A receiver that looks for a word in a signal's name uses the words below.
#include <string_view>

namespace blows {
// The hit signals' names.
inline constexpr std::string_view slash = "slash";                   // the hero's slash; a thug's slash
inline constexpr std::string_view slashCritical = "slash-critical";  // the hero's critical slash
inline constexpr std::string_view slashHeavy = "slash-heavy";        // the hero's dive
inline constexpr std::string_view projectile = "projectile";         // a thrown star
inline constexpr std::string_view fireball = "fireball";             // a flame spitter's fireball
inline constexpr std::string_view destroy = "destroy";               // the boss stage breaks every crate
// A word some signal names contain: "heavy" blows are not repeated within the recovery time.
inline constexpr std::string_view heavy = "heavy";
}  // namespace blows

// The hurt types a fighter is hurt with (the words decide the feedback: "hit" and "burn" sounds,
// "fireball" flicker without recovery, "heavy" recovery on a thug).
namespace hurts {
inline constexpr std::string_view hit = "hit";
inline constexpr std::string_view burn = "burn";
inline constexpr std::string_view hitAndBurn = "hit/burn";
inline constexpr std::string_view fireball = blows::fireball;
// What a crate is struck with: an explosion, or the boss stage's order to break.
inline constexpr std::string_view explosive = "explosive";
inline constexpr std::string_view destroy = blows::destroy;
}  // namespace hurts

struct blow_kind {
  std::string_view name;
  // On a thug: damage before the damage power-up, the hurt type, whether the blow is a critical
  // one (the "critical" indicator) and whether it draws the slash effect at the hero.
  float thugDamage;
  std::string_view thugHurt;
  bool critical;
  bool slashEffectAtHero;
  // On a crate: damage before the damage power-up (below 0: all its hit points) and the type.
  float crateDamage;
  std::string_view crateHurt;
};

inline constexpr blow_kind kBlowKinds[] = {
    // name                thug  as                   crit.  effect  crate as
    {blows::slash, 10, blows::slash, false, false, 10, blows::slash},
    {blows::slashCritical, 40, blows::slash, true, false, 0, {}},
    {blows::slashHeavy, 40, blows::slashHeavy, true, true, 30, blows::slash},
    {blows::projectile, 10, blows::projectile, false, false, 0, {}},
    {blows::fireball, 4, hurts::fireball, false, false, 0, {}},
    {blows::destroy, 0, {}, false, false, -1, hurts::destroy},
};

// The row of the blow named exactly `name`, or null.
constexpr const blow_kind* BlowNamed(std::string_view name) {
  for (const blow_kind& b : kBlowKinds)
    if (b.name == name) return &b;
  return nullptr;
}

constexpr bool NameContains(std::string_view name, std::string_view word) {
  return name.find(word) != std::string_view::npos;
}
