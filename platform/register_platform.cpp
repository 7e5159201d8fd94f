#include "platform/register_platform.hpp"

// Each engine module registers its own component types.
void RegisterPhysicsComponents();
void RegisterDrawComponents();
void RegisterSoundComponents();
void RegisterUiComponents();

void RegisterPlatformComponents() {
  RegisterPhysicsComponents();
  RegisterDrawComponents();
  RegisterSoundComponents();
  RegisterUiComponents();
}
