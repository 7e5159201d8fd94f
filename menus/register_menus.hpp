#pragma once

// Registers the behaviours of the menus and screens.
void RegisterMenuBehaviours();
