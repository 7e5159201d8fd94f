/*
 * Finds the drawn part of a cairo picture, cuts it out and describes it for metadata. ContentBox
 * gives the box in pixels from the top left, CropSurface copies that box to a new surface, and
 * CropJson turns it into fractions of the uncropped picture.
 */
#include "crop.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace bake {

crop_box ContentBox(cairo_surface_t* image) {
  cairo_surface_flush(image);
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  crop_box box{0, 0, w, h, true};
  // Only ARGB32 pixels are scanned for alpha; other formats, and images without data, come back as
  // whole.
  if (!data || w <= 0 || h <= 0 || cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32) return box;
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < w; ++x)
      if (row[x] >> 24) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  }
  if (x1 < 0) return {0, 0, 1, 1, false};  // nothing drawn: one clear pixel stands in
  // Both ends are inclusive: content in columns 0 to 9 of 64 gives x0 = 0, x1 = 10 and a width of
  // 11.
  x0 = std::max(0, x0 - 1), y0 = std::max(0, y0 - 1);
  x1 = std::min(w - 1, x1 + 1), y1 = std::min(h - 1, y1 + 1);
  box = {x0, y0, x1 - x0 + 1, y1 - y0 + 1, false};
  box.whole = box.width == w && box.height == h;
  return box;
}

cairo_surface_t* CropSurface(cairo_surface_t* image, const crop_box& box) {
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.width, box.height);
  cairo_t* cr = cairo_create(out);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, image, -box.x, -box.y);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  return out;
}

std::string CropJson(const crop_box& box, int width, int height) {
  auto num = [](double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", v);
    return std::string(b);
  };
  // For a 20 by 30 box at (10, 5) in a 100 by 50 picture the result is [0.1,0.3,0.3,0.9].
  const double x0 = double(box.x) / width, x1 = double(box.x + box.width) / width;
  const double y0 = double(height - box.y - box.height) / height, y1 = double(height - box.y) / height;
  return "\"crop\":[" + num(x0) + "," + num(y0) + "," + num(x1) + "," + num(y1) + "]";
}

}  // namespace bake
