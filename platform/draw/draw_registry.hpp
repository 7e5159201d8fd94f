#pragma once
#include <cstddef>
#include <vector>

class sprite_view;
class mesh_view;
class ui_canvas;

// Everything that draws, kept in lists as it is attached and detached, so a frame never walks
// the whole scene. The lists hold the components of every engine alive; the renderer keeps those
// of the scene it draws.
template <class T>
class draw_list_of {
 public:
  void Add(T* c, std::size_t& slot) {
    slot = items_.size();
    items_.push_back(c);
  }
  void Remove(std::size_t& slot);
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

draw_list_of<sprite_view>& SpriteViews();
draw_list_of<mesh_view>& MeshViews();
draw_list_of<ui_canvas>& Canvases();
