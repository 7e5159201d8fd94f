#pragma once
// The title scene's class-wide fields that other folders read (title_script's, which inherits
// them; its menu panels stay its own).
#include "platform/api.hpp"

class title_record {
 public:
  ZANTELO_CLASS_WIDE_FIELDS
  // The menu transition has begun: the crate titles on the rail stop answering taps.
  ZANTELO_SCENE_FIELD(menuActive, bool) = false;
  // 0 or 1, drawn anew every time a level is started (StartScene); read by the level's idle thug
  // figures, so it outlives the title scene.
  ZANTELO_RUN_FIELD(randomThugsA, int) = 0;
};
