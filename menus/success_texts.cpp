/*
 * Turns the numbers of a finished level into sentences, without touching the scene. WordResults
 * picks one of three wordings and builds its counted parts from TwoCounts, which in turn relies on
 * CountPhrase.
 */
#include "menus/success_texts.hpp"

std::string CountPhrase(int n, const std::string& singular, const std::string& plural) {
  if (n > 1) {
    // Each phrase brings its own leading space, so callers put none before it and an absent count
    // leaves no gap.
    std::string out = " ";
    out += std::to_string(n);
    return out + " " + plural;
  }
  if (n == 1) return " 1 " + singular;
  return "";
}

std::string TwoCounts(int a, const std::string& aSingular, const std::string& aPlural, int b,
                      const std::string& bSingular, const std::string& bPlural) {
  // Counts of 2 and 1 give " 2 minutes and 1 second"; counts of 0 and 5 give just " 5 seconds".
  const std::string joiner = a >= 1 && b >= 1 ? " and" : "";
  return CountPhrase(a, aSingular, aPlural) + joiner + CountPhrase(b, bSingular, bPlural);
}

success_texts WordResults(const level_results& r) {
  success_texts t;
  // The tutorial is tested before the bonus level, so it wins if both flags are set; its crates
  // text stays empty.
  if (r.isTutorial) {
    t.goalProgress = "You are a Zantelo expert!";
    t.time = "Now you are ready for your first mission...";
    return t;
  }
  if (r.isBonus) {
    t.goalProgress = "This smuggling ring is no more!";
    t.time = r.coinsCollected < 1 && r.diamondsCollected < 1
                 ? "You didn't collect anything!"
                 : "You scored" +
                       TwoCounts(r.coinsCollected, "coin", "coins", r.diamondsCollected, "diamond", "diamonds") + "!";
    t.crates = "Now its time for your next mission...";
    return t;
  }
  t.time = r.intMinutes < 1 && r.intSeconds < 1
               ? "The clock didn't even start yet!"
               : "In just" + TwoCounts(r.intMinutes, "minute", "minutes", r.intSeconds, "second", "seconds") + "!";
  t.crates = r.cratesSmashed < 1 && r.enemiesDefeated < 1
                 ? "You didn't even break anything!"
                 : "You destroyed" +
                       TwoCounts(r.cratesSmashed, "crate", "crates", r.enemiesDefeated, "bad guy", "bad guys") + ".";
  return t;
}
