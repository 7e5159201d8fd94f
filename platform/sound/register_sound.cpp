#include "platform/core/registry.hpp"

void RegisterSoundComponents() {}
