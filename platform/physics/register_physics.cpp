/*
 * Enters the three physics component types in the registry, each under its own name.
 */
#include "platform/core/registry.hpp"
#include "platform/physics/physics_components.hpp"

void RegisterPhysicsComponents() {
  register_component<box_shape>("box_shape");
  register_component<polygon_shape>("polygon_shape");
  register_component<physics_body>("physics_body");
}
