#pragma once
#include <cairo.h>

#include <string>

namespace bake {

// The part of a picture that holds anything, with a one-pixel clear margin so that filtered
// drawing of the cut-out matches the whole picture pixel for pixel.
struct crop_box {
  int x = 0, y = 0, width = 0, height = 0;  // pixels, from the top-left
  bool whole = true;                        // nothing to cut away
};
crop_box ContentBox(cairo_surface_t* image);
// A new image surface holding `box` of `image` (the caller destroys it).
cairo_surface_t* CropSurface(cairo_surface_t* image, const crop_box& box);
// `"crop":[x0,y0,x1,y1]`: the box as fractions of the picture, from its bottom-left corner, as
// the sprite metadata carries it.
std::string CropJson(const crop_box& box, int width, int height);

}  // namespace bake
