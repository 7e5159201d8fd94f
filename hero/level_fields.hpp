#pragma once
// The class-wide fields of the level controller and the lane controllers that the hero reads and
// writes, in their owners' headers.
#include "level/game_control.hpp"
#include "machinery/claw_control.hpp"
#include "machinery/forklift_control.hpp"

