/*
 * Copies the alpha of the material's tint to texts throughout the object's subtree each frame, and
 * does nothing without a material.
 */
#include "level/material_text_fade.hpp"

#include "platform/ui/ui_components.hpp"

namespace {
void Fade(scene_object& o, float alpha) {
  for (ui_text* t : o.FindBehaviours<ui_text>()) t->color.a = alpha;
  for (transform* c : o.transform().children()) Fade(c->object(), alpha);
}
}  // namespace

void material_text_fade::FrameStep() {
  if (material) Fade(object(), material->tint.a);
}
