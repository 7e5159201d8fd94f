#pragma once
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

// Pictures loaded from their PNG on first use and kept per file for the life of one SDL renderer.
// A file that cannot be read is reported once and then draws nothing.
class texture_cache {
 public:
  explicit texture_cache(SDL_Renderer* r) : renderer_(r) {}
  ~texture_cache();
  texture_cache(const texture_cache&) = delete;
  texture_cache& operator=(const texture_cache&) = delete;

  SDL_Texture* Get(const std::string& file);
  size_t size() const { return textures_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
  std::string lastFile_;  // consecutive sprites mostly share a picture
  SDL_Texture* lastTexture_ = nullptr;
};
