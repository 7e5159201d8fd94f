#include "enemies/register_enemies.hpp"

#include "enemies/projectile.hpp"
#include "platform/api.hpp"

void RegisterEnemyBehaviours() { register_component<projectile>("projectile"); }
