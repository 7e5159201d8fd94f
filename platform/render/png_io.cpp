/*
 * Copies pictures between rgba_image and PNG files through a temporary 32-bit SDL surface,
 * returning false on failure.
 */
#include "platform/render/png_io.hpp"

#include <SDL.h>
#include <SDL_image.h>

bool WritePng(const std::filesystem::path& file, const rgba_image& image) {
  if (image.width <= 0 || image.height <= 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, SDL_PIXELFORMAT_RGBA8888);
  if (!s) return false;
  for (int y = 0; y < image.height; ++y) {
    // Rows are stepped by pitch, in bytes, because a surface row may be wider than its pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < image.width; ++x) row[x] = image.at(x, y);
  }
  bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

bool ReadPng(const std::filesystem::path& file, rgba_image& out) {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) return false;
  // RGBA8888 packs a pixel as 0xRRGGBBAA in one Uint32, so the values copy across unchanged.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
  SDL_FreeSurface(loaded);
  if (!s) return false;
  // Replaced only after decoding succeeded: a failed read leaves out untouched.
  out = rgba_image(s->w, s->h);
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) out.at(x, y) = row[x];
  }
  SDL_FreeSurface(s);
  return true;
}
