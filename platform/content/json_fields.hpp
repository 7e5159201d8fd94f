#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/fields.hpp"

class resources;
class component;

// JSON and field values, both ways. Lists nested deeper than a field type could ever be are cut
// off (read as null) rather than followed: content may nest deep enough to overflow the stack.
field_value FromJson(const nlohmann::json& j);
nlohmann::json ToJson(const field_value& v);

// Sets fields from a JSON object; each problem becomes one message (the caller adds the place).
// Object references are names: a first pass (`resolve` empty) checks them, a second pass once
// the whole tree exists (`resolve` set) looks them up and sets only the fields that hold them.
struct json_field_reader : field_visitor, field_context {
  json_field_reader(const nlohmann::json& source, resources& res, std::vector<std::string>& errors)
      : source_(source), res_(res), errors_(errors) {}
  void Visit(const char* name, field_ref ref) override;
  // Keys of the source that no field took (typos in content are worth a message).
  std::vector<std::string> Unused(const std::vector<std::string>& ignore) const;
  // Whether a visited field names objects (the second pass is needed).
  bool sawReferences() const { return sawReferences_; }
  // The second pass: names are looked up with this (null for a missing name, which is reported).
  std::function<scene_object*(const std::string&)> resolve;
  std::vector<std::string> lateErrors;  // the second pass's (the first pass's list is gone by then)

  sprite_ptr Sprite(const std::string& path) override;
  frame_list Frames(const std::string& folder) override;
  texture_ptr Texture(const std::string& path) override;
  sound_ptr Sound(const std::string& path) override;
  material_ptr Material(const std::string& path) override;
  template_ptr Template(const std::string& path) override;
  bool references() const override { return bool(resolve); }
  scene_object* Object(const std::string& name) override;

 private:
  const nlohmann::json& source_;
  resources& res_;
  std::vector<std::string>& errors_;
  std::vector<std::string> used_;
  bool sawReferences_ = false;
};

// Writes every field as JSON (the state dump).
struct json_field_writer : field_visitor {
  nlohmann::json out = nlohmann::json::object();
  void Visit(const char* name, field_ref ref) override { out[name] = ToJson(ref.Write()); }
};

nlohmann::json FieldsToJson(component& c);

// A short description of a value for an error line.
std::string Describe(const nlohmann::json& j);
// A JSON number as a float, clamped to float's range (converting a larger double is undefined).
float ToFloat(const nlohmann::json& j);
