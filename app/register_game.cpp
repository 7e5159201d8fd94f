#include "app/game_setup.hpp"

#include "platform/register_platform.hpp"

void RegisterGame() {
  RegisterPlatformComponents();
}
