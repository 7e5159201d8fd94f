/*
 * Lists a mesh for drawing on attach and unlists it on detach.
 */
#include "platform/draw/mesh_view.hpp"

#include "platform/draw/draw_registry.hpp"

void mesh_view::OnAttached() { MeshViews().Add(this, drawSlot); }
void mesh_view::OnDetached() { MeshViews().Remove(drawSlot); }
