#pragma once
#include <cstddef>
#include <string>

#include "platform/core/component.hpp"

// The interface layer. A canvas is the root of a tree of widgets; each widget object carries a
// ui_rect that places it relative to its parent's rectangle (anchors in 0..1, offsets in
// reference pixels), and a text, image or button.

class ui_canvas : public component {
 public:
  bool screenSpace = true;   // false: drawn in the world at its object's pose (health bars)
  float scaleFactor = 1;     // reference pixels to screen pixels; the game sets it each frame
  vec2 worldSize{100, 100};  // world-space canvases: the size of their rectangle in pixels
  float worldPixelsPerUnit = 100;
  int drawOrder = 0;  // screen-space canvases: higher draws on top and is clicked first

  // Drawn and clickable: enabled, and its object active in the hierarchy.
  bool shown() const { return enabledInTree(); }

  void OnAttached() override;
  void OnDetached() override;

  ZANTELO_FIELDS(screenSpace, scaleFactor, worldSize, worldPixelsPerUnit, drawOrder)

  std::size_t drawSlot = static_cast<std::size_t>(-1);  // kept by the draw lists
  ZANTELO_NOT_FIELDS(drawSlot)
};

class ui_rect : public component {
 public:
  vec2 anchorFrom{0.5f, 0.5f};
  vec2 anchorTo{0.5f, 0.5f};
  vec2 pivot{0.5f, 0.5f};
  vec2 offset{};        // reference pixels from the anchors to the pivot
  vec2 size{100, 100};  // reference pixels added to the anchors' span

  ZANTELO_FIELDS(anchorFrom, anchorTo, pivot, offset, size)
};

class ui_text : public component {
 public:
  std::string text;
  ::color color = ::color::white();
  int fontSize = 32;                 // reference pixels
  std::string alignment = "center";  // "left", "center", "right"
  std::string font = "fonts/text";   // resource path of the font

  ZANTELO_FIELDS(text, color, fontSize, alignment, font)
};

class ui_image : public component {
 public:
  sprite_ptr sprite;
  ::color color = ::color::white();
  material_ptr material;  // shared: its colour multiplies every image that uses it

  ZANTELO_FIELDS(sprite, color, material)
};

class ui_button : public component {
 public:
  bool interactable = true;
  // What a button that is not interactable multiplies its image and text by, and those of the
  // widgets drawn on it.
  static constexpr ::color kDimmed{0.78f, 0.78f, 0.78f, 0.5f};

  ZANTELO_FIELDS(interactable)
};
