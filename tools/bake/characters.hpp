#pragma once
#include "catalogue.hpp"

namespace bake {

// Every hero and thug frame shares one canvas: 6 × 5 units, the origin at the feet.
inline const sprite_shape kFigureCanvas{6, 5, 0.5, 0.06, 64};

}  // namespace bake
