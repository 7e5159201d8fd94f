#pragma once
#include <gtest/gtest.h>

#include <sstream>

#include "platform/resources/resources.hpp"

// Fails the test with the list of every resource the run asked for and did not find.
inline void ExpectNothingMissing(const resources& r) {
  std::ostringstream missing;
  for (auto& m : r.missing()) missing << "\n  " << m;
  EXPECT_TRUE(r.missing().empty()) << "missing resources:" << missing.str();
}
