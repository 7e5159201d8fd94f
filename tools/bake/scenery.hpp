#pragma once
// Level backdrops and pieces, shared with the level splash pictures.
#include "kit.hpp"
#include "palette.hpp"

namespace bake {

// Background layers are this wide (they tile seamlessly) and this high, origin bottom centre.
constexpr double kLayerWidth = 48, kLayerHeight = 20;
enum class layer { far, mid, near };

void DrawSky(canvas& c, const palette& p, double w, double h);
// Draws one tileable layer in the band x = -w/2 .. w/2, y = 0 .. kLayerHeight.
void DrawLayer(canvas& c, const palette& p, layer which);
// The ground strip that scrolls under a layer in vehicle levels (x -w/2 .. w/2, y -2 .. 2).
void DrawLayerRoad(canvas& c, const palette& p, layer which);
void DrawRoad(canvas& c, const palette& p);                              // 48 × 4, the surface the vehicles ride over
void DrawWater(canvas& c, const palette& p, double top, double bottom);  // 48 wide
void DrawFloor(canvas& c, const palette& p, double w, double h, int style);  // a platform w × h centred

// Vehicles, each drawn with its origin where the README says.
void DrawCab(canvas& c, const palette& p, bool semi);
void DrawTrailer(canvas& c, const palette& p, bool semi);
void DrawLocomotive(canvas& c, const palette& p);
void DrawWagon(canvas& c, const palette& p);
void DrawShipHull(canvas& c, const palette& p, double length);
void DrawVehicleWheel(canvas& c, double r, bool train);

}  // namespace bake
