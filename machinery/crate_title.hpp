#pragma once
#include "platform/api.hpp"

// A crate carried by a claw along the title's rail: once the menu is up, the claw lets go of it
// over a random lane and it falls out of the picture.
class crate_title : public behaviour {
 public:
  int dropLane = 0;  // 0..7

  void SetUp() override;
  void FrameStep() override;

  // The x of a lane's drop point.
  static float LaneX(int lane) { return static_cast<float>(lane) * 3 + 34.5f; }

  ZANTELO_FIELDS(dropLane)
};
