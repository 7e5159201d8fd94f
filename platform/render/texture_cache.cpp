#include "platform/render/texture_cache.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.hpp"

texture_cache::~texture_cache() {
  for (auto& [file, t] : textures_)
    if (t) SDL_DestroyTexture(t);
}

SDL_Texture* texture_cache::Get(const std::string& file) {
  if (!lastFile_.empty() && file == lastFile_) return lastTexture_;
  auto it = textures_.find(file);
  if (it == textures_.end()) {
    SDL_Texture* t = nullptr;
    if (SDL_Surface* s = IMG_Load(file.c_str())) {
      t = SDL_CreateTextureFromSurface(renderer_, s);
      SDL_FreeSurface(s);
    }
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    else LogLine("cannot load the picture " + file + ": " + SDL_GetError());
    it = textures_.emplace(file, t).first;
  }
  lastFile_ = file;
  lastTexture_ = it->second;
  return it->second;
}
