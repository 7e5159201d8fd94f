#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/api.hpp"

// The forklifts of a forklift level: an endless procession driving in from the left, each
// forklift bringing a stack of crates and setting it down in the rows ("lines") at the lanes.
// Added by the level controller to its own object. A line is an empty object tagged "line" whose
// children are the crates of one row; the crates create new lines as they are delivered.
class forklift_control : public behaviour {
 public:
  inline static bool droppingCrates = false;
  // 0 until the hero sets it when play begins: the forklifts stand still until then.
  inline static float forkliftSpeed = 0;
  inline static float lane0 = 31.5f;
  inline static int laneCount = 12;
  // Alternates between 1 (newline) and -1 (stacker) for each forklift named.
  inline static int forkliftType = 1;
  inline static std::array<std::string, 2> forkliftNames{"newline", "stacker"};
  // The row newly delivered crates join, and every row, oldest first.
  inline static object_ref newline;
  inline static std::vector<object_ref> lineList;
  // The newest line has gone.
  inline static bool lineRemoved = false;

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

  void Start() override;
  void Update() override;

  ZANTELO_FIELDS(forkliftTemplate, forklifts, forkliftClosest, forkliftSprite)
  ZANTELO_SCENE_FIELDS(droppingCrates, forkliftSpeed, lane0, laneCount, forkliftType, forkliftNames, newline,
                       lineList, lineRemoved)

 private:
  void UpkeepLines();
};
