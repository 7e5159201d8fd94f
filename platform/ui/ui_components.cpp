#include "platform/ui/ui_components.hpp"

#include "platform/draw/draw_registry.hpp"

void ui_canvas::OnAttached() { Canvases().Add(this, drawSlot); }
void ui_canvas::OnDetached() { Canvases().Remove(drawSlot); }
