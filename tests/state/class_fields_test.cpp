// Field lists of every registered class: complete, and a reset of class-wide fields puts every one
// of them back.
#include <gtest/gtest.h>

#include "app/game_setup.hpp"
#include "platform/api.hpp"
#include "platform/sound/voice.hpp"

namespace {

// Each line that unlistedMembers returns becomes a failure of its own, so one run shows the gaps
// of all classes together. The size check comes first because an empty registry would let the loop
// pass without checking anything.
TEST(class_fields, EveryRegisteredClassListsEachMemberOrNamesItAsAnException) {
  RegisterGame();
  ASSERT_GT(component_registry::instance().entries().size(), 10u);
  for (const auto& [name, e] : component_registry::instance().entries())
    for (const std::string& line : e.unlistedMembers()) ADD_FAILURE() << name << ": " << line;
}

// Classes that forget a member, in the places where padding could hide one.
struct forgets_a_flag_before_an_int : behaviour {
  bool a = false;
  // On common platforms an int is aligned to four bytes, so this flag takes a byte that would
  // otherwise be padding between a and b. The size of the gap alone cannot give it away.
  bool forgotten = false;
  int b = 0;
  ZANTELO_FIELDS(a, b)
};
struct forgets_its_last_member : behaviour {
  int a = 0;
  // No listed field follows this one, so a check of the gaps between listed fields would miss it.
  // The space up to the end of the class has to be looked at too.
  float forgotten = 0;
  ZANTELO_FIELDS(a)
};
struct forgets_a_text : component {
  float a = 0;
  std::string forgotten;
  float b = 0;
  ZANTELO_FIELDS(a, b)
};
struct names_its_exception : behaviour {
  bool a = false;
  // Left out of the field list on purpose and named below instead, so the check must not report
  // it.
  int cache = 0;
  std::vector<int> b;
  ZANTELO_FIELDS(a, b)
  ZANTELO_NOT_FIELDS(cache)
};
// The opposite case: a double usually needs eight-byte alignment, which leaves unused bytes after
// a and again after c. Reporting those as a member would be a false alarm.
struct has_only_padding : behaviour {
  bool a = false;
  double b = 0;
  bool c = false;
  ZANTELO_FIELDS(a, b, c)
};

TEST(class_fields, TheCompletenessCheckFindsAForgottenMember) {
  register_component<forgets_a_flag_before_an_int>("forgets_a_flag_before_an_int");
  register_component<forgets_its_last_member>("forgets_its_last_member");
  register_component<forgets_a_text>("forgets_a_text");
  register_component<names_its_exception>("names_its_exception");
  register_component<has_only_padding>("has_only_padding");
  const auto& r = component_registry::instance();
  EXPECT_EQ(r.Get("forgets_a_flag_before_an_int")->unlistedMembers().size(), 1u);
  EXPECT_EQ(r.Get("forgets_its_last_member")->unlistedMembers().size(), 1u);
  EXPECT_EQ(r.Get("forgets_a_text")->unlistedMembers().size(), 1u);
  EXPECT_TRUE(r.Get("names_its_exception")->unlistedMembers().empty());
  EXPECT_TRUE(r.Get("has_only_padding")->unlistedMembers().empty());
}

// Makes up an asset for any path and finds one object (with a voice) for any name, so every field
// can be given a value other than its start value.
class anything_context : public field_context {
 public:
  // The context keeps only a reference, so the probe must outlive it. In the test below the probe
  // belongs to the engine's scene, which is declared earlier and so destroyed later.
  explicit anything_context(scene_object& probe) : probe_(probe) {}
  sprite_ptr Sprite(const std::string& path) override { return std::make_shared<sprite>(sprite{.path = path}); }
  frame_list Frames(const std::string& folder) override { return {Sprite(folder)}; }
  texture_ptr Texture(const std::string& path) override { return std::make_shared<texture>(texture{.path = path}); }
  sound_ptr Sound(const std::string& path) override { return std::make_shared<sound_clip>(sound_clip{.path = path}); }
  material_ptr Material(const std::string& path) override {
    auto m = std::make_shared<material>();
    m->path = path;
    return m;
  }
  template_ptr Template(const std::string& path) override {
    return std::make_shared<template_asset>(template_asset{path, nullptr});
  }
  bool references() const override { return true; }
  scene_object* Object(const std::string&) override { return &probe_; }

 private:
  scene_object& probe_;
};

// Values that differ from `v` and might fit the same field.
std::vector<field_value> Variants(const field_value& v) {
  using list = field_value::list;
  // A null start value does not tell which kind of asset or object the field holds. A name suits
  // them all, since the context answers any name.
  if (v.isNull()) return {"probe"};
  if (v.isBool()) return {!v.boolean()};
  // Both neighbours are offered because a field may accept only one of them: a start value of 0
  // gives 1 and -1.
  if (v.isInteger()) return {v.integer() + 1, v.integer() - 1};
  if (v.isNumber()) return {v.number() + 1.5};
  if (v.isString()) return {v.string() + "~"};
  const list& items = v.items();
  // An empty list shows nothing about its element type, so one candidate of each known shape is
  // offered and the field's own Read picks out what fits.
  if (items.empty())
    return {list{0},
            list{"probe"},
            list{true},
            list{list{}},
            list{list{0, 0}},
            list{list{0, 0, 0, 0}},
            list{list{list{}, list{}, list{}, list{0, 0, 0, 0}}}};
  std::vector<field_value> out;
  // Only the first element is varied, through the same function, and then a longer list is added.
  // For example {2, 3} gives {3, 3}, {1, 3} and {2, 3, 2}.
  for (const field_value& first : Variants(items[0])) {
    list changed = items;
    changed[0] = first;
    out.push_back(changed);
  }
  list longer = items;
  longer.push_back(items[0]);
  out.push_back(longer);
  return out;
}

TEST(class_fields, AResetPutsBackEveryClassWideFieldOfEveryClass) {
  RegisterGame();
  engine e{engine_options{}};
  scene_object& probe = e.scene().Create("probe");
  probe.AddBehaviour<voice>();
  anything_context ctx(probe);

  struct field {
    std::string name;
    field_ref ref;
    field_value start;
  };
  struct collect : field_visitor {
    std::string cls;
    std::vector<field> fields;
    // The value is written out during the visit and kept as the start value, so all fields must be
    // collected before the first one is changed.
    void Visit(const char* name, field_ref ref) override { fields.push_back({cls + "::" + name, ref, ref.Write()}); }
  } c;
  for (const auto& [name, entry] : component_registry::instance().entries()) {
    if (!entry.visitClassFields) continue;
    c.cls = name;
    entry.visitClassFields(c);
  }
  ASSERT_GT(c.fields.size(), 100u);  // game_fix alone has well over a hundred

  for (field& f : c.fields) {
    bool changed = false;
    // Being accepted is not enough: the value written back must also differ from the start.
    // Otherwise a field that ignored the new value would pass the reset check without having been
    // changed.
    for (const field_value& v : Variants(f.start))
      if (f.ref.Read(v, ctx) && f.ref.Write() != f.start) {
        changed = true;
        break;
      }
    EXPECT_TRUE(changed) << f.name << ": no other value fits it (teach Variants its type)";
  }
  // One call has to undo every change made above, so a field that its class forgets to restore
  // still holds its variant here.
  component_registry::instance().RestoreAllClassFields();
  for (const field& f : c.fields) EXPECT_TRUE(f.ref.Write() == f.start) << f.name << " was not reset";
}

}  // namespace
