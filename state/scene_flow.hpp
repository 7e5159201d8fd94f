#pragma once
#include <string>

// The signal objects the persistent object serves, one per frame.
bool IsSceneSignal(const std::string& name);
// What leaving a level unfinished costs, by death or by quitting: a life, else an extra life,
// and the level no longer counts as under way.
void SpendLife();
