/*
 * Pairs seven behaviour types with string names. The bomb and spitter headers supply two types
 * each. Changing a string here breaks scenes that still use the old one.
 */
#include "enemies/register_enemies.hpp"

#include "enemies/bomb.hpp"
#include "enemies/projectile.hpp"
#include "enemies/spitter.hpp"
#include "enemies/thug.hpp"
#include "enemies/thug_a.hpp"
#include "platform/api.hpp"

void RegisterEnemyBehaviours() {
  register_component<projectile>("projectile");
  register_component<thug>("thug");
  register_component<bomb>("bomb");
  register_component<explosion>("explosion");
  register_component<spitter>("spitter");
  register_component<fireball>("fireball");
  register_component<thug_a>("thug_a");
}
