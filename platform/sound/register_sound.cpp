/*
 * Makes the voice component known to the registry as "voice".
 */
#include "platform/core/registry.hpp"
#include "platform/sound/voice.hpp"

void RegisterSoundComponents() { register_component<voice>("voice"); }
