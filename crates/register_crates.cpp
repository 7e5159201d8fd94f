#include "crates/register_crates.hpp"

#include "platform/api.hpp"

void RegisterCrateBehaviours() {}
