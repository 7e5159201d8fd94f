#pragma once
#include <string>

#include "app/options.hpp"

class input_script;

// Loads --input into `script` and lets its first line set the run's screen: the script's size when
// none was given, an error naming both when another was (a swipe's length in pixels is what the
// game reads, so a script does not scale). An older script without the line is taken as it is,
// with one warning in the log. False with `error` filled on a bad file or size.
bool LoadInputScript(app_options& o, input_script& script, std::string& error);
