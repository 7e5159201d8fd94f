#pragma once

// Registers the behaviours of level/ by the names scene files use.
void RegisterLevelBehaviours();
