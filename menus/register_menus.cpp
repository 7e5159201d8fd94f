/*
 * Binds the menu behaviour classes to text names for the component registry. Each name repeats its
 * class name letter for letter, so a renamed class needs a decision about its registered name as
 * well.
 */
#include "menus/button.hpp"
#include "menus/level_splash.hpp"
#include "menus/register_menus.hpp"
#include "menus/splash_script.hpp"
#include "menus/success_script.hpp"
#include "menus/title_script.hpp"
#include "menus/ui_flash.hpp"
#include "menus/ui_maintainance.hpp"

void RegisterMenuBehaviours() {
  register_component<splash_script>("splash_script");
  register_component<ui_flash>("ui_flash");
  register_component<title_script>("title_script");
  register_component<button>("button");
  register_component<ui_maintainance>("ui_maintainance");
  register_component<level_splash>("level_splash");
  register_component<success_script>("success_script");
}
