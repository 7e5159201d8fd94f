#pragma once
#include "platform/core/object_ref.hpp"
#include "platform/core/scene_object.hpp"

// A handle to a component of another object: the object's handle plus the component. It reads
// null once the object is removed or the component is no longer on it, so a behaviour can keep a
// voice, an image or another behaviour across frames without a dangling pointer.
template <class T>
class component_ref {
 public:
  component_ref() = default;
  component_ref(T* c)  // NOLINT: implicit on purpose, like object_ref
      : object_(c ? &c->object() : nullptr), component_(c), serial_(c ? c->serial() : 0) {}
  component_ref(T& c) : component_ref(&c) {}

  T* get() const {
    scene_object* o = object_.get();
    if (!o || !component_) return nullptr;
    for (const auto& c : o->components())
      if (c.get() == component_ && c->serial() == serial_) return component_;
    return nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const T* c) const { return get() == c; }
  scene_object* object() const { return get() ? object_.get() : nullptr; }

 private:
  object_ref object_;
  T* component_ = nullptr;  // only compared and returned once the object says it still has it
  uint64_t serial_ = 0;
};

// A component as a field: the name of its object, whose first component of type T it is.
template <class T>
struct field_traits<component_ref<T>> {
  static std::string Expected() { return "an object name"; }
  static bool Read(const field_value& v, component_ref<T>& r, field_context& ctx) {
    if (v.isNull()) return r = {}, true;
    if (!v.isString()) return false;
    if (ctx.references()) {
      scene_object* o = ctx.Object(v.string());
      r = o ? o->FindBehaviour<T>() : nullptr;
    }
    return true;
  }
  static field_value Write(const component_ref<T>& r) {
    scene_object* o = r.object();
    return o ? field_value(o->name()) : field_value();
  }
  static constexpr bool hasRefs = true;
};
