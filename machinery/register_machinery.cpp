#include "machinery/register_machinery.hpp"

#include "machinery/crate_title.hpp"
#include "platform/api.hpp"

void RegisterMachineryBehaviours() { register_component<crate_title>("crate_title"); }
