/*
 * Answers read-only questions about a running engine's scene. scene_view looks objects up and
 * wraps them in object_view, which keeps a reference and the engine pointer and fetches the object
 * again on each call, giving an empty or zero answer when there is none. Field values are copied
 * out through a visitor, and screen positions and buttons come from the camera and the interface
 * layer's geometry.
 */
#include "platform/view/scene_view.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/component.hpp"
#include "platform/core/registry.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/draw/camera.hpp"
#include "platform/engine.hpp"
#include "platform/physics/physics_components.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_geometry.hpp"

namespace {
// Copies one field's value out; it never writes.
struct field_reader : field_visitor {
  // Held by reference, so a reader must not outlive the name it was built with; here each one
  // lives only for a single visit.
  const std::string& want;
  field_value found;
  bool seen = false;
  explicit field_reader(const std::string& w) : want(w) {}
  void Visit(const char* name, field_ref ref) override {
    // The visit cannot be stopped early, so the flag keeps the first match and ignores later ones.
    if (!seen && want == name) {
      found = ref.Write();
      seen = true;
    }
  }
};

// Needs the exact type name; when an object has several of that type, the first in component order
// is used.
const component* ComponentOf(const scene_object& o, const std::string& type) {
  for (auto& c : o.components())
    if (c->typeName() == type) return c.get();
  return nullptr;
}

void Grow(std::optional<rect>& box, vec2 p) {
  // The first point starts a box of zero size, so an empty optional means no point was added.
  if (!box) box = rect{p.x, p.y, p.x, p.y};
  box->xMin = std::min(box->xMin, p.x);
  box->yMin = std::min(box->yMin, p.y);
  box->xMax = std::max(box->xMax, p.x);
  box->yMax = std::max(box->yMax, p.y);
}
}  // namespace

// The reference takes a mutable pointer, hence the cast; get() hands the object back as const
// only.
object_view::object_view(const scene_object* o, const engine* e) : ref_(const_cast<scene_object*>(o)), engine_(e) {}

const scene_object* object_view::get() const { return ref_.get(); }

// An empty string, false or zero from these getters can also mean the object is gone, so test the
// view itself where that matters.
std::string object_view::name() const { return get() ? get()->name() : std::string(); }
std::string object_view::tag() const { return get() ? get()->tag() : std::string(); }
bool object_view::active() const { return get() && get()->active(); }
bool object_view::activeInTree() const { return get() && get()->activeInTree(); }
bool object_view::removing() const { return get() && get()->removing(); }
uint64_t object_view::creationIndex() const { return get() ? get()->creationIndex() : 0; }
vec3 object_view::position() const { return get() ? get()->transform().position() : vec3{}; }
vec3 object_view::positionInParent() const { return get() ? get()->transform().positionInParent() : vec3{}; }
float object_view::rotation() const { return get() ? get()->transform().rotation() : 0.0f; }
vec3 object_view::worldScale() const { return get() ? get()->transform().worldScale() : vec3{}; }

object_view object_view::parent() const { return get() ? object_view(get()->parent(), engine_) : object_view(); }

std::vector<object_view> object_view::children() const {
  std::vector<object_view> out;
  if (!get()) return out;
  for (const transform* c : get()->transform().children()) out.push_back(object_view(&c->object(), engine_));
  return out;
}

// Depth first, finishing each child's subtree before its next sibling: a match deep under the
// first child wins over the second child itself. The starting object is not tested, and inactive
// objects are included.
object_view object_view::FindInTree(const std::string& name) const {
  if (!get()) return {};
  for (const transform* c : get()->transform().children()) {
    if (c->object().name() == name) return object_view(&c->object(), engine_);
    if (object_view o = object_view(&c->object(), engine_).FindInTree(name)) return o;
  }
  return {};
}

bool object_view::Has(const std::string& type) const { return get() && ComponentOf(*get(), type); }

bool object_view::Enabled(const std::string& type) const {
  const component* c = get() ? ComponentOf(*get(), type) : nullptr;
  // The component's own switch only; an inactive object or parent does not change the answer.
  return c && c->enabled();
}

// A missing object, component or field all give the same empty value, so callers cannot tell them
// apart by it.
field_value object_view::Field(const std::string& type, const std::string& field) const {
  const component* c = get() ? ComponentOf(*get(), type) : nullptr;
  if (!c) return {};
  field_reader r(field);
  // The visit hands out field handles; this reader only copies their values.
  const_cast<component*>(c)->VisitFields(r);
  return r.found;
}

