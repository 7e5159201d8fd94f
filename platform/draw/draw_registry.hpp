#pragma once
#include <cstddef>
#include <vector>

class sprite_view;
class mesh_view;

// Everything that draws, kept in lists as it is attached and detached, so a frame never walks
// the whole scene. (The interface layer keeps its canvases in one of these too.) The lists hold the components of every
// engine alive; the renderer keeps those of the scene it draws.
template <class T>
class draw_list_of {
 public:
  void Add(T* c, std::size_t& slot) {
    slot = items_.size();
    items_.push_back(c);
  }
  void Remove(std::size_t& slot) {
    if (slot >= items_.size()) return;
    // Swap-remove: drawing sorts anyway, so the order of the list does not matter.
    T* last = items_.back();
    items_[slot] = last;
    last->drawSlot = slot;
    items_.pop_back();
    slot = static_cast<std::size_t>(-1);
  }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

draw_list_of<sprite_view>& SpriteViews();
draw_list_of<mesh_view>& MeshViews();
