#pragma once
#include <filesystem>
#include <vector>

#include "platform/draw/draw_geometry.hpp"

struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Texture;

// Quads sent straight to SDL_RenderGeometry in one call on a software surface, with no scene
// behind them: the floor the scene renderer's cost is measured against (bench/draw_bench).
class bare_geometry_batch {
 public:
  bare_geometry_batch(int width, int height, const std::filesystem::path& png);
  ~bare_geometry_batch();
  bare_geometry_batch(const bare_geometry_batch&) = delete;
  bare_geometry_batch& operator=(const bare_geometry_batch&) = delete;

  bool ok() const { return texture_ != nullptr; }
  // Clears, draws the quads (4 vertices each) and waits for the drawing to finish.
  void Draw(const std::vector<draw_vertex>& quads);

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::vector<int> indices_;
};
