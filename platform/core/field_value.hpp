#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// A field's value as scene files and the dump see it, without the JSON library: null, a truth
// value, a whole number, a number, a text, or a list of values. Field types convert to and from
// it (core/field_traits.hpp); only the content loader turns it into JSON and back.
struct field_value {
  using list = std::vector<field_value>;
  std::variant<std::nullptr_t, bool, int64_t, double, std::string, list> v;

  field_value() : v(nullptr) {}
  field_value(std::nullptr_t) : v(nullptr) {}
  field_value(bool b) : v(b) {}
  field_value(int i) : v(int64_t(i)) {}
  field_value(int64_t i) : v(i) {}
  field_value(float f) : v(double(f)) {}
  field_value(double d) : v(d) {}
  field_value(std::string s) : v(std::move(s)) {}
  field_value(const char* s) : v(std::string(s)) {}
  field_value(list l) : v(std::move(l)) {}

  bool isNull() const { return std::holds_alternative<std::nullptr_t>(v); }
  bool isBool() const { return std::holds_alternative<bool>(v); }
  bool isInteger() const { return std::holds_alternative<int64_t>(v); }
  bool isNumber() const { return isInteger() || std::holds_alternative<double>(v); }
  bool isString() const { return std::holds_alternative<std::string>(v); }
  bool isList() const { return std::holds_alternative<list>(v); }

  bool boolean() const { return std::get<bool>(v); }
  int64_t integer() const { return std::get<int64_t>(v); }
  double number() const { return isInteger() ? double(std::get<int64_t>(v)) : std::get<double>(v); }
  const std::string& string() const { return std::get<std::string>(v); }
  const list& items() const { return std::get<list>(v); }
  list& items() { return std::get<list>(v); }

  bool operator==(const field_value&) const = default;
};
