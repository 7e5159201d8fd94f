#include "platform/core/registry.hpp"
#include "state/game_fix.hpp"

void RegisterStateBehaviours() { register_component<game_fix>("game_fix"); }
