#include "level/register_level.hpp"

#include "platform/api.hpp"

void RegisterLevelBehaviours() {}
