/*
 * Forwards short free functions to whatever engine is currently running, and copies templates into
 * its scene. CopyTemplate checks for a missing template or missing data before handing over to
 * InstantiateTemplate, which reads the data without checking.
 */
#include "platform/api.hpp"

#include "platform/draw/screenshot_file.hpp"

#include "platform/content/scene_file.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "platform/io/wall_clock.hpp"

preferences& Preferences() { return Engine().preferences(); }
wall_clock& WallClock() { return Engine().wallClock(); }
input& Input() { return Engine().input(); }

scene_object* CopyTemplate(const template_ptr& tmpl, scene_object* parent) {
  if (!tmpl || !tmpl->data) return nullptr;
  return InstantiateTemplate(Engine().scene(), Engine().resources(), *tmpl, parent);
}

scene_object* CopyTemplate(const template_ptr& tmpl, vec3 position, scene_object* parent) {
  scene_object* o = CopyTemplate(tmpl, parent);
  // The copy's OnFieldsLoaded calls have already run here, so they saw the template's own position
  // rather than this one.
  if (o) o->transform().SetPosition(position);
  return o;
}

bool IsOnScreen(const sprite_view& s) { return s.VisibleIn(Engine().scene(), Engine().screen()); }

bool SaveScreenshot(const std::filesystem::path& file, int scale) { return WriteScreenshot(Engine(), file, scale); }

int MaxTextureSize() { return Engine().renderer().MaxTextureSize(); }
