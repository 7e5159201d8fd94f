/*
 * Checks that one field list on a behaviour serves both to read values from JSON and to write them
 * back, and that class-wide fields return to their declared values at the right moments. The
 * instance tests hand parsed JSON and an error list to a json_field_reader, pass it to
 * VisitFields, then look at the fields, the errors and what FieldsToJson gives. The class-wide
 * fields are static, so what one engine's run leaves in them outlasts that engine until something
 * restores them.
 */
#include <gtest/gtest.h>

#include "platform/content/json_fields.hpp"
#include "test_behaviours.hpp"

namespace {
struct many_fields : behaviour {
  int hp = 1;
  float speed = 2;
  bool burning = false;
  std::string kind = "crate-wood";
  vec3 offset{1, 2, 3};
  ::color tint{};
  std::vector<std::string> lootNames;
  std::array<int, 5> times{};
  object_ref target;
  ZANTELO_CLASS_WIDE_FIELDS
  ZANTELO_RUN_FIELD(counter, int) = 7;
  ZANTELO_FIELDS(hp, speed, burning, kind, offset, tint, lootNames, times, target)
};

TEST(FieldsTest, OneListReadsJsonAndWritesItBack) {
  engine e{engine_options{}};
  auto& o = e.scene().Create("crate");
  auto& f = o.AddBehaviour<many_fields>();
  auto source = nlohmann::json::parse(R"({"hp": 4, "speed": 0.5, "burning": true, "kind": "crate-steel",
      "offset": [4, 5], "tint": [0.1, 0.2, 0.3], "lootNames": ["coin", "orphan"], "times": [1, 2, 3, 4, 5],
      "wrong": 1, "speed2": 3})");
  std::vector<std::string> errors;
  json_field_reader reader(source, e.resources(), errors);
  f.VisitFields(reader);
  EXPECT_TRUE(errors.empty());
  // Keys that match no field are not errors; the reader lists them apart. A name must match whole,
  // so speed2 is not taken for speed, and the list is sorted although wrong comes first in the
  // source.
  EXPECT_EQ(reader.Unused({}), (std::vector<std::string>{"speed2", "wrong"}));
  EXPECT_EQ(f.hp, 4);
  EXPECT_FLOAT_EQ(f.speed, 0.5f);
  EXPECT_TRUE(f.burning);
  EXPECT_EQ(f.kind, "crate-steel");
  EXPECT_EQ(f.offset, (vec3{4, 5, 3}));  // z kept when only x and y are given
  // Three numbers are enough for a colour, and alpha then comes out as 1.
  EXPECT_FLOAT_EQ(f.tint.a, 1);
  EXPECT_EQ(f.times[4], 5);

  auto out = FieldsToJson(f);
  EXPECT_EQ(out["hp"], 4);
  EXPECT_EQ(out["lootNames"][1], "orphan");
  // An empty reference is written as null, a set one as the name of its object.
  EXPECT_EQ(out["target"], nullptr);
  f.target = &o;
  EXPECT_EQ(FieldsToJson(f)["target"], "crate");
}

TEST(FieldsTest, WrongTypesAreReportedAndLeaveTheFieldAlone) {
  engine e{engine_options{}};
  auto& f = e.scene().Create("x").AddBehaviour<many_fields>();
  // Each key is wrong in its own way: a string for a number, one number where a vec3 needs at
  // least two, two entries for an array of five, a number in a list of strings. That makes one
  // error per field, four in all.
  auto source = nlohmann::json::parse(R"({"hp": "lots", "offset": [1], "times": [1, 2], "lootNames": [1]})");
  std::vector<std::string> errors;
  json_field_reader reader(source, e.resources(), errors);
  f.VisitFields(reader);
  EXPECT_EQ(errors.size(), 4u);
  EXPECT_EQ(f.hp, 1);
  EXPECT_EQ(f.offset, (vec3{1, 2, 3}));
  // The entries given were valid ints, yet with the wrong length none is copied; otherwise this
  // would read 1.
  EXPECT_EQ(f.times[0], 0);
}

