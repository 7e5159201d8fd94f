#pragma once
// The level controller's class-wide fields that crates, pick-ups, orphans and the machinery read
// and write.
#include "level/game_control.hpp"
