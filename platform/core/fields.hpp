#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/field_traits.hpp"

// One declarative list of fields per class serves every direction: scene files set fields through
// it, the state dump reads them, and the registry snapshots class-wide ones to reset them. Classes
// write ZANTELO_FIELDS(a, b, c); what a field of type T can be is field_traits<T> alone.

// The operations of one field type, shared by every field of that type.
struct field_ops {
  std::string (*expected)();
  bool (*read)(const field_value&, void* field, field_context&);
  field_value (*write)(const void* field);
  std::function<void()> (*snapshot)(void* field);  // the returned call puts today's value back
  bool hasRefs;
  std::size_t size, align;  // of the member (the field-list completeness check)
};

template <class T>
const field_ops& FieldOps() {
  using traits = field_traits<T>;
  static const field_ops ops{
      &traits::Expected,
      [](const field_value& v, void* p, field_context& ctx) {
        // Read into a copy, so a wrong value leaves the field as it was.
        T value = *static_cast<T*>(p);
        if (!traits::Read(v, value, ctx)) return false;
        *static_cast<T*>(p) = std::move(value);
        return true;
      },
      [](const void* p) { return traits::Write(*static_cast<const T*>(p)); },
      [](void* p) -> std::function<void()> {
        return [p, saved = *static_cast<T*>(p)] { *static_cast<T*>(p) = saved; };
      },
      traits::hasRefs,
      sizeof(T),
      alignof(T),
  };
  return ops;
}

// A field of some object or class: where it lives and how to treat it.
struct field_ref {
  void* at = nullptr;
  const field_ops* ops = nullptr;

  std::string Expected() const { return ops->expected(); }
  bool Read(const field_value& v, field_context& ctx) const { return ops->read(v, at, ctx); }
  field_value Write() const { return ops->write(at); }
  std::function<void()> Snapshot() const { return ops->snapshot(at); }
  bool hasRefs() const { return ops->hasRefs; }
};

class field_visitor {
 public:
  virtual ~field_visitor() = default;
  virtual void Visit(const char* name, field_ref ref) = 0;

  template <class T>
  void operator()(const char* name, T& value) {
    Visit(name, field_ref{&value, &FieldOps<T>()});
  }
};

// Members a class keeps out of its field list on purpose (caches, handles into an engine
// system, state rebuilt at start): named so the completeness check knows every member is seen.
class member_visitor {
 public:
  virtual ~member_visitor() = default;
  virtual void Visit(const char* name, const void* at, std::size_t size, std::size_t align) = 0;

  template <class T>
  void operator()(const char* name, const T& value) {
    Visit(name, &value, sizeof(T), alignof(T));
  }
};

// The for-each macro below expands a field list of up to 256 names.
#define ZP_PARENS ()
#define ZP_EXPAND(...) ZP_EXPAND4(ZP_EXPAND4(ZP_EXPAND4(ZP_EXPAND4(__VA_ARGS__))))
#define ZP_EXPAND4(...) ZP_EXPAND3(ZP_EXPAND3(ZP_EXPAND3(ZP_EXPAND3(__VA_ARGS__))))
#define ZP_EXPAND3(...) ZP_EXPAND2(ZP_EXPAND2(ZP_EXPAND2(ZP_EXPAND2(__VA_ARGS__))))
#define ZP_EXPAND2(...) ZP_EXPAND1(ZP_EXPAND1(ZP_EXPAND1(ZP_EXPAND1(__VA_ARGS__))))
#define ZP_EXPAND1(...) __VA_ARGS__
#define ZP_FOR_EACH(macro, ...) __VA_OPT__(ZP_EXPAND(ZP_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ZP_FOR_EACH_HELPER(macro, a1, ...) macro(a1) __VA_OPT__(ZP_FOR_EACH_AGAIN ZP_PARENS(macro, __VA_ARGS__))
#define ZP_FOR_EACH_AGAIN() ZP_FOR_EACH_HELPER
#define ZP_VISIT_FIELD(f) visit_(#f, f);

