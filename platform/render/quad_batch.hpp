#pragma once
#include <vector>

#include "platform/draw/draw_geometry.hpp"

struct SDL_Renderer;
struct SDL_Texture;

// Collects triangles that share a texture and hands them to SDL_RenderGeometry in one call; a
// change of texture (or an explicit Flush) sends what is collected. Pieces are cut to the output
// and large triangles split: SDL's software renderer overflows its texture arithmetic on
// triangles a few hundred pixels across and draws them with the picture shifted.
class quad_batch {
 public:
  explicit quad_batch(SDL_Renderer* r) : renderer_(r) {}

  // The output size; pieces reaching past it are cut to it.
  void SetOutput(int width, int height) { width_ = float(width), height_ = float(height); }

  void Quad(SDL_Texture* t, const draw_vertex v[4]);
  // Indices relative to the first of `vertices`.
  void Triangles(SDL_Texture* t, const draw_vertex* vertices, int count, const int* indices, int indexCount);
  void Flush();

  int calls() const { return calls_; }
  void ResetStats() { calls_ = 0; }

 private:
  void Use(SDL_Texture* t);
  void Polygon(const draw_vertex* v, int n);
  void Triangle(const draw_vertex& a, const draw_vertex& b, const draw_vertex& c, int depth);
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::vector<draw_vertex> vertices_;
  std::vector<int> indices_;
  int calls_ = 0;
  float width_ = 1e9f, height_ = 1e9f;
};
