#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/draw_geometry.hpp"
#include "platform/render/quad_batch.hpp"
#include "platform/render/texture_cache.hpp"
#include "platform/render/text_cache.hpp"
#include "platform/ui/ui_geometry.hpp"

struct SDL_Renderer;
struct SDL_Surface;
class resources;

// One SDL renderer with everything cached for it: pictures, texts, the batch, scratch lists.
class draw_target {
 public:
  explicit draw_target(SDL_Renderer* r) : sdl(r), textures(r), texts(r), batch(r) {}

  SDL_Renderer* sdl;
  texture_cache textures;
  text_cache texts;
  quad_batch batch;
  std::vector<draw_item> items;
  std::vector<draw_vertex> meshVertices;
  std::vector<int> meshIndices;
  std::vector<placed_widget> widgets;
  std::unordered_map<std::string, std::filesystem::path> fontFiles;  // resource path -> file
};

// Draws one frame: background, sprites and meshes far to near with world-space canvases among
// them, then the screen-space interface. Output is `scale` times the screen; nothing is presented.
void PaintScene(draw_target& t, scene& world, resources& res, const screen_info& screen, int scale);

// After a scene load: decodes the pictures the scene draws (side by side) and releases those that
// nothing holds any more.
void PrepareSceneTextures(draw_target& t, scene& world, resources& res);

// A software renderer drawing on its own surface: screenshots and headless pictures.
class offscreen_target {
 public:
  offscreen_target() = default;
  ~offscreen_target();
  offscreen_target(const offscreen_target&) = delete;
  offscreen_target& operator=(const offscreen_target&) = delete;

  bool Open(int width, int height);
  bool ready() const { return target_ != nullptr; }
  int width() const;
  int height() const;
  draw_target& target() { return *target_; }
  const draw_target& target() const { return *target_; }
  SDL_Surface* surface() const { return surface_; }
  // Writes the surface as an opaque PNG.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  void Close();
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<draw_target> target_;
};
