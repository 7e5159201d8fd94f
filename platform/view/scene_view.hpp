#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/field_value.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/draw/screen.hpp"

class engine;
class scene_object;

// One object of the running scene, seen and never touched: its name, tag, flags, pose, family and
// the field values the state dump shows. It holds a generation handle, so it reads empty once the
// object is removed; nothing it returns can reach a writable object or component.
class object_view {
 public:
  object_view() = default;

  explicit operator bool() const { return ref_.get() != nullptr; }
  bool operator==(const object_view& o) const { return ref_ == o.ref_; }

  std::string name() const;
  std::string tag() const;
  bool active() const;
  bool activeInTree() const;
  // Removal is pending (it goes at the end of the frame).
  bool removing() const;
  uint64_t creationIndex() const;

  vec3 position() const;  // world
  vec3 positionInParent() const;
  float rotation() const;  // world, degrees about z
  vec3 worldScale() const;

  object_view parent() const;
  std::vector<object_view> children() const;
  // The nearest descendant (depth first) with this name.
  object_view FindInTree(const std::string& name) const;

  // Whether a component of this registered type ("player", "box_shape", ...) is on the object,
  // and whether it is enabled.
  bool Has(const std::string& type) const;
  bool Enabled(const std::string& type) const;
  // The field as the state dump writes it (object references read as names); null when the
  // object, the component or the field is missing.
  field_value Field(const std::string& type, const std::string& field) const;

  // The world box around the object's enabled box and polygon shapes.
  std::optional<rect> ShapeBounds() const;
  // An interface widget's rectangle on screen (pixels, y up), when it is shown.
  std::optional<rect> ScreenRect() const;
  // How opaque its picture or text is drawn: the colour's alpha times its material's (panels
  // open and close through a shared material); 0 without one.
  float shownOpacity() const;

 private:
  friend class scene_view;
  object_view(const scene_object* o, const engine* e);
  const scene_object* get() const;

  object_ref ref_;
  const engine* engine_ = nullptr;
};

// What a player can see of the running game, for code that must act only through input (the
// autoplay): the scene's objects as object_views, the class-wide fields the dump shows, ray casts
// and the camera's mapping between the world and the screen.
class scene_view {
 public:
  explicit scene_view(engine& e) : engine_(&e) {}

  std::string sceneName() const;
  int64_t frame() const;
  // The last frame's step in seconds of real time (before the engine's time scale).
  double frameSeconds() const;
  screen_info screen() const;

  object_view Find(const std::string& name) const;
  object_view FirstTagged(const std::string& tag) const;
  // Active objects with the tag, in creation order.
  std::vector<object_view> AllTagged(const std::string& tag) const;
  // Every active object of the name, in creation order (a walk over the scene: for rare looks).
  std::vector<object_view> FindAllNamed(const std::string& name) const;

  // A class-wide field ("game_control", "orphans"); null when either is unknown.
  field_value ClassField(const std::string& type, const std::string& field) const;

  struct hit {
    object_view object;
    vec2 point{};
    vec2 normal{};
    float distance = 0;
  };
  // Every shape along the ray, nearest first, as the game's own probes see them.
  std::vector<hit> RayCastAll(vec2 origin, vec2 direction, float length) const;

  // Through the main camera: world point to screen pixels (y up) and back. Without a camera the
  // screen centre and the origin.
  vec2 WorldToScreen(vec2 world) const;
  vec2 ScreenToWorld(vec2 pixels) const;
  // The world rectangle in view, if there is a main camera.
  std::optional<rect> CameraView() const;

  // The topmost shown, interactable button under a screen point.
  object_view ButtonAt(vec2 pixels) const;

 private:
  engine* engine_;  // the physics queries bring their copy of the scene up to date, nothing more
};
