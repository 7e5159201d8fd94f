/*
 * Keeps each canvas in the Canvases() list while it is attached.
 */
#include "platform/ui/ui_components.hpp"

#include "platform/ui/ui_geometry.hpp"

void ui_canvas::OnAttached() { Canvases().Add(this, drawSlot); }
void ui_canvas::OnDetached() { Canvases().Remove(drawSlot); }
