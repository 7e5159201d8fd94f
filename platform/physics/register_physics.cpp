#include "platform/core/registry.hpp"

void RegisterPhysicsComponents() {}
