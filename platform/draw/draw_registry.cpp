/*
 * Hands out the process-wide sprite and mesh lists, each built on first use.
 */
#include "platform/draw/draw_registry.hpp"

draw_list_of<sprite_view>& SpriteViews() {
  static draw_list_of<sprite_view> list;
  return list;
}
draw_list_of<mesh_view>& MeshViews() {
  static draw_list_of<mesh_view> list;
  return list;
}
