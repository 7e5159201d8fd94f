#pragma once

// Registers the behaviours of enemies/ by the names scene files use.
void RegisterEnemyBehaviours();
