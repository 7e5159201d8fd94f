#pragma once
// The engine as game code sees it: short free functions over the running engine.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/component_ref.hpp"
#include "platform/core/log.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/engine.hpp"

class preferences;
class wall_clock;
class input;
class sprite_view;

inline engine& Engine() { return engine::current(); }
inline game_time& Time() { return engine::current().time(); }
inline random_source& Random() { return engine::current().random(); }
inline resources& Resources() { return engine::current().resources(); }
preferences& Preferences();
wall_clock& WallClock();
input& Input();

inline scene_object* Find(const std::string& name) { return Engine().scene().Find(name); }
inline scene_object* FirstTagged(const std::string& tag) { return Engine().scene().FirstTagged(tag); }
inline std::vector<scene_object*> AllTagged(const std::string& tag) { return Engine().scene().AllTagged(tag); }
inline std::vector<scene_object*> FindAllWithTagNear(const std::string& tag, vec2 center, float radius) {
  return Engine().scene().FindAllWithTagNear(tag, center, radius);
}
// A new empty object at the root or under `parent` (local position zero).
inline scene_object& CreateObject(const std::string& name, scene_object* parent = nullptr) {
  return Engine().scene().Create(name, parent);
}
// Copies a template; null if the template is missing.
scene_object* CopyTemplate(const template_ptr& tmpl, scene_object* parent = nullptr);
scene_object* CopyTemplate(const template_ptr& tmpl, vec3 position, scene_object* parent = nullptr);
inline void Remove(scene_object& o) { Engine().scene().Remove(o); }
inline void Remove(scene_object* o) {
  if (o) Engine().scene().Remove(*o);
}
inline void LoadScene(const std::string& name) { Engine().LoadScene(name); }
// Readies what a scene that will be loaded soon shows and plays, while this one runs.
inline void PrepareScene(const std::string& name, const scene_preload& extra = {}) {
  Engine().PrepareScene(name, extra);
}
// A PNG of the scene as it stands, at `scale` times the screen size; false if none was written.
bool SaveScreenshot(const std::filesystem::path& file, int scale = 1);
// The largest texture side the drawing device takes.
int MaxTextureSize();
inline void MarkPersistent(scene_object& o) { Engine().scene().MarkPersistent(o); }

// Whether any part of the sprite lies inside the main camera's view (and it is drawn at all).
bool IsOnScreen(const sprite_view& s);
