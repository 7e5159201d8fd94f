#include "platform/core/registry.hpp"
#include "state/game_fix.hpp"

void RegisterStateBehaviours() { register_behaviour<game_fix>("game_fix"); }
