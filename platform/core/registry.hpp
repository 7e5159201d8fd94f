#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <array>
#include <cstring>
#include <new>
#include <type_traits>

#include "platform/core/behaviour.hpp"

// Component types by name, so scene files can name them: register_component<crate>("crate").
class component_registry {
 public:
  struct entry {
    std::string name;
    std::function<std::unique_ptr<component>()> make;
    std::function<void(field_visitor&)> visitClassFields;   // empty when the class has none
    std::vector<std::function<void()>> restoreClassFields;  // puts each back to its start value
    std::vector<std::function<void()>> restoreSceneFields;  // the same for those of one scene
    // Members of a fresh object that are neither listed fields nor named exceptions (empty when
    // the lists are complete): see UnlistedMembers.
    std::function<std::vector<std::string>()> unlistedMembers;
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
    if constexpr (requires(field_visitor & v) { T::VisitClassFields(v); }) {
      e.visitClassFields = [](field_visitor& v) { T::VisitClassFields(v); };
      // Registering again (each test boots the game anew) keeps the first copy: the values at
      // program start, not whatever the last run left behind.
      if (added) {
        e.restoreClassFields = SnapshotClassFields(e.visitClassFields);
        e.restoreSceneFields =
            SnapshotClassFields([](field_visitor& v) { T::VisitClassFields(v, field_lifetime::scene); });
      } else {
        e.restoreClassFields = std::move(stored->restoreClassFields);
        e.restoreSceneFields = std::move(stored->restoreSceneFields);
      }
    }
    e.unlistedMembers = [] { return UnlistedMembers<T>(); };
    *stored = std::move(e);
    byType_[std::type_index(typeid(T))] = &stored->name;
  }
  // The registered name of a component's dynamic type, or null.
  const std::string* NameOf(const component& c) const {
    auto it = byType_.find(std::type_index(typeid(c)));
    return it == byType_.end() ? nullptr : it->second;
  }

  std::unique_ptr<component> Make(const std::string& name) const;
  // Class-wide fields back to their start values: those declared for one scene (at each scene
  // load), or all of them (a fresh run, for tests).
  void RestoreSceneFields() const;
  void RestoreAllClassFields() const;
  void RestoreClassFields(const std::string& name) const;
  const entry* Get(const std::string& name) const;
  const std::map<std::string, entry>& entries() const { return entries_; }

 private:
  // Which bytes of a T made without a scene are covered by its listed fields and exceptions,
  // against the bytes its own members take: from the end of the engine's base class to the end
  // of T's data (found by deriving a one-byte probe from each). A member left out shows up as
  // bytes that the constructor wrote (they read alike when the object is built over two
  // different fills) or as a gap wider than alignment explains. This needs a compiler that keeps
  // the fill and leaves padding alone while constructing (GCC: -fno-lifetime-dse, set for our code).
  template <class T>
  static std::vector<std::string> UnlistedMembers();
  struct layout_span {
    std::string name;
    std::size_t offset, size, align;
  };
  static std::vector<std::string> CheckLayout(const std::string& cls, std::vector<layout_span> members,
                                              std::size_t begin, std::size_t end, const unsigned char* fillA,
                                              const unsigned char* fillB);
  static std::vector<std::function<void()>> SnapshotClassFields(const std::function<void(field_visitor&)>& visit);
  std::map<std::string, entry> entries_;
  std::unordered_map<std::type_index, const std::string*> byType_;
};

template <class T>
std::vector<std::string> component_registry::UnlistedMembers() {
  using base = std::conditional_t<std::is_base_of_v<behaviour, T>, behaviour, component>;
  struct probe : T {
    unsigned char probeEnd_;
  };
  struct base_probe : base {
    unsigned char probeEnd_;
  };
  // Built by default-initialisation over a known fill: bytes no constructor touches keep it.
  auto build = [](auto* tag, unsigned char fill, auto& buffer) {
    using P = std::remove_pointer_t<decltype(tag)>;
    std::memset(buffer.data(), fill, buffer.size());
    return ::new (static_cast<void*>(buffer.data())) P;
  };
  alignas(base_probe) std::array<unsigned char, sizeof(base_probe)> baseBuffer;
  base_probe* b = build(static_cast<base_probe*>(nullptr), 0, baseBuffer);
  const std::size_t begin = static_cast<std::size_t>(&b->probeEnd_ - baseBuffer.data());
  b->~base_probe();

  alignas(probe) std::array<unsigned char, sizeof(probe)> a0, a1;
  probe* p1 = build(static_cast<probe*>(nullptr), 0xA5, a1);
  std::array<unsigned char, sizeof(probe)> fill1 = a1;
  p1->~probe();
  probe* p = build(static_cast<probe*>(nullptr), 0x00, a0);
  std::array<unsigned char, sizeof(probe)> fill0 = a0;
  const auto* origin = reinterpret_cast<const unsigned char*>(static_cast<T*>(p));
  const std::size_t end = static_cast<std::size_t>(&p->probeEnd_ - origin);

  struct collect : field_visitor, member_visitor {
    const unsigned char* origin;
    std::vector<layout_span> spans;
    void Visit(const char* name, field_ref ref) override {
      spans.push_back({name, std::size_t(static_cast<unsigned char*>(ref.at) - origin), ref.ops->size, ref.ops->align});
    }
    void Visit(const char* name, const void* at, std::size_t size, std::size_t align) override {
      spans.push_back({name, std::size_t(static_cast<const unsigned char*>(at) - origin), size, align});
    }
  } c;
  c.origin = origin;
  p->VisitFields(static_cast<field_visitor&>(c));
  if constexpr (requires(const T& t, member_visitor& v) { t.VisitNotFields(v); })
    static_cast<const T*>(p)->VisitNotFields(static_cast<member_visitor&>(c));
  p->~probe();
  return CheckLayout(typeid(T).name(), std::move(c.spans), begin, end, fill0.data(), fill1.data());
}

template <class T>
void register_component(const std::string& name) {
  component_registry::instance().Add<T>(name);
}
