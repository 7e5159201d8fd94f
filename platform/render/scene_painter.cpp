/*
 * Paints a scene into a draw_target and can keep the result as a picture. PaintScene clears to the
 * camera's background, puts sprites, meshes and world canvases into one sorted list, feeds them in
 * that order to the shared batch, and lays the screen-space canvases on top. PrepareSceneTextures
 * readies the textures for a scene beforehand. offscreen_target owns a surface, a software
 * renderer and a draw_target over them; its Open must succeed before target() is used, and SavePng
 * then writes what was painted.
 */
#include "platform/render/scene_painter.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/mesh_view.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/resources/resources.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/render/ui_painter.hpp"

void PrepareSceneTextures(draw_target& t, scene& world, resources& res) {
  // Taken once, so that Retain and FinishWanted work from the same set. The list built below may
  // name a file several times when objects share a picture.
  const std::set<std::string> inUse = res.FilesInUse();
  t.textures.Retain(inUse);
  std::vector<std::string> files;
  for (const auto& o : world.objects()) {
    if (const auto* s = o->FindBehaviour<sprite_view>(); s && s->sprite) files.push_back(s->sprite->file);
    if (const auto* m = o->FindBehaviour<mesh_view>(); m && m->material && m->material->texture)
      files.push_back(m->material->texture->file);
    if (const auto* i = o->FindBehaviour<ui_image>(); i && i->sprite) files.push_back(i->sprite->file);
  }
  t.textures.Preload(files);
  t.textures.FinishWanted(inUse);
}

void PaintScene(draw_target& t, scene& world, resources& res, const screen_info& screen, int scale) {
  camera* cam = MainCamera(world);
  world_view view = world_view::Of(cam, screen, scale);
  // Without a camera the background is opaque black. The clear below uses alpha 255 in either
  // case, so the camera colour's own alpha has no effect.
  rgba8 bg = cam ? ToRgba8(cam->backgroundColor) : rgba8{0, 0, 0, 255};
  SDL_SetRenderDrawBlendMode(t.sdl, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(t.sdl, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(t.sdl);
  // Untextured pieces (plain interface rectangles) blend by the draw mode.
  SDL_SetRenderDrawBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
  t.batch.ResetStats();
  // Set before the first piece, since the batch cuts pieces as they are added, not when it is
  // flushed.
  t.batch.SetOutput(view.width, view.height);

  // The scratch lists live in the target and are emptied rather than rebuilt, so their storage
  // carries over from frame to frame.
  t.items.clear();
  GatherSpritesAndMeshes(world, t.items);
  GatherWorldCanvases(world, t.items);
  SortDrawItems(t.items);
  draw_vertex quad[4];
  for (const draw_item& item : t.items) {
    switch (item.type) {
      case draw_item::kind::sprite: {
        auto* s = static_cast<sprite_view*>(item.what);
        // Tested first, because s->sprite is dereferenced right after. A sprite with no quad or no
        // texture is skipped and the rest of the list goes on.
        if (!SpriteQuad(*s, view, quad)) break;
        SDL_Texture* tex = t.textures.Get(s->sprite->file);
        if (!tex) break;
        if (!s->multiply) {
          t.batch.Quad(tex, quad);
          break;
        }
        // Drawn on its own: the blend mode goes with the texture, which other sprites share.
        t.batch.Flush();
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_MUL);
        t.batch.Quad(tex, quad);
        // The quad must go out before the mode is restored: the batch draws with whatever mode the
        // texture has at the flush, not when the quad was added.
        t.batch.Flush();
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        break;
      }
      case draw_item::kind::mesh: {
        auto* m = static_cast<mesh_view*>(item.what);
        t.meshVertices.clear();
        t.meshIndices.clear();
        if (!MeshGeometry(*m, view, t.meshVertices, t.meshIndices)) break;
        // Stays null for a mesh without a texture, which is then drawn from its vertex colours
        // alone. A mesh whose texture can't be had is skipped instead.
        SDL_Texture* tex = nullptr;
        if (m->material && m->material->texture) {
          tex = t.textures.Get(m->material->texture->file);
          if (!tex) break;
        }
        t.batch.Triangles(tex, t.meshVertices.data(), static_cast<int>(t.meshVertices.size()), t.meshIndices.data(),
                          static_cast<int>(t.meshIndices.size()));
        break;
      }
      case draw_item::kind::canvas:
        PaintCanvas(t, *static_cast<ui_canvas*>(item.what), world, res, screen, scale, view);
        break;
    }
  }
  for (ui_canvas* c : ShownCanvases(world))
    if (c->screenSpace) PaintCanvas(t, *c, world, res, screen, scale, view);
  // No change of texture follows the last piece, so it has to be sent by hand.
  t.batch.Flush();
  t.texts.EndFrame();
  // SDL queues its drawing commands, and nothing is presented here; without this the pixels might
  // not yet be on the surface when SavePng reads it.
  SDL_RenderFlush(t.sdl);
}

offscreen_target::~offscreen_target() { Close(); }

void offscreen_target::Close() {
  target_.reset();  // its textures belong to the renderer: free them first
  // The software renderer draws on the surface, so it goes before it. Nulling both pointers lets
  // Open, its failure path and the destructor call this in any state.
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  renderer_ = nullptr;
  surface_ = nullptr;
}

bool offscreen_target::Open(int width, int height) {
  // Opening again drops the earlier target first, so references obtained from target() don't
  // outlive this call, even when it fails.
  Close();
  if (width <= 0 || height <= 0) return false;  // nothing to draw on (SDL would accept it, then fail to save)
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  // Covers both failures: without a surface the renderer was never made and is still null from
  // Close.
  if (!renderer_) {
    LogLine(std::string("cannot make an offscreen picture: ") + SDL_GetError());
    Close();
    return false;
  }
  target_ = std::make_unique<draw_target>(renderer_);
  return true;
}

int offscreen_target::width() const { return surface_ ? surface_->w : 0; }
int offscreen_target::height() const { return surface_ ? surface_->h : 0; }

bool offscreen_target::SavePng(const std::filesystem::path& file) const {
  if (!surface_) return false;
  // RGB24 has no alpha channel, which is what makes the PNG opaque. The converted copy is freed
  // below whether or not the write succeeds.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
  if (!rgb) return false;
  bool ok = IMG_SavePNG(rgb, file.string().c_str()) == 0;
  if (!ok) LogLine("cannot write " + file.string() + ": " + IMG_GetError());
  SDL_FreeSurface(rgb);
  return ok;
}
