#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/component.hpp"

// Component types by name, so scene files can name them: register_component<crate>("crate").
class component_registry {
 public:
  struct entry {
    std::string name;
    std::function<std::unique_ptr<component>()> make;
    std::function<void(field_visitor&)> visitClassFields;  // empty when the class has none
    std::vector<std::function<void()>> restoreClassFields;  // puts each back to its start value
    bool classFieldsPerScene = false;
  };

  static component_registry& instance();

  template <class T>
  void Add(const std::string& name) {
    entry e;
    e.name = name;
    auto [it, added] = entries_.emplace(name, entry{});
    auto* stored = &it->second;
    e.make = [stored] {
      auto c = std::make_unique<T>();
      c->typeName_ = &stored->name;
      return std::unique_ptr<component>(std::move(c));
    };
    if constexpr (requires(field_visitor& v) { T::VisitClassFields(v); }) {
      e.visitClassFields = [](field_visitor& v) { T::VisitClassFields(v); };
      // Registering again (each test boots the game anew) keeps the first copy: the values at
      // program start, not whatever the last run left behind.
      e.restoreClassFields = added ? SnapshotClassFields(e.visitClassFields) : std::move(stored->restoreClassFields);
    }
    if constexpr (requires { T::kClassFieldsPerScene; }) e.classFieldsPerScene = T::kClassFieldsPerScene;
    *stored = std::move(e);
    byType_[std::type_index(typeid(T))] = &stored->name;
  }
  // The registered name of a component's dynamic type, or null.
  const std::string* NameOf(const component& c) const {
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? nullptr : it->second;
  }

  std::unique_ptr<component> Make(const std::string& name) const;
  // Class-wide fields back to their start values: those of every class that keeps one scene's
  // state (at each scene load), or of every class (a fresh run, for tests).
  void RestoreSceneFields() const;
  void RestoreAllClassFields() const;
  const entry* Get(const std::string& name) const;
  const std::map<std::string, entry>& entries() const { return entries_; }

 private:
  static std::vector<std::function<void()>> SnapshotClassFields(const std::function<void(field_visitor&)>& visit);
  std::map<std::string, entry> entries_;
  std::unordered_map<std::type_index, const std::string*> byType_;
};

template <class T>
void register_component(const std::string& name) {
  component_registry::instance().Add<T>(name);
}
