#include "menus/register_menus.hpp"
#include "menus/splash_script.hpp"
#include "menus/ui_flash.hpp"

void RegisterMenuBehaviours() {
  register_component<splash_script>("splash_script");
  register_component<ui_flash>("ui_flash");
}
