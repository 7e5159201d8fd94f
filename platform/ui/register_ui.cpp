/*
 * Registers the five interface components, each under its own type name.
 */
#include "platform/core/registry.hpp"
#include "platform/ui/ui_components.hpp"

void RegisterUiComponents() {
  register_component<ui_canvas>("ui_canvas");
  register_component<ui_rect>("ui_rect");
  register_component<ui_text>("ui_text");
  register_component<ui_image>("ui_image");
  register_component<ui_button>("ui_button");
}
