#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "rules/forklift_record.hpp"

// The forklifts of a forklift level: an endless procession driving in from the left, each
// forklift bringing a stack of crates and setting it down in the rows ("lines") at the lanes.
// Added by the level controller to its own object. A line is an empty object tagged "line" whose
// children are the crates of one row; the crates create new lines as they are delivered.
class forklift_control : public behaviour, public forklift_record {
 public:
  template_ptr forkliftTemplate;
  std::vector<object_ref> forklifts;
  object_ref forkliftClosest;  // the newest forklift, furthest left
  sprite_ptr forkliftSprite;

  // A loaded forklift beyond this x, or a reversing one left of kGoneX, is removed.
  static constexpr float kLeaveX = 76.5f;
  static constexpr float kGoneX = -30;
  // A new forklift comes once the newest has passed this x.
  static constexpr float kSpawnAfterX = -15;

  // "forklift-newline" for type 1, "forklift-stacker" for type -1.
  static std::string NameFor(int type);
  // Names a forklift by the current type and flips the type for the next one.
  static void NameNext(scene_object& forklift);

  void SetUp() override;
  void FrameStep() override;

  ZANTELO_FIELDS(forkliftTemplate, forklifts, forkliftClosest, forkliftSprite)

 private:
  void UpkeepLines();
};
