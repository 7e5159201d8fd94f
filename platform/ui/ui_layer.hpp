#pragma once
#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/draw/screen.hpp"

class scene;
class input;

// The interface layer: screen-space canvases, texts, images and buttons. Drawing is the
// renderer's (the layer is drawn last); this side routes the pointer to buttons.
class ui_layer {
 public:
  // Sends OnClick to the behaviours of the button a pointer release lands on, when the press
  // began on the same button, it is interactable and its canvas is shown.
  void DispatchPointer(scene& world, const input& in, const screen_info& screen);
  // Whether a shown button (usable or dimmed) lies under a screen point.
  static bool ButtonUnder(const scene& world, const screen_info& screen, vec2 screenPoint);

 private:
  object_ref pressed_;  // the button the current press began on
};
