#pragma once
#include <cstdint>

class scene_object;

// A generation-counted handle to a scene object. It reads null once the object is removed, so a
// behaviour that keeps another object never holds a dangling pointer.
class object_ref {
 public:
  object_ref() = default;
  object_ref(scene_object* o);  // NOLINT: implicit on purpose, refs are taken everywhere
  object_ref(scene_object& o) : object_ref(&o) {}

  scene_object* get() const;
  scene_object* operator->() const { return get(); }
  scene_object& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const object_ref& o) const { return get() == o.get(); }
  bool operator==(const scene_object* o) const { return get() == o; }

 private:
  uint32_t slot_ = 0;  // slot 0 is the null handle
  uint32_t generation_ = 0;
};
