#pragma once

// Registers the behaviours of hero/ by the names scene files use.
void RegisterHeroBehaviours();
