#pragma once
#include "app/options.hpp"
#include "platform/engine.hpp"

// Where the assets, content and save live, from the options, the program's place and the build.
engine_options MakeEngineOptions(const app_options& o, const char* argv0);
// Registers every component and behaviour type the scene files may name.
void RegisterGame();
