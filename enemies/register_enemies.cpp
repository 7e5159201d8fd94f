#include "enemies/register_enemies.hpp"

#include "platform/api.hpp"

void RegisterEnemyBehaviours() {}
