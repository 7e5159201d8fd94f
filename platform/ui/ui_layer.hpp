#pragma once

class scene;
class input;

// The interface layer: screen-space canvases, texts, images and buttons.
class ui_layer {
 public:
  // Sends OnClick to the button a pointer release lands on.
  void DispatchPointer(scene& world, const input& in);
};
