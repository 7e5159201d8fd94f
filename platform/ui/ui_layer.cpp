#include "platform/ui/ui_layer.hpp"

#include "platform/core/behaviour.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/io/input.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_geometry.hpp"

namespace {
bool Clickable(const ui_button* b) { return b && b->interactable && b->enabledInTree(); }
}  // namespace

bool ui_layer::ButtonUnder(const scene& world, const screen_info& screen, vec2 screenPoint) {
  const ui_button* b = ButtonAt(world, screen, screenPoint);
  if (!b || !b->enabledInTree()) return false;
  // Panels are shown and hidden through their material's opacity: a button whose picture cannot
  // be seen is not in the player's way.
  const ui_image* image = b->object().FindBehaviour<ui_image>();
  if (!image) return true;
  const float alpha = image->color.a * (image->material ? image->material->tint.a : 1.0f);
  return alpha > 0.01f;
}

void ui_layer::DispatchPointer(scene& world, const input& in, const screen_info& screen) {
  if (!in.pointerPressed() && !in.pointerReleased()) return;
  vec2 at = in.pointerPosition();
  if (in.pointerPressed()) {
    ui_button* b = ButtonAt(world, screen, at);
    pressed_ = Clickable(b) ? object_ref(&b->object()) : object_ref();
  }
  if (!in.pointerReleased()) return;
  scene_object* began = pressed_.get();
  pressed_ = object_ref();
  if (!began) return;
  ui_button* b = ButtonAt(world, screen, at);
  // Checked again at release: the button may have been disabled or moved while held.
  if (!Clickable(b) || &b->object() != began) return;
  if (world.Frozen(*began)) return;  // a paused level's buttons wait with it
  object_ref keep(began);
  for (behaviour* h : began->FindBehaviours<behaviour>()) {
    if (!keep) break;
    if (h->enabledInTree()) h->OnClick();
  }
}
