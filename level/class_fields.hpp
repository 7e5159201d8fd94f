#pragma once
// Reads and writes another class's class-wide fields by the names its scene files use. The level
// controller sets up the claw and forklift lanes this way, so it needs no more of those classes
// than their registered names; a class that is not registered (or lacks the field) reads as the
// fallback and ignores writes.
#include <string>

float ClassFloat(const std::string& className, const std::string& field, float fallback);
int ClassInt(const std::string& className, const std::string& field, int fallback);
bool ClassBool(const std::string& className, const std::string& field, bool fallback);
void SetClassFloat(const std::string& className, const std::string& field, float value);
void SetClassBool(const std::string& className, const std::string& field, bool value);

// Lane geometry shared by claws and forklifts, with the values the lane controllers declare.
inline constexpr float kDefaultLane0 = 31.5f;
inline constexpr int kDefaultLaneCount = 12;
