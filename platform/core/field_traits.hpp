#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/field_value.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object_ref.hpp"
#include "platform/resources/asset_types.hpp"

class scene_object;

// What reading a field needs from the engine: assets by path and objects by name. References
// are resolved in a second pass, once the whole tree of a scene or template exists; in the first
// pass `references()` is false and reference fields only check their value.
class field_context {
 public:
  virtual ~field_context() = default;
  virtual sprite_ptr Sprite(const std::string& path) = 0;
  virtual frame_list Frames(const std::string& folder) = 0;
  virtual texture_ptr Texture(const std::string& path) = 0;
  virtual sound_ptr Sound(const std::string& path) = 0;
  virtual material_ptr Material(const std::string& path) = 0;
  virtual template_ptr Template(const std::string& path) = 0;
  virtual bool references() const = 0;
  // The object of that name, or null (the context reports the missing name).
  virtual scene_object* Object(const std::string& name) = 0;
};

// The one place a field type is described. Each specialisation gives
//   Expected()          what a value must look like, for error lines;
//   Read(value, field)  false (field untouched) when the value does not fit;
//   Write(field)        the value the dump shows and a scene file could hold;
//   hasRefs             whether it names objects (read in the second pass).
// Lists (std::vector) and fixed lists (std::array) of any described type are described below, so
// lists of lists come for free. A type without a description fails to compile in a field list.
// Game code describes its own types the same way (next to the type).
template <class T>
struct field_traits;

namespace field_detail {
float ToFloat(double d);
int ToInt(const field_value& v);
// Reads 2..N numbers into `out` (keeping what is not given); false for anything else.
bool ReadFloats(const field_value& v, float* out, std::size_t minimum, std::size_t maximum);
const std::string& ObjectName(const scene_object& o);

template <class Ptr, Ptr (field_context::*load)(const std::string&)>
struct asset_traits {
  static std::string Expected() { return "a resource path"; }
  static bool Read(const field_value& v, Ptr& p, field_context& ctx) {
    if (v.isNull()) return p.reset(), true;
    if (!v.isString()) return false;
    p = (ctx.*load)(v.string());
    return true;
  }
  static field_value Write(const Ptr& p) { return p ? field_value(p->path) : field_value(); }
  static constexpr bool hasRefs = false;
};
}  // namespace field_detail

template <>
struct field_traits<bool> {
  static std::string Expected() { return "true or false"; }
  static bool Read(const field_value& v, bool& b, field_context&) {
    if (v.isBool()) return b = v.boolean(), true;
    if (v.isInteger()) return b = v.integer() != 0, true;
    return false;
  }
  static field_value Write(bool b) { return b; }
  static constexpr bool hasRefs = false;
};

template <>
struct field_traits<int> {
  static std::string Expected() { return "an integer"; }
  static bool Read(const field_value& v, int& i, field_context&) {
    if (!v.isNumber()) return false;
    i = field_detail::ToInt(v);
    return true;
  }
  static field_value Write(int i) { return i; }
  static constexpr bool hasRefs = false;
};

template <>
struct field_traits<float> {
  static std::string Expected() { return "a number"; }
  static bool Read(const field_value& v, float& f, field_context&) {
    if (!v.isNumber()) return false;
    f = field_detail::ToFloat(v.number());
    return true;
  }
  static field_value Write(float f) { return f; }
  static constexpr bool hasRefs = false;
};

template <>
struct field_traits<double> {
  static std::string Expected() { return "a number"; }
  static bool Read(const field_value& v, double& d, field_context&) {
    if (!v.isNumber()) return false;
    d = v.number();
    return true;
  }
  static field_value Write(double d) { return d; }
  static constexpr bool hasRefs = false;
};

template <>
struct field_traits<std::string> {
  static std::string Expected() { return "a string"; }
  static bool Read(const field_value& v, std::string& s, field_context&) {
    if (!v.isString()) return false;
    s = v.string();
    return true;
  }
  static field_value Write(const std::string& s) { return s; }
  static constexpr bool hasRefs = false;
};

template <>
struct field_traits<vec2> {
  static std::string Expected() { return "[x, y]"; }
  static bool Read(const field_value& v, vec2& p, field_context&) {
    float f[2] = {p.x, p.y};
    if (!field_detail::ReadFloats(v, f, 2, 2)) return false;
    p = {f[0], f[1]};
    return true;
  }
  static field_value Write(vec2 p) { return field_value::list{p.x, p.y}; }
  static constexpr bool hasRefs = false;
};

// [x, y] keeps z.
template <>
struct field_traits<vec3> {
  static std::string Expected() { return "[x, y, z]"; }
  static bool Read(const field_value& v, vec3& p, field_context&) {
    float f[3] = {p.x, p.y, p.z};
    if (!field_detail::ReadFloats(v, f, 2, 3)) return false;
    p = {f[0], f[1], f[2]};
    return true;
  }
  static field_value Write(vec3 p) { return field_value::list{p.x, p.y, p.z}; }
  static constexpr bool hasRefs = false;
};

