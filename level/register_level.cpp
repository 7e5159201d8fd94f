/*
 * Binds five behaviour classes to name strings; changing a string here breaks the match with scene
 * files that still use the old one.
 */
#include "level/register_level.hpp"

#include "level/game_control.hpp"
#include "level/goal_icon.hpp"
#include "level/material_text_fade.hpp"
#include "level/pause_control.hpp"
#include "platform/api.hpp"

void RegisterLevelBehaviours() {
  register_component<game_control>("game_control");
  register_component<goal_icon>("goal_icon");
  register_component<material_text_fade>("material_text_fade");
  register_component<pause_control>("pause_control");
  register_component<pause_button>("pause_button");
}
