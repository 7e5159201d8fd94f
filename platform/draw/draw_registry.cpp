#include "platform/draw/draw_registry.hpp"

#include "platform/draw/mesh_view.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/ui/ui_components.hpp"

template <class T>
void draw_list_of<T>::Remove(std::size_t& slot) {
  if (slot >= items_.size()) return;
  // Swap-remove: drawing sorts anyway, so the order of the list does not matter.
  T* last = items_.back();
  items_[slot] = last;
  last->drawSlot = slot;
  items_.pop_back();
  slot = static_cast<std::size_t>(-1);
}

template class draw_list_of<sprite_view>;
template class draw_list_of<mesh_view>;
template class draw_list_of<ui_canvas>;

draw_list_of<sprite_view>& SpriteViews() {
  static draw_list_of<sprite_view> list;
  return list;
}
draw_list_of<mesh_view>& MeshViews() {
  static draw_list_of<mesh_view> list;
  return list;
}
draw_list_of<ui_canvas>& Canvases() {
  static draw_list_of<ui_canvas> list;
  return list;
}
