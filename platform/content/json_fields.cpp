#include "platform/content/json_fields.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/core/component.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/resources/resources.hpp"

using nlohmann::json;

namespace {
template <class... F>
struct overloaded : F... {
  using F::operator()...;
};
template <class... F>
overloaded(F...) -> overloaded<F...>;

}  // namespace

float ToFloat(const json& j) {
  const double d = j.get<double>();
  if (std::isnan(d)) return 0.0f;
  return static_cast<float>(std::clamp(d, -double(FLT_MAX), double(FLT_MAX)));
}

namespace {
bool ReadFloats(const json& j, float* out, size_t n, size_t minimum) {
  if (j.is_number() && minimum <= 1) {
    out[0] = ToFloat(j);
    return true;
  }
  if (!j.is_array() || j.size() < minimum || j.size() > n) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return false;
    out[i] = ToFloat(j[i]);
  }
  return true;
}

// Numbers outside int's range (or not finite) are clamped rather than converted with undefined
// results.
int ToInt(const json& j) {
  if (j.is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(j.get<uint64_t>(), INT_MAX));
  if (j.is_number_integer()) return static_cast<int>(std::clamp<int64_t>(j.get<int64_t>(), INT_MIN, INT_MAX));
  double d = j.get<double>();
  if (!std::isfinite(d)) return 0;
  return static_cast<int>(std::clamp(d, double(INT_MIN), double(INT_MAX)));
}

}  // namespace

std::string Describe(const json& j) {
  // Lists and objects are not written out: dump() recurses, and content may nest deep enough to
  // overflow the stack.
  if (j.is_array()) return j.empty() ? "[]" : "a list of " + std::to_string(j.size());
  if (j.is_object()) return j.empty() ? "{}" : "an object with " + std::to_string(j.size()) + " keys";
  std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

void json_field_reader::Visit(const char* name, field_ref ref) {
  auto it = source_.find(name);
  if (it == source_.end()) return;
  used_.push_back(name);
  const json& v = *it;
  auto bad = [&](const char* expected) {
    errors_.push_back(std::string("field '") + name + "': expected " + expected + ", got " + Describe(v));
  };
  std::visit(overloaded{
                 [&](bool* p) { v.is_boolean() ? void(*p = v.get<bool>()) : v.is_number_integer() ? void(*p = ToInt(v) != 0) : bad("true or false"); },
                 [&](int* p) { v.is_number() ? void(*p = ToInt(v)) : bad("an integer"); },
                 [&](float* p) { v.is_number() ? void(*p = ToFloat(v)) : bad("a number"); },
                 [&](double* p) { v.is_number() ? void(*p = v.get<double>()) : bad("a number"); },
                 [&](std::string* p) { v.is_string() ? void(*p = v.get<std::string>()) : bad("a string"); },
                 [&](vec2* p) { float f[2] = {p->x, p->y}; ReadFloats(v, f, 2, 2) ? void(*p = {f[0], f[1]}) : bad("[x, y]"); },
                 [&](vec3* p) {
                   float f[3] = {p->x, p->y, p->z};
                   ReadFloats(v, f, 3, 2) ? void(*p = {f[0], f[1], f[2]}) : bad("[x, y, z]");
                 },
                 [&](color* p) {
                   float f[4] = {p->r, p->g, p->b, 1};
                   ReadFloats(v, f, 4, 3) ? void(*p = {f[0], f[1], f[2], f[3]}) : bad("[r, g, b, a]");
                 },
                 [&](object_ref* p) {
                   if (v.is_null()) *p = {};
                   else if (v.is_string()) refs.emplace_back(p, v.get<std::string>());
                   else bad("an object name");
                 },
                 [&](std::vector<int>* p) {
                   if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) return bad("a list of integers");
                   p->clear();
                   for (auto& e : v) p->push_back(ToInt(e));
                 },
                 [&](std::vector<float>* p) {
                   if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) return bad("a list of numbers");
                   p->clear();
                   for (auto& e : v) p->push_back(ToFloat(e));
                 },
                 [&](std::vector<std::string>* p) {
                   if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); })) return bad("a list of strings");
                   p->clear();
                   for (auto& e : v) p->push_back(e.get<std::string>());
                 },
                 [&](std::vector<object_ref>* p) {
                   if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); })) return bad("a list of object names");
                   std::vector<std::string> names;
                   for (auto& e : v) names.push_back(e.get<std::string>());
                   refLists.emplace_back(p, std::move(names));
                 },
                 [&](std::span<int> p) {
                   if (!v.is_array() || v.size() != p.size()) return bad("a list of integers of the right length");
                   for (size_t i = 0; i < p.size(); ++i) {
                     if (!v[i].is_number()) return bad("a list of integers");
                     p[i] = ToInt(v[i]);
                   }
                 },
                 [&](std::span<float> p) {
                   if (!v.is_array() || v.size() != p.size()) return bad("a list of numbers of the right length");
                   for (size_t i = 0; i < p.size(); ++i) {
                     if (!v[i].is_number()) return bad("a list of numbers");
                     p[i] = ToFloat(v[i]);
                   }
                 },
                 [&](std::span<std::string> p) {
                   if (!v.is_array() || v.size() != p.size()) return bad("a list of strings of the right length");
                   for (size_t i = 0; i < p.size(); ++i) {
                     if (!v[i].is_string()) return bad("a list of strings");
                     p[i] = v[i].get<std::string>();
                   }
                 },
                 [&](sprite_ptr* p) { v.is_null() ? void(p->reset()) : v.is_string() ? void(*p = res_.Sprite(v.get<std::string>())) : bad("a sprite path"); },
                 [&](std::vector<sprite_ptr>* p) {
                   if (v.is_string()) *p = res_.Frames(v.get<std::string>());
                   else bad("a frame folder path");
                 },
                 [&](std::vector<frame_list>* p) {
                   if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); })) return bad("a list of frame folder paths");
                   p->clear();
                   for (auto& e : v) p->push_back(res_.Frames(e.get<std::string>()));
                 },
                 [&](texture_ptr* p) { v.is_string() ? void(*p = res_.Texture(v.get<std::string>())) : bad("a texture path"); },
                 [&](std::vector<texture_ptr>* p) {
                   if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); })) return bad("a list of texture paths");
                   p->clear();
                   for (auto& e : v) p->push_back(res_.Texture(e.get<std::string>()));
                 },
                 [&](std::vector<sound_ptr>* p) {
                   if (!v.is_array() || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_string(); })) return bad("a list of sound paths");
                   p->clear();
                   for (auto& e : v) p->push_back(res_.Sound(e.get<std::string>()));
                 },
                 [&](std::vector<color>* p) {
                   if (!v.is_array()) return bad("a list of colours");
                   std::vector<color> out;
                   for (auto& e : v) {
                     float f[4] = {1, 1, 1, 1};
                     if (!ReadFloats(e, f, 4, 3)) return bad("a list of colours");
                     out.push_back({f[0], f[1], f[2], f[3]});
                   }
                   *p = std::move(out);
                 },
                 [&](sound_ptr* p) { v.is_null() ? void(p->reset()) : v.is_string() ? void(*p = res_.Sound(v.get<std::string>())) : bad("a sound path"); },
                 [&](material_ptr* p) { v.is_string() ? void(*p = res_.Material(v.get<std::string>())) : bad("a material path"); },
                 [&](template_ptr* p) { v.is_string() ? void(*p = res_.Template(v.get<std::string>())) : bad("a template path"); },
             },
             ref);
}

