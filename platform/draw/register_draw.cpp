#include "platform/core/registry.hpp"

void RegisterDrawComponents() {}
