#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"

class scene;

// Draws the scene: sprites far to near, meshes, then the interface layer.
class renderer {
 public:
  virtual ~renderer() = default;
  virtual void Draw(scene& world) = 0;
  // Writes the last frame (or a fresh one at `scale` times the screen size) as a PNG.
  virtual bool SaveScreenshot(scene& world, const std::filesystem::path& file, int scale) = 0;
  // The largest texture side the drawing device takes (the game picks its splash pictures by it).
  virtual int MaxTextureSize() const { return 4096; }
  // A scene has just been loaded: its pictures are made ready before its first frame, and the
  // ones nothing holds any more are let go.
  virtual void SceneLoaded(scene& /*world*/) {}
  // Picture files a scene about to be loaded will draw: decoded while the current one runs.
  // `shared` ones (the game's shared slots) are made ready too where missing, but kept after the
  // load only while something still holds them; `later` ones (the scene after it) are decoded
  // after the rest, kept, and not waited for at the load.
  virtual void PrepareFiles(const std::vector<std::string>& /*files*/, const std::vector<std::string>& /*shared*/,
                            const std::vector<std::string>& /*later*/) {}
  // Bytes of the pictures the device holds for the game (the memory report's break-down).
  virtual size_t TextureBytes() const { return 0; }
  // The same, file by file (the memory report lists what a level holds).
  virtual std::vector<std::pair<std::string, size_t>> TexturesHeld() const { return {}; }
};

// Draws nothing: for tests and headless runs that take no pictures.
std::unique_ptr<renderer> MakeNullRenderer();
