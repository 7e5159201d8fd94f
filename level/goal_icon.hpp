#pragma once
#include "platform/api.hpp"

// The picture beside the goal counter shows what the counter counts: orphans,
// the boss stage's thugs, the tutorial's checkpoints or the bonus level's
// diamonds. It sits on the counter's image.
class goal_icon : public behaviour {
 public:
  sprite_ptr orphans, thugs, checkpoints, diamonds;

  void FrameStep() override;

  ZANTELO_FIELDS(orphans, thugs, checkpoints, diamonds)
};
