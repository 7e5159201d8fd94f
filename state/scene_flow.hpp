#pragma once
#include <string>

// The signal objects the persistent object serves, one per frame.
bool IsSceneSignal(const std::string& name);
