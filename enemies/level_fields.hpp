#pragma once
// The class-wide fields of the level controller and the lane controllers that the enemies read and
// write (the same set the hero uses).
#include "hero/level_fields.hpp"