// Per-object fields a scene may set and the dump shows.
#define ZANTELO_FIELDS(...) \
  void VisitFields(field_visitor& visit_) override { ZP_FOR_EACH(ZP_VISIT_FIELD, __VA_ARGS__) }
// Per-object members that are not fields (see member_visitor). Every other member must be in
// ZANTELO_FIELDS: a test checks each registered class.
#define ZANTELO_NOT_FIELDS(...) \
  void VisitNotFields(member_visitor& visit_) const { ZP_FOR_EACH(ZP_VISIT_FIELD, __VA_ARGS__) }
// Class-wide (inline static) fields, each declared once, with its lifetime and its start value:
//   ZANTELO_CLASS_WIDE_FIELDS              (once, before the first of them)
//   ZANTELO_RUN_FIELD(randomThugsA, int) = 0;           kept through scene loads (the run's)
//   ZANTELO_SCENE_FIELD(lane0, float) = 31.5f;          back to its start value at every scene load
// The dump shows them once per class. Their start values are the ones they are declared with: the
// registry takes a copy when the class is registered (before any scene runs) and can put them back.
enum class field_lifetime { run, scene };

class class_field_list {
 public:
  struct entry {
    const char* name;
    field_ref (*ref)();
    field_lifetime lifetime;
  };
  void Add(const entry& e) { entries_.push_back(e); }
  // In declaration order.
  void Visit(field_visitor& visit) const {
    for (const entry& e : entries_) visit.Visit(e.name, e.ref());
  }
  void Visit(field_visitor& visit, field_lifetime only) const {
    for (const entry& e : entries_)
      if (e.lifetime == only) visit.Visit(e.name, e.ref());
  }

 private:
  std::vector<entry> entries_;
};

// Adds one field to its class's list as the program starts.
struct class_field_mark {
  class_field_mark(class_field_list& list, const char* name, field_lifetime lifetime, field_ref (*ref)()) {
    list.Add({name, ref, lifetime});
  }
};

template <class T>
field_ref FieldRefOf(T& value) {
  return field_ref{&value, &FieldOps<T>()};
}

#define ZANTELO_CLASS_WIDE_FIELDS                                                        \
  inline static ::class_field_list zp_classFields_;                                      \
  static void VisitClassFields(field_visitor& visit_) { zp_classFields_.Visit(visit_); } \
  static void VisitClassFields(field_visitor& visit_, field_lifetime only_) { zp_classFields_.Visit(visit_, only_); }
// For a class whose base declares class-wide fields too: the base's come first, then its own.
#define ZANTELO_CLASS_WIDE_FIELDS_AFTER(base)                                 \
  inline static ::class_field_list zp_classFields_;                           \
  static void VisitClassFields(field_visitor& visit_) {                       \
    base::VisitClassFields(visit_);                                           \
    zp_classFields_.Visit(visit_);                                            \
  }                                                                           \
  static void VisitClassFields(field_visitor& visit_, field_lifetime only_) { \
    base::VisitClassFields(visit_, only_);                                    \
    zp_classFields_.Visit(visit_, only_);                                     \
  }
// The reference is taken in a member function, whose body sees the whole class, so the mark can
// stand before the field it names and the declaration can end with the field's start value.
#define ZP_CLASS_WIDE_FIELD(lifetime, name, ...)                                                            \
  static ::field_ref zp_ref_##name() { return ::FieldRefOf(name); }                                         \
  inline static const ::class_field_mark zp_mark_##name{zp_classFields_, #name, ::field_lifetime::lifetime, \
                                                        &zp_ref_##name};                                    \
  inline static __VA_ARGS__ name
#define ZANTELO_RUN_FIELD(name, ...) ZP_CLASS_WIDE_FIELD(run, name, __VA_ARGS__)
#define ZANTELO_SCENE_FIELD(name, ...) ZP_CLASS_WIDE_FIELD(scene, name, __VA_ARGS__)
