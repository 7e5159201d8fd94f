#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/resources/asset_types.hpp"

// One declarative list of fields per class serves both directions: scene files set fields through
// it, and the state dump reads them. Classes write ZANTELO_FIELDS(a, b, c) instead of JSON code.
using field_ref = std::variant<bool*, int*, float*, double*, std::string*, vec2*, vec3*, color*,
                               object_ref*, std::vector<int>*, std::vector<float>*,
                               std::vector<std::string>*, std::vector<object_ref>*,
                               std::span<int>, std::span<float>, std::span<std::string>, sprite_ptr*,
                               std::vector<sprite_ptr>*, std::vector<frame_list>*, texture_ptr*,
                               std::vector<texture_ptr>*, sound_ptr*, std::vector<sound_ptr>*,
                               material_ptr*, template_ptr*, std::vector<color>*>;

class field_visitor {
 public:
  virtual ~field_visitor() = default;
  virtual void Visit(const char* name, field_ref ref) = 0;

  template <class T>
  void operator()(const char* name, T& value) { Visit(name, field_ref{&value}); }
  template <class T, std::size_t N>
  void operator()(const char* name, std::array<T, N>& value) { Visit(name, field_ref{std::span<T>(value)}); }
  template <class T, std::size_t N>
  void operator()(const char* name, T (&value)[N]) { Visit(name, field_ref{std::span<T>(value, N)}); }
};

// The for-each macro below expands a field list of up to 256 names.
#define ZP_PARENS ()
#define ZP_EXPAND(...) ZP_EXPAND4(ZP_EXPAND4(ZP_EXPAND4(ZP_EXPAND4(__VA_ARGS__))))
#define ZP_EXPAND4(...) ZP_EXPAND3(ZP_EXPAND3(ZP_EXPAND3(ZP_EXPAND3(__VA_ARGS__))))
#define ZP_EXPAND3(...) ZP_EXPAND2(ZP_EXPAND2(ZP_EXPAND2(ZP_EXPAND2(__VA_ARGS__))))
#define ZP_EXPAND2(...) ZP_EXPAND1(ZP_EXPAND1(ZP_EXPAND1(ZP_EXPAND1(__VA_ARGS__))))
#define ZP_EXPAND1(...) __VA_ARGS__
#define ZP_FOR_EACH(macro, ...) __VA_OPT__(ZP_EXPAND(ZP_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ZP_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(ZP_FOR_EACH_AGAIN ZP_PARENS(macro, __VA_ARGS__))
#define ZP_FOR_EACH_AGAIN() ZP_FOR_EACH_HELPER
#define ZP_VISIT_FIELD(f) visit_(#f, f);

// Per-object fields a scene may set and the dump shows.
#define ZANTELO_FIELDS(...) \
  void VisitFields(field_visitor& visit_) override { ZP_FOR_EACH(ZP_VISIT_FIELD, __VA_ARGS__) }
// Class-wide (inline static) fields, shown once per class in the dump. Their start values are the
// ones they are declared with: the registry takes a copy when the class is registered (before
// any scene runs) and can put them back.
// Run-wide state (the persistent object's) keeps its values through scene loads:
#define ZANTELO_CLASS_FIELDS(...) \
  static void VisitClassFields(field_visitor& visit_) { ZP_FOR_EACH(ZP_VISIT_FIELD, __VA_ARGS__) }
// The shared state of one scene (the level controller's round flags, the lane controllers'
// lanes) goes back to its start values whenever a scene is loaded:
#define ZANTELO_SCENE_FIELDS(...)                     \
  static constexpr bool kClassFieldsPerScene = true; \
  ZANTELO_CLASS_FIELDS(__VA_ARGS__)
