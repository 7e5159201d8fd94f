#include "platform/core/registry.hpp"

void RegisterUiComponents() {}
