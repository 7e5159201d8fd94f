#include "level/goal_icon.hpp"

#include "level/game_control.hpp"
#include "platform/ui/ui_components.hpp"

void goal_icon::FrameStep() {
  ui_image *image = object().FindBehaviour<ui_image>();
  if (!image) return;
  // The same order the counter's text is chosen in.
  if (game_control::isTutorial) image->sprite = checkpoints;
  else if (game_control::isBonus) image->sprite = diamonds;
  else if (game_control::startedBossStage) image->sprite = thugs;
  else image->sprite = orphans;
}