// The axis-aligned world box around the object's enabled box and polygon shapes together. Other
// components add nothing, and with no such shape the result is empty.
std::optional<rect> object_view::ShapeBounds() const {
  std::optional<rect> box;
  const scene_object* o = get();
  if (!o) return box;
  const transform& t = o->transform();
  for (const auto& c : o->components()) {
    if (!c->enabled()) continue;
    if (auto* b = dynamic_cast<const box_shape*>(c.get())) {
      // Half extents around the offset: size (2, 1) with offset (0.5, 0) spans x from -0.5 to 1.5
      // before the transform.
      const vec2 h = b->size() * 0.5f, m = b->offset();
      // Each corner is transformed separately because rotation can make any of them the outermost.
      for (vec2 corner : {vec2{-h.x, -h.y}, vec2{h.x, -h.y}, vec2{h.x, h.y}, vec2{-h.x, h.y}}) {
        vec3 w = t.ToWorld({m.x + corner.x, m.y + corner.y, 0});
        Grow(box, {w.x, w.y});
      }
    } else if (auto* p = dynamic_cast<const polygon_shape*>(c.get())) {
      const std::vector<float>& xy = p->points();
      const vec2 m = p->offset();
      // Points are a flat x, y list; the bound skips an unpaired last value, so five floats give
      // two points.
      for (size_t i = 0; i + 1 < xy.size(); i += 2) {
        vec3 w = t.ToWorld({m.x + xy[i], m.y + xy[i + 1], 0});
        Grow(box, {w.x, w.y});
      }
    }
  }
  return box;
}

std::optional<rect> object_view::ScreenRect() const {
  // Without an engine there is no scene or screen to measure against.
  if (!get() || !engine_) return std::nullopt;
  engine& e = const_cast<engine&>(*engine_);
  return ::ScreenRectOf(*get(), e.scene(), e.screen());
}

// An image takes precedence over a text on the same object. Image alpha 0.5 with material alpha
// 0.5 gives 0.25; the dimming of a button that is not interactable is not counted.
float object_view::shownOpacity() const {
  const scene_object* o = get();
  if (!o || !o->activeInTree()) return 0;
  if (const ui_image* i = o->FindBehaviour<ui_image>()) return i->color.a * (i->material ? i->material->tint.a : 1.0f);
  if (const ui_text* t = o->FindBehaviour<ui_text>()) return t->color.a;
  return 0;
}

std::string scene_view::sceneName() const { return engine_->sceneName(); }
int64_t scene_view::frame() const { return engine_->time().frame; }
double scene_view::frameSeconds() const { return engine_->time().realDelta; }
screen_info scene_view::screen() const { return engine_->screen(); }

object_view scene_view::Find(const std::string& name) const {
  return object_view(engine_->scene().Find(name), engine_);
}

object_view scene_view::FirstTagged(const std::string& tag) const {
  return object_view(engine_->scene().FirstTagged(tag), engine_);
}

std::vector<object_view> scene_view::AllTagged(const std::string& tag) const {
  std::vector<object_view> out;
  for (scene_object* o : engine_->scene().AllTagged(tag)) out.push_back(object_view(o, engine_));
  return out;
}

// Walks all the scene's objects and keeps those active in the hierarchy and not being removed, in
// the scene's own order.
std::vector<object_view> scene_view::FindAllNamed(const std::string& name) const {
  std::vector<object_view> out;
  for (const auto& o : engine_->scene().objects())
    if (o->name() == name && o->activeInTree() && !o->removing()) out.push_back(object_view(o.get(), engine_));
  return out;
}

// Goes through the registry, so no instance of the type is needed. An unknown type, or one without
// a class field visitor, gives an empty value.
field_value scene_view::ClassField(const std::string& type, const std::string& field) const {
  auto& entries = component_registry::instance().entries();
  auto it = entries.find(type);
  if (it == entries.end() || !it->second.visitClassFields) return {};
  field_reader r(field);
  it->second.visitClassFields(r);
  return r.found;
}

std::vector<scene_view::hit> scene_view::RayCastAll(vec2 origin, vec2 direction, float length) const {
  std::vector<hit> out;
  // Hits keep the order the physics world returns them in.
  for (const raycast_hit& h : engine_->physicsWorld().RayCastAll(origin, direction, length))
    out.push_back({object_view(h.object, engine_), h.point, h.normal, h.distance});
  return out;
}

vec2 scene_view::WorldToScreen(vec2 world) const {
  const camera* c = MainCamera(engine_->scene());
  const screen_info s = engine_->screen();
  // With no main camera the answer is the middle of the screen, (960, 540) at 1920 by 1080, so it
  // does not prove the point is in view.
  return c ? c->WorldToScreenPoint(s, world) : vec2{s.width * 0.5f, s.height * 0.5f};
}

vec2 scene_view::ScreenToWorld(vec2 pixels) const {
  return ::ScreenToWorld(engine_->scene(), engine_->screen(), pixels);
}

std::optional<rect> scene_view::CameraView() const {
  const camera* c = MainCamera(engine_->scene());
  // Unlike WorldToScreen, a missing camera shows here as an empty result.
  if (!c) return std::nullopt;
  return c->ViewRect(engine_->screen());
}

object_view scene_view::ButtonAt(vec2 pixels) const {
  // The leading :: is needed, as the member of the same name hides the free function.
  const ui_button* b = ::ButtonAt(engine_->scene(), engine_->screen(), pixels);
  // A dimmed button on top gives an empty view; the search does not go on to a usable one beneath
  // it.
  if (!b || !b->interactable) return {};
  return object_view(&b->object(), engine_);
}
