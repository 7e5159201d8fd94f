#pragma once

// Registers the behaviours of crates/ by the names scene files use.
void RegisterCrateBehaviours();
