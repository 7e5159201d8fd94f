#pragma once

// Registers the behaviours of the persistent object.
void RegisterStateBehaviours();
