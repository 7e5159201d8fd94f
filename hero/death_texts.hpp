#pragma once
// The three lines of the death panel, worded from the round's counters.
#include <string>

std::string DeathGoalText(int orphans, int orphanGoal, bool startedBossStage);
std::string DeathTimeText(int minutes, int seconds);
std::string DeathTallyText(int cratesSmashed, int enemiesDefeated);
