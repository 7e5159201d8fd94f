#pragma once
#include <array>
#include <vector>

#include "platform/api.hpp"
#include "rules/claw_record.hpp"

// The crane claws of a claw level: an endless procession from left to right over the lanes, each
// claw bringing one crate. Added by the level controller to its own object. Where a carried crate
// lets go is the crate's own decision; this keeps the procession going and holds the lane
// geometry and speed that crates, the hero and the camera read.
class claw_control : public behaviour, public claw_record {
 public:
  template_ptr clawTemplate;
  std::vector<object_ref> claws;
  object_ref clawClosest;  // the newest claw, furthest left

  // Past this x a claw has left the field and goes, with whatever it still carries.
  static constexpr float kLeaveX = 84;
  // A new claw follows the newest one 15 behind once it has moved past this x.
  static constexpr float kSpawnAfterX = -3;
  static constexpr float kSpacing = 15;

  void SetUp() override;
  void FrameStep() override;

  ZANTELO_FIELDS(clawTemplate, claws, clawClosest)

 private:
  void Spawn(vec3 at);
};
