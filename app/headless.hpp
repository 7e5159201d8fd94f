#pragma once
#include "app/options.hpp"

// Steps the real game with a fixed frame time, scripted input and null drawing and sound.
int RunHeadless(const app_options& options, const char* argv0);
