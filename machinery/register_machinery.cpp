#include "machinery/register_machinery.hpp"

#include "platform/api.hpp"

void RegisterMachineryBehaviours() {}
