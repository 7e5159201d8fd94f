#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/fields.hpp"

class resources;
class component;

// Sets fields from a JSON object; each problem becomes one message (the caller adds the place).
// Object references are names, resolved by `resolveRef` (after the whole tree exists).
struct json_field_reader : field_visitor {
  json_field_reader(const nlohmann::json& source, resources& res, std::vector<std::string>& errors)
      : source_(source), res_(res), errors_(errors) {}
  void Visit(const char* name, field_ref ref) override;
  // Keys of the source that no field took (typos in content are worth a message).
  std::vector<std::string> Unused(const std::vector<std::string>& ignore) const;
  std::vector<std::pair<object_ref*, std::string>> refs;      // to resolve later
  std::vector<std::pair<std::vector<object_ref>*, std::vector<std::string>>> refLists;

 private:
  const nlohmann::json& source_;
  resources& res_;
  std::vector<std::string>& errors_;
  std::vector<std::string> used_;
};

// Writes every field as JSON (the state dump).
struct json_field_writer : field_visitor {
  nlohmann::json out = nlohmann::json::object();
  void Visit(const char* name, field_ref ref) override;
};

nlohmann::json FieldsToJson(component& c);

// A short description of a value for an error line.
std::string Describe(const nlohmann::json& j);
// A JSON number as a float, clamped to float's range (converting a larger double is undefined).
float ToFloat(const nlohmann::json& j);
