#include "hero/register_hero.hpp"

#include "platform/api.hpp"

void RegisterHeroBehaviours() {}
