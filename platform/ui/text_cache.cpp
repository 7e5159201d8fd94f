/*
 * Renders text to textures and keeps them, so repeated requests cost one lookup. Get searches by
 * everything that shapes the result and on a miss renders with a font from Font, which keeps its
 * own cache. EndFrame advances the counter that Get stamps on entries and drops those long unused.
 * The cache owns the textures: callers must not destroy them, and should ask again each frame.
 */
#include "platform/ui/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <vector>

#include "platform/core/log.hpp"

namespace {
constexpr int64_t kKeepFrames = 240;
}  // namespace

text_cache::text_cache(SDL_Renderer* r) : renderer_(r) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) LogLine(std::string("cannot start the font library: ") + TTF_GetError());
}

text_cache::~text_cache() {
  // The renderer must still exist here, since its textures are destroyed first; fonts have to be
  // closed before TTF_Quit.
  for (auto& [key, e] : texts_)
    if (e.r.texture) SDL_DestroyTexture(e.r.texture);
  for (auto& [key, f] : fonts_)
    if (f) TTF_CloseFont(f);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* text_cache::Font(const std::string& file, int pixelSize) {
  auto key = std::make_pair(file, pixelSize);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* f = ttfReady_ ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
  if (!f && reported_.insert(file).second) LogLine("cannot open the font " + file + ": " + TTF_GetError());
  // A null is stored as well, so a font that would not open is not tried again on each request.
  fonts_[key] = f;
  return f;
}

text_cache::rendered text_cache::Get(const std::string& fontFile, int pixelSize, const std::string& text,
                                     int wrapWidth, align a) {
  if (text.empty() || fontFile.empty() || pixelSize <= 0) return {};
  std::string key = fontFile;
  // The text goes last, so line breaks inside it cannot be taken for separators. Colour is not
  // part of the key because the text is always rendered white.
  key += '\n' + std::to_string(pixelSize) + '\n' + std::to_string(wrapWidth) + '\n' +
         std::to_string(static_cast<int>(a)) + '\n' + text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.r;
  }
  entry e;
  e.lastUsed = frame_;
  if (TTF_Font* f = Font(fontFile, pixelSize)) {
    // Alignment is a setting of the font, which is shared by requests with other alignments, so it
    // is set before each render.
    TTF_SetFontWrappedAlign(f, a == align::left ? TTF_WRAPPED_ALIGN_LEFT
                               : a == align::right ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (s) {
      e.r.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.r.width = s->w;
      e.r.height = s->h;
      SDL_FreeSurface(s);
      if (e.r.texture) SDL_SetTextureBlendMode(e.r.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // A failed render is stored too, as an empty result, and is not repeated until the entry
  // expires.
  texts_.emplace(std::move(key), e);
  return e.r;
}

void text_cache::EndFrame() {
  ++frame_;
  // Stale entries are looked for only every 60 frames: one last used at frame 10 survives the pass
  // at 240 (230 frames old) and goes at 300 (290 frames old).
  if (frame_ % 60 != 0) return;
  std::vector<std::string> old;
  for (auto& [key, e] : texts_)
    if (frame_ - e.lastUsed > kKeepFrames) old.push_back(key);
  for (auto& k : old) {
    if (SDL_Texture* t = texts_[k].r.texture) SDL_DestroyTexture(t);
    texts_.erase(k);
  }
}
