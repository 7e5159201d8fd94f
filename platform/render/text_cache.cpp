/*
 * Turns a text into a white texture once and hands the same texture out on later requests. Get
 * looks for an entry under a key made of everything that shapes the picture, and on a miss renders
 * it with the font that Font supplies. Get stamps entries with the frame counter, which EndFrame
 * advances and uses to choose what to destroy. The cache owns the textures, so a result must not
 * be kept past EndFrame.
 */
#include "platform/render/text_cache.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/log.hpp"

namespace {
constexpr int64_t kKeepFrames = 240;
}  // namespace

text_cache::text_cache(SDL_Renderer* r) : renderer_(r) {
  ttfReady_ = TTF_Init() == 0;
  if (!ttfReady_) LogLine(std::string("cannot start the font library: ") + TTF_GetError());
}

// The renderer must still exist here, and the fonts have to be closed before TTF_Quit.
text_cache::~text_cache() {
  for (auto& [key, e] : texts_)
    if (e.r.texture) SDL_DestroyTexture(e.r.texture);
  for (auto& [file, f] : fonts_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttfReady_) TTF_Quit();
}

TTF_Font* text_cache::Font(const std::string& file, int pixelSize) {
  auto [it, added] = fonts_.try_emplace(file);
  font_entry& f = it->second;
  // A failed open stays in the map as null, so the file is not tried again.
  if (added) {
    f.font = ttfReady_ ? TTF_OpenFont(file.c_str(), pixelSize) : nullptr;
    f.pixelSize = pixelSize;
    if (!f.font && reported_.insert(file).second) LogLine("cannot open the font " + file + ": " + TTF_GetError());
  }
  if (f.font && f.pixelSize != pixelSize) {
    if (TTF_SetFontSize(f.font, pixelSize) != 0) return nullptr;
    f.pixelSize = pixelSize;
  }
  return f.font;
}

text_cache::rendered text_cache::Get(const std::string& fontFile, int pixelSize, const std::string& text, int wrapWidth,
                                     align a) {
  if (text.empty() || fontFile.empty() || pixelSize <= 0) return {};
  std::string key = fontFile;
  // The text goes last because it may contain line breaks itself.
  key += '\n' + std::to_string(pixelSize) + '\n' + std::to_string(wrapWidth) + '\n' +
         std::to_string(static_cast<int>(a)) + '\n' + text;
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = frame_;
    return it->second.r;
  }
  entry e;
  e.lastUsed = frame_;
  if (TTF_Font* f = Font(fontFile, pixelSize)) {
    TTF_SetFontWrappedAlign(f, a == align::left    ? TTF_WRAPPED_ALIGN_LEFT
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
  // A failed rendering is stored too, so it is not retried every frame.
  texts_.emplace(std::move(key), e);
  return e.r;
}

void text_cache::EndFrame() {
  const int64_t drawn = frame_++;
  const bool full = texts_.size() > kMaxKept;
  if (!full && frame_ % 60 != 0) return;
  std::erase_if(texts_, [&](const auto& kv) {
    const entry& e = kv.second;
    // When not full, a text last used in frame 0 survives the check at 240 and goes at 300.
    if (full ? e.lastUsed == drawn : frame_ - e.lastUsed <= kKeepFrames) return false;
    if (e.r.texture) SDL_DestroyTexture(e.r.texture);
    return true;
  });
}