std::vector<std::string> json_field_reader::Unused(const std::vector<std::string>& ignore) const {
  std::vector<std::string> out;
  if (!source_.is_object()) return out;
  for (auto& [k, _] : source_.items())
    if (std::find(used_.begin(), used_.end(), k) == used_.end() &&
        std::find(ignore.begin(), ignore.end(), k) == ignore.end())
      out.push_back(k);
  return out;
}

namespace {
json RefName(const object_ref& r) { return r ? json(r->name()) : json(nullptr); }
template <class T>
json PathList(const std::vector<std::shared_ptr<T>>& list) {
  json out = json::array();
  for (auto& a : list) out.push_back(a ? json(a->path) : json(nullptr));
  return out;
}
}  // namespace

void json_field_writer::Visit(const char* name, field_ref ref) {
  json& o = out[name];
  std::visit(overloaded{
                 [&](bool* p) { o = *p; },
                 [&](int* p) { o = *p; },
                 [&](float* p) { o = *p; },
                 [&](double* p) { o = *p; },
                 [&](std::string* p) { o = *p; },
                 [&](vec2* p) { o = {p->x, p->y}; },
                 [&](vec3* p) { o = {p->x, p->y, p->z}; },
                 [&](color* p) { o = {p->r, p->g, p->b, p->a}; },
                 [&](object_ref* p) { o = RefName(*p); },
                 [&](std::vector<int>* p) { o = *p; },
                 [&](std::vector<float>* p) { o = *p; },
                 [&](std::vector<std::string>* p) { o = *p; },
                 [&](std::vector<object_ref>* p) {
                   o = json::array();
                   for (auto& r : *p) o.push_back(RefName(r));
                 },
                 [&](std::span<int> p) { o = std::vector<int>(p.begin(), p.end()); },
                 [&](std::span<float> p) { o = std::vector<float>(p.begin(), p.end()); },
                 [&](std::span<std::string> p) { o = std::vector<std::string>(p.begin(), p.end()); },
                 [&](sprite_ptr* p) { o = *p ? json((*p)->path) : json(nullptr); },
                 [&](std::vector<sprite_ptr>* p) { o = p->size(); },
                 [&](std::vector<frame_list>* p) {
                   o = json::array();
                   for (auto& f : *p) o.push_back(f.size());
                 },
                 [&](texture_ptr* p) { o = *p ? json((*p)->path) : json(nullptr); },
                 [&](std::vector<texture_ptr>* p) { o = PathList(*p); },
                 [&](std::vector<sound_ptr>* p) { o = PathList(*p); },
                 [&](std::vector<color>* p) {
                   o = json::array();
                   for (auto& c : *p) o.push_back({c.r, c.g, c.b, c.a});
                 },
                 [&](sound_ptr* p) { o = *p ? json((*p)->path) : json(nullptr); },
                 [&](material_ptr* p) { o = *p ? json((*p)->path) : json(nullptr); },
                 [&](template_ptr* p) { o = *p ? json((*p)->path) : json(nullptr); },
             },
             ref);
}

nlohmann::json FieldsToJson(component& c) {
  json_field_writer w;
  c.VisitFields(w);
  return w.out;
}
