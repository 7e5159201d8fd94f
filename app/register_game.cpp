/*
 * Installs the check for save records, then registers the game's types group by group. Both kinds
 * of run call it before they build the engine and enter a scene.
 */
#include "app/game_setup.hpp"

#include "crates/register_crates.hpp"
#include "enemies/register_enemies.hpp"
#include "hero/register_hero.hpp"
#include "level/register_level.hpp"
#include "machinery/register_machinery.hpp"
#include "menus/register_menus.hpp"
#include "platform/io/preferences.hpp"
#include "platform/register_platform.hpp"
#include "state/register_state.hpp"
#include "state/save_record.hpp"

void RegisterGame() {
  // Saves are judged by the game's own rules before they are trusted.
  preferences::SetRecordCheck(CheckSaveRecord);
  // A new group of types needs its own call here before scene files may name them.
  RegisterPlatformComponents();
  RegisterStateBehaviours();
  RegisterLevelBehaviours();
  RegisterHeroBehaviours();
  RegisterEnemyBehaviours();
  RegisterCrateBehaviours();
  RegisterMachineryBehaviours();
  RegisterMenuBehaviours();
}
