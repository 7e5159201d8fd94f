#pragma once

// Registers the behaviours of machinery/ by the names scene files use.
void RegisterMachineryBehaviours();
