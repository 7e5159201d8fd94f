/*
 * Makes the player class known to the component registry as "player".
 */
#include "hero/register_hero.hpp"

#include "hero/player.hpp"
#include "platform/api.hpp"

void RegisterHeroBehaviours() { register_component<player>("player"); }
