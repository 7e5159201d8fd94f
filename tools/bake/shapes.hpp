#pragma once
// Shapes several families share: hearts, stars, flames, smoke puffs.
#include "kit.hpp"

namespace bake {

void HeartShape(canvas& c, pt centre, double r, const tone& t, bool gloss);
// A star with `points` tips; inner and outer radii, rotation of the first tip in degrees.
void StarShape(canvas& c, pt centre, double outer, double inner, int points, double rotation, const tone& t,
               bool outline = true);
// A flame tongue rising from `base`, filled with one colour, no outline (flames glow).
void FlameShape(canvas& c, pt base, double halfWidth, double height, double lean, rgba colour);
// A cloud of overlapping circles.
void Puff(canvas& c, pt centre, double r, const tone& t, uint64_t seed, double alpha = 1, bool outline = true);

}  // namespace bake
