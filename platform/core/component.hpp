#pragma once
#include <cstdint>
#include <string>

#include "platform/core/block_pool.hpp"
#include "platform/core/fields.hpp"

class scene_object;
class transform;

// Anything attached to a scene object: drawing, shapes, bodies, voices, interface pieces and the
// game's behaviours. Every component lists its settable fields with ZANTELO_FIELDS.
class component {
 public:
  ZANTELO_POOLED
  virtual ~component() = default;
  component() = default;
  component(const component&) = delete;
  component& operator=(const component&) = delete;

  scene_object& object() const { return *owner_; }
  ::transform& transform() const;
  const std::string& typeName() const { return *typeName_; }
  // Unique for the run: tells a component apart from a later one at the same address.
  uint64_t serial() const { return serial_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, and its object active together with all its ancestors.
  bool enabledInTree() const;

  virtual void VisitFields(field_visitor&) {}

  // Engine hooks for the components that belong to a system (physics, drawing, sound).
  virtual void OnAttached() {}  // the component now has its object
  virtual void OnDetached() {}  // about to be destroyed with its object
  virtual void OnEnabledChanged() {}
  virtual void OnFieldsLoaded() {}  // a scene or template has just set its fields

 private:
  friend class scene_object;
  friend class component_registry;
  scene_object* owner_ = nullptr;
  bool enabled_ = true;
  uint64_t serial_ = NextSerial();
  static uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
  }
  const std::string* typeName_ = &kUnnamed;
  static inline const std::string kUnnamed = "component";
};
