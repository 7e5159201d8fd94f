#include "platform/render/sdl_renderer.hpp"

#include <SDL.h>

#include <algorithm>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/core/log.hpp"
#include "platform/render/scene_painter.hpp"
#include "platform/engine.hpp"

namespace {
// A fresh frame at `scale` times the screen, drawn offscreen and written out.
bool RenderToPng(engine& e, scene& world, const std::filesystem::path& file, int scale) {
  // Clamped before sizing, so surface and painting agree: 0 becomes 1 and 20 becomes 8. At scale 2
  // a 1280 by 720 screen gives a 2560 by 1440 picture.
  scale = std::clamp(scale, 1, 8);
  offscreen_target shot;
  if (!shot.Open(e.screen().width * scale, e.screen().height * scale)) return false;
  PaintScene(shot.target(), world, e.resources(), e.screen(), scale);
  return shot.SavePng(file);
}

class window_renderer final : public renderer {
 public:
  window_renderer(engine& e, SDL_Renderer* r) : e_(e), sdl_(r), target_(std::make_unique<draw_target>(r)) {}
  ~window_renderer() override {
    // Members outlive the destructor's body, so the target is dropped by hand while the renderer
    // its textures belong to still exists.
    target_.reset();
    SDL_DestroyRenderer(sdl_);
  }

  void Draw(scene& world) override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    screen_info s = e_.screen();
    if (w > 0 && h > 0) s = {w, h};
    target_->textures.Pump();
    PaintScene(*target_, world, e_.resources(), s, 1);
    SDL_RenderPresent(sdl_);
  }
  bool SaveScreenshot(scene& world, const std::filesystem::path& file, int scale) override {
    return RenderToPng(e_, world, file, scale);
  }
  void SceneLoaded(scene& world) override {
    PrepareSceneTextures(*target_, world, e_.resources());
    // Drawn once ahead and never shown, so that the first frame the player sees finds its glyphs
    // made and its pictures on the device.
    PaintScene(*target_, world, e_.resources(), e_.screen(), 1);
  }
  void PrepareFiles(const std::vector<std::string>& files, const std::vector<std::string>& shared,
                    const std::vector<std::string>& later) override {
    target_->textures.DecodeInBackground(files, shared, later);
  }
  size_t TextureBytes() const override { return target_->textures.bytes(); }
  std::vector<std::pair<std::string, size_t>> TexturesHeld() const override { return target_->textures.held(); }
  int MaxTextureSize() const override {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl_, &info) != 0) return renderer::MaxTextureSize();
    int m = std::min(info.max_texture_width, info.max_texture_height);
    return m > 0 ? m : renderer::MaxTextureSize();
  }

 private:
  engine& e_;
  SDL_Renderer* sdl_;
  std::unique_ptr<draw_target> target_;
};

class software_renderer final : public renderer {
 public:
  software_renderer(engine& e, bool everyFrame) : e_(e), everyFrame_(everyFrame) {}

  void Draw(scene& world) override {
    if (!everyFrame_ || !Ready()) return;
    out_.target().textures.Pump();
    PaintScene(out_.target(), world, e_.resources(), e_.screen(), 1);
  }
  void SceneLoaded(scene& world) override {
    if (everyFrame_ && Ready()) PrepareSceneTextures(out_.target(), world, e_.resources());
  }
  void PrepareFiles(const std::vector<std::string>& files, const std::vector<std::string>& shared,
                    const std::vector<std::string>& later) override {
    if (everyFrame_ && Ready()) out_.target().textures.DecodeInBackground(files, shared, later);
  }
  size_t TextureBytes() const override { return out_.ready() ? out_.target().textures.bytes() : 0; }
  std::vector<std::pair<std::string, size_t>> TexturesHeld() const override {
    return out_.ready() ? out_.target().textures.held() : std::vector<std::pair<std::string, size_t>>{};
  }
  bool SaveScreenshot(scene& world, const std::filesystem::path& file, int scale) override {
    if (scale != 1) return RenderToPng(e_, world, file, scale);
    if (!Ready()) return false;
    // A renderer that draws only its screenshots decodes their pictures now, all at once, rather
    // than one by one as the painting meets them.
    if (!everyFrame_) {
      PrepareSceneTextures(out_.target(), world, e_.resources());
      out_.target().textures.Pump();  // no frames follow to hand the decoding's memory back
    }
    // Drawn again rather than reusing the last frame: the scene may have changed since.
    PaintScene(out_.target(), world, e_.resources(), e_.screen(), 1);
    return out_.SavePng(file);
  }

 private:
  bool Ready() {
    const screen_info& s = e_.screen();
    if (out_.ready() && out_.width() == s.width && out_.height() == s.height) return true;
    // Not retried every frame at a size that failed, but tried again once the size changes.
    if (failed_ && failedSize_.width == s.width && failedSize_.height == s.height) return false;
    // Open closes the old target first, so a change of size also discards its cached textures.
    failed_ = !out_.Open(s.width, s.height);
    failedSize_ = s;
    return !failed_;
  }
  engine& e_;
  bool everyFrame_;
  offscreen_target out_;
  bool failed_ = false;
  screen_info failedSize_;
};
}  // namespace

std::unique_ptr<renderer> MakeWindowRenderer(engine& e, SDL_Window* window, bool vsync, bool* vsyncGranted,
                                             std::string* error) {
#if defined(__GLIBC__)
  // One malloc arena for the whole process, before the drawing device starts its threads: the
  // picture decoders of a scene change and a software device's drawing threads would each keep an
  // arena of their own, 10-15 MB in a window that their rare allocations do not need.
  mallopt(M_ARENA_MAX, 1);
#endif
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) {
    if (error) *error = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r, &info);
  // SDL's software renderer reports vsync without waiting for the display: the loop paces itself.
  if (vsyncGranted)
    *vsyncGranted = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  return std::make_unique<window_renderer>(e, r);
}

// Opens no surface yet; Ready does so on first need.
std::unique_ptr<renderer> MakeSoftwareRenderer(engine& e, bool everyFrame) {
  return std::make_unique<software_renderer>(e, everyFrame);
}
