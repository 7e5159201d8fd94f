#pragma once
#include "app/options.hpp"

// Runs the game in a window with sound; returns the exit status.
int RunDesktop(const app_options& options, const char* argv0);
