/*
 * Ties each drawing component type to a string name in the component registry; the strings match
 * the class names.
 */
#include "platform/core/registry.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/mesh_view.hpp"
#include "platform/draw/sprite_view.hpp"

void RegisterDrawComponents() {
  register_component<sprite_view>("sprite_view");
  register_component<mesh_view>("mesh_view");
  register_component<camera>("camera");
}
