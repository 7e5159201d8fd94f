/*
 * Registers the two state behaviours with the engine by class name.
 */
#include "platform/api.hpp"
#include "state/game_fix.hpp"
#include "state/one_shot_sound.hpp"

void RegisterStateBehaviours() {
  register_component<game_fix>("game_fix");
  register_component<audioSourceDestroy>("audioSourceDestroy");
}
