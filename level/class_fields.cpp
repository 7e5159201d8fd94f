/*
 * The accessors share one path: FindClassField looks the class up in the component registry and
 * runs a field_finder over its class-wide fields, which yields a typed pointer to the live
 * variable. Readers copy the value or return the fallback; writers store through the pointer, or
 * do nothing when it is null.
 */
#include "level/class_fields.hpp"

#include <cstring>

#include "platform/api.hpp"

namespace {
template <class T>
class field_finder : public field_visitor {
 public:
  explicit field_finder(const char* name) : name_(name) {}
  T* found = nullptr;
  void Visit(const char* name, field_ref ref) override {
    if (found || std::strcmp(name, name_) != 0) return;
    // The address of the operations table stands for the type, so a field with the right name but
    // another type stays unfound: ClassFloat on an int field returns the fallback.
    if (ref.ops == &FieldOps<T>()) found = static_cast<T*>(ref.at);
  }

 private:
  const char* name_;
};

template <class T>
T* FindClassField(const std::string& className, const std::string& field) {
  const component_registry::entry* e = component_registry::instance().Get(className);
  if (!e || !e->visitClassFields) return nullptr;
  field_finder<T> finder(field.c_str());
  e->visitClassFields(finder);
  return finder.found;
}
}  // namespace

float ClassFloat(const std::string& c, const std::string& f, float fallback) {
  const float* p = FindClassField<float>(c, f);
  return p ? *p : fallback;
}

int ClassInt(const std::string& c, const std::string& f, int fallback) {
  const int* p = FindClassField<int>(c, f);
  return p ? *p : fallback;
}

bool ClassBool(const std::string& c, const std::string& f, bool fallback) {
  const bool* p = FindClassField<bool>(c, f);
  return p ? *p : fallback;
}

void SetClassFloat(const std::string& c, const std::string& f, float value) {
  if (float* p = FindClassField<float>(c, f)) *p = value;
}

void SetClassBool(const std::string& c, const std::string& f, bool value) {
  if (bool* p = FindClassField<bool>(c, f)) *p = value;
}
