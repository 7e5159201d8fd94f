#pragma once
#include <string>

// What the success screen says about the level just finished.
struct level_results {
  bool isTutorial = false;
  bool isBonus = false;
  int coinsCollected = 0, diamondsCollected = 0;
  int intMinutes = 0, intSeconds = 0;
  int cratesSmashed = 0, enemiesDefeated = 0;
};

struct success_texts {
  // Empty goalProgress: the scene keeps its own line.
  std::string goalProgress, time, crates;
};

// " 3 coins", " 1 coin" or "" for none.
std::string CountPhrase(int n, const std::string& singular, const std::string& plural);
// Two counts joined by " and" when both are there.
std::string TwoCounts(int a, const std::string& aSingular, const std::string& aPlural, int b,
                      const std::string& bSingular, const std::string& bPlural);
success_texts WordResults(const level_results& r);
