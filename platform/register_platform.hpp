#pragma once
// Registers the engine's own component types (sprites, shapes, bodies, voices, interface).
void RegisterPlatformComponents();
