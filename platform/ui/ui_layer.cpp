#include "platform/ui/ui_layer.hpp"

void ui_layer::DispatchPointer(scene&, const input&) {}
