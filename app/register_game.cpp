#include "app/game_setup.hpp"

#include "menus/register_menus.hpp"
#include "platform/register_platform.hpp"
#include "state/register_state.hpp"

void RegisterGame() {
  RegisterPlatformComponents();
  RegisterStateBehaviours();
  RegisterMenuBehaviours();
}
