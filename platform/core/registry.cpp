#include "platform/core/registry.hpp"

#include <algorithm>
#include <type_traits>
#include <variant>

namespace {
// Copies every field it visits and keeps a closure that writes the copy back.
class snapshot_visitor : public field_visitor {
 public:
  std::vector<std::function<void()>> restores;
  void Visit(const char*, field_ref ref) override {
    std::visit(
        [this](auto r) {
          using R = decltype(r);
          if constexpr (std::is_pointer_v<R>) {
            restores.push_back([r, saved = *r] { *r = saved; });
          } else {
            std::vector<std::remove_cv_t<typename R::element_type>> saved(r.begin(), r.end());
            restores.push_back([r, saved] { std::copy(saved.begin(), saved.end(), r.begin()); });
          }
        },
        ref);
  }
};
}  // namespace

std::vector<std::function<void()>> component_registry::SnapshotClassFields(
    const std::function<void(field_visitor&)>& visit) {
  snapshot_visitor v;
  visit(v);
  return std::move(v.restores);
}

void component_registry::RestoreSceneFields() const {
  for (const auto& [name, e] : entries_)
    if (e.classFieldsPerScene)
      for (const auto& restore : e.restoreClassFields) restore();
}

void component_registry::RestoreAllClassFields() const {
  for (const auto& [name, e] : entries_)
    for (const auto& restore : e.restoreClassFields) restore();
}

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