// One class with fields of both lifetimes: those of one scene go back at every scene load, the
// run's only on a fresh run.
struct round_state : behaviour {
  ZANTELO_CLASS_WIDE_FIELDS
  ZANTELO_SCENE_FIELD(orphans, int) = 0;
  ZANTELO_RUN_FIELD(progress, int) = 3;
  ZANTELO_SCENE_FIELD(levelKind, std::string) = "type-a";
  ZANTELO_SCENE_FIELD(lanes, std::array<float, 3>){31.5f, 40.5f, 49.5f};
};

TEST(FieldsTest, SceneFieldsGoBackToTheirDeclaredValuesAtEverySceneLoadRunFieldsOnlyOnAFreshRun) {
  // Registered while the fields still hold their declared values. The second call below comes
  // after they changed and must not take 9 or "bonus" as the values to go back to.
  register_component<round_state>("round_state");
  round_state::orphans = 9;
  round_state::levelKind = "bonus";
  round_state::lanes[2] = 0;
  round_state::progress = 12;
  register_component<round_state>("round_state");  // registering again keeps the start values
  engine e{engine_options{}};
  e.LoadSceneNow("no-such-scene");
  EXPECT_EQ(round_state::orphans, 0);
  EXPECT_EQ(round_state::levelKind, "type-a");
  EXPECT_FLOAT_EQ(round_state::lanes[2], 49.5f);
  EXPECT_EQ(round_state::progress, 12);  // the run's state lives through scene loads
  // Notes the names as they are visited. Scene and run fields share one list, so progress stands
  // between orphans and levelKind.
  struct names : field_visitor {
    std::vector<std::string> seen;
    void Visit(const char* name, field_ref) override { seen.push_back(name); }
  } all;
  round_state::VisitClassFields(all);
  EXPECT_EQ(all.seen, (std::vector<std::string>{"orphans", "progress", "levelKind", "lanes"})) << "declaration order";
  // Unlike a scene load, this restores the run's fields too: progress goes from 12 back to 3.
  component_registry::instance().RestoreAllClassFields();
  EXPECT_EQ(round_state::progress, 3);
}
}  // namespace

namespace {
struct nested_fields : behaviour {
  std::vector<std::vector<std::string>> names;
  std::array<std::array<int, 3>, 2> rows{};
  std::vector<std::vector<vec2>> loops;
  ZANTELO_FIELDS(names, rows, loops)
};

TEST(FieldsTest, ListsOfListsReadAndDumpUnderTheirOwnNames) {
  engine e{engine_options{}};
  auto& f = e.scene().Create("x").AddBehaviour<nested_fields>();
  auto source = nlohmann::json::parse(R"({"names": [["Tutorial Level"], ["Factory", "Loading Dock"]],
      "rows": [[50, 0, 0], [0, 2, 1]], "loops": [[[1, 2], [3, 4.5]], []]})");
  std::vector<std::string> errors;
  json_field_reader reader(source, e.resources(), errors);
  f.VisitFields(reader);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(f.names[1][1], "Loading Dock");
  EXPECT_EQ(f.rows[1][1], 2);
  EXPECT_EQ(f.loops[0][1], (vec2{3, 4.5f}));
  EXPECT_EQ(FieldsToJson(f), source);  // one key per field, the same shape as the scene file's

  auto wrong = nlohmann::json::parse(R"({"names": [["a"], [1]], "rows": [[1, 2, 3], [1, 2]], "loops": [[[1]]]})");
  errors.clear();
  // The same object is read a second time, so what a refused field keeps is the value from the
  // first source, not the declared one.
  json_field_reader again(wrong, e.resources(), errors);
  f.VisitFields(again);
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(f.names[1][1], "Loading Dock");  // a bad value anywhere inside leaves the whole field alone
  // The first new row, [1, 2, 3], was valid by itself, but the short second row rejects both.
  EXPECT_EQ(f.rows[0][0], 50);
}
}  // namespace
