#include "platform/core/registry.hpp"

component_registry& component_registry::instance() {
  static component_registry r;
  return r;
}

std::unique_ptr<component> component_registry::Make(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : it->second.make();
}

const component_registry::entry* component_registry::Get(const std::string& name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}
