/*
 * Sets up a software renderer over an in-memory surface, loads one PNG as its texture, and draws a
 * whole list of quads with a single geometry call. The texture is made last, so its presence tells
 * Draw that every earlier step succeeded.
 */
#include "bench/support/bare_batch.hpp"

#include <SDL.h>
#include <SDL_image.h>

bare_geometry_batch::bare_geometry_batch(int width, int height, const std::filesystem::path& png) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) return;
  if (SDL_Surface* s = IMG_Load(png.string().c_str())) {
    texture_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
  }
  if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
}

bare_geometry_batch::~bare_geometry_batch() {
  // The texture belongs to the renderer, which draws into the surface, so they go in that order.
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void bare_geometry_batch::Draw(const std::vector<draw_vertex>& quads) {
  if (!ok()) return;
  int n = static_cast<int>(quads.size() / 4);
  // Indices depend only on the quad count, so they are kept until it changes; quad 1 gets 4, 5, 6,
  // 4, 6, 7.
  if (static_cast<int>(indices_.size()) != n * 6) {
    indices_.clear();
    for (int q = 0; q < n; ++q)
      for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(q * 4 + i);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderGeometry(renderer_, texture_, reinterpret_cast<const SDL_Vertex*>(quads.data()), n * 4, indices_.data(),
                     static_cast<int>(indices_.size()));
  SDL_RenderFlush(renderer_);
}
