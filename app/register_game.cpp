#include "app/game_setup.hpp"

#include "crates/register_crates.hpp"
#include "enemies/register_enemies.hpp"
#include "hero/register_hero.hpp"
#include "level/register_level.hpp"
#include "machinery/register_machinery.hpp"
#include "menus/register_menus.hpp"
#include "platform/register_platform.hpp"
#include "state/register_state.hpp"

void RegisterGame() {
  RegisterPlatformComponents();
  RegisterStateBehaviours();
  RegisterLevelBehaviours();
  RegisterHeroBehaviours();
  RegisterEnemyBehaviours();
  RegisterCrateBehaviours();
  RegisterMachineryBehaviours();
  RegisterMenuBehaviours();
}
