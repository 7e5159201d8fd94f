/*
 * Turns JSON into field values and back, and applies a JSON object to a component's fields through
 * the visitor the component calls. Visit serves two passes over the same source: the first reads
 * the fields that have a key, notes the keys used and collects type errors; the second, once
 * resolve is set, reads only fields that hold object names. Unused belongs after the first pass,
 * as it compares the source's keys with those noted.
 */
#include "platform/content/json_fields.hpp"

#include <algorithm>
#include <climits>

#include "platform/core/component.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/resources/resources.hpp"

using nlohmann::json;

// get<double> throws on a value that is not a number, so callers test is_number first.
float ToFloat(const json& j) { return field_detail::ToFloat(j.get<double>()); }

namespace {
// Deeper than any field type (a list of lists of points is three).
constexpr int kMaxDepth = 16;

field_value FromJson(const json& j, int depth) {
  if (j.is_boolean()) return j.get<bool>();
  // Unsigned must be tested first, since is_number_integer is true for it as well. Values above
  // INT64_MAX are held at that limit; converted directly they would turn negative.
  if (j.is_number_unsigned()) return static_cast<int64_t>(std::min<uint64_t>(j.get<uint64_t>(), INT64_MAX));
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  // The outermost list has depth 0, so sixteen nested lists are read and a seventeenth becomes
  // null.
  if (j.is_array() && depth < kMaxDepth) {
    field_value::list items;
    items.reserve(j.size());
    for (const json& e : j) items.push_back(FromJson(e, depth + 1));
    return items;
  }
  return nullptr;  // objects, and lists too deep to be any field's
}
}  // namespace

field_value FromJson(const json& j) { return FromJson(j, 0); }

json ToJson(const field_value& v) {
  struct to_json {
    json operator()(std::nullptr_t) const { return nullptr; }
    json operator()(bool b) const { return b; }
    json operator()(int64_t i) const { return i; }
    json operator()(double d) const { return d; }
    json operator()(const std::string& s) const { return s; }
    json operator()(const field_value::list& l) const {
      json out = json::array();
      for (const field_value& e : l) out.push_back(ToJson(e));
      return out;
    }
  };
  return std::visit(to_json{}, v.v);
}

std::string Describe(const json& j) {
  // Lists and objects are not written out: dump() recurses, and content may nest deep enough to
  // overflow the stack.
  if (j.is_array()) return j.empty() ? "[]" : "a list of " + std::to_string(j.size());
  if (j.is_object()) return j.empty() ? "{}" : "an object with " + std::to_string(j.size()) + " keys";
  // The replace handler writes a substitute for invalid UTF-8, where dump would otherwise throw.
  // 37 bytes and three dots keep a cut text at 40.
  std::string s = j.dump(-1, ' ', false, json::error_handler_t::replace);
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

void json_field_reader::Visit(const char* name, field_ref ref) {
  auto it = source_.find(name);
  // An absent key leaves the field as it was, which is what lets a template override name only
  // some fields.
  if (it == source_.end()) return;
  if (references()) {
    // Only fields naming objects; their values were checked in the first pass.
    if (ref.hasRefs()) ref.Read(FromJson(*it), *this);
    return;
  }
  // Noted before reading, so a key with a wrong value is reported once as a type error and not
  // again as unknown.
  used_.push_back(name);
  sawReferences_ = sawReferences_ || ref.hasRefs();
  if (!ref.Read(FromJson(*it), *this))
    errors_.push_back(std::string("field '") + name + "': expected " + ref.Expected() + ", got " + Describe(*it));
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

sprite_ptr json_field_reader::Sprite(const std::string& path) { return res_.Sprite(path); }
frame_list json_field_reader::Frames(const std::string& folder) { return res_.Frames(folder); }
texture_ptr json_field_reader::Texture(const std::string& path) { return res_.Texture(path); }
sound_ptr json_field_reader::Sound(const std::string& path) { return res_.Sound(path); }
material_ptr json_field_reader::Material(const std::string& path) { return res_.Material(path); }
template_ptr json_field_reader::Template(const std::string& path) { return res_.Template(path); }

scene_object* json_field_reader::Object(const std::string& name) {
  scene_object* o = resolve ? resolve(name) : nullptr;
  if (!o) lateErrors.push_back("no object named '" + name + "' for a reference");
  return o;
}

json FieldsToJson(component& c) {
  json_field_writer w;
  c.VisitFields(w);
  return w.out;
}