// [r, g, b] is opaque.
template <>
struct field_traits<color> {
  static std::string Expected() { return "[r, g, b, a]"; }
  static bool Read(const field_value& v, color& c, field_context&) {
    float f[4] = {c.r, c.g, c.b, 1};
    if (!field_detail::ReadFloats(v, f, 3, 4)) return false;
    c = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static field_value Write(color c) { return field_value::list{c.r, c.g, c.b, c.a}; }
  static constexpr bool hasRefs = false;
};

template <>
struct field_traits<rect> {
  static std::string Expected() { return "[xMin, yMin, xMax, yMax]"; }
  static bool Read(const field_value& v, rect& r, field_context&) {
    float f[4] = {r.xMin, r.yMin, r.xMax, r.yMax};
    if (!field_detail::ReadFloats(v, f, 4, 4)) return false;
    r = {f[0], f[1], f[2], f[3]};
    return true;
  }
  static field_value Write(const rect& r) { return field_value::list{r.xMin, r.yMin, r.xMax, r.yMax}; }
  static constexpr bool hasRefs = false;
};

// An object by name (null for none).
template <>
struct field_traits<object_ref> {
  static std::string Expected() { return "an object name"; }
  static bool Read(const field_value& v, object_ref& r, field_context& ctx) {
    if (v.isNull()) return r = {}, true;
    if (!v.isString()) return false;
    if (ctx.references()) r = ctx.Object(v.string());
    return true;
  }
  static field_value Write(const object_ref& r) {
    return r ? field_value(field_detail::ObjectName(*r)) : field_value();
  }
  static constexpr bool hasRefs = true;
};

template <>
struct field_traits<sprite_ptr> : field_detail::asset_traits<sprite_ptr, &field_context::Sprite> {};
template <>
struct field_traits<texture_ptr> : field_detail::asset_traits<texture_ptr, &field_context::Texture> {};
template <>
struct field_traits<sound_ptr> : field_detail::asset_traits<sound_ptr, &field_context::Sound> {};
template <>
struct field_traits<material_ptr> : field_detail::asset_traits<material_ptr, &field_context::Material> {};
template <>
struct field_traits<template_ptr> : field_detail::asset_traits<template_ptr, &field_context::Template> {};

template <class T>
struct field_traits<std::vector<T>> {
  static std::string Expected() { return "a list of " + field_traits<T>::Expected(); }
  static bool Read(const field_value& v, std::vector<T>& out, field_context& ctx) {
    if (!v.isList()) return false;
    std::vector<T> read;
    read.reserve(v.items().size());
    for (const field_value& e : v.items()) {
      T item{};
      if (!field_traits<T>::Read(e, item, ctx)) return false;
      read.push_back(std::move(item));
    }
    out = std::move(read);
    return true;
  }
  static field_value Write(const std::vector<T>& in) {
    field_value::list out;
    out.reserve(in.size());
    for (const T& e : in) out.push_back(field_traits<T>::Write(e));
    return out;
  }
  static constexpr bool hasRefs = field_traits<T>::hasRefs;
};

// A frame list: a folder path (every sprite in it, in name order) or a list of sprite paths.
template <>
struct field_traits<frame_list> {
  static std::string Expected() { return "a frame folder path or a list of sprite paths"; }
  static bool Read(const field_value& v, frame_list& out, field_context& ctx) {
    if (v.isString()) return out = ctx.Frames(v.string()), true;
    if (!v.isList()) return false;
    frame_list read(v.items().size());
    for (std::size_t i = 0; i < read.size(); ++i)
      if (!field_traits<sprite_ptr>::Read(v.items()[i], read[i], ctx)) return false;
    out = std::move(read);
    return true;
  }
  static field_value Write(const frame_list& in) {
    field_value::list out;
    for (const sprite_ptr& s : in) out.push_back(field_traits<sprite_ptr>::Write(s));
    return out;
  }
  static constexpr bool hasRefs = false;
};

template <class T, std::size_t N>
struct field_traits<std::array<T, N>> {
  static std::string Expected() { return "a list of " + std::to_string(N) + " of " + field_traits<T>::Expected(); }
  static bool Read(const field_value& v, std::array<T, N>& out, field_context& ctx) {
    if (!v.isList() || v.items().size() != N) return false;
    std::array<T, N> read = out;
    for (std::size_t i = 0; i < N; ++i)
      if (!field_traits<T>::Read(v.items()[i], read[i], ctx)) return false;
    out = std::move(read);
    return true;
  }
  static field_value Write(const std::array<T, N>& in) {
    field_value::list out;
    for (const T& e : in) out.push_back(field_traits<T>::Write(e));
    return out;
  }
  static constexpr bool hasRefs = field_traits<T>::hasRefs;
};
