/*
 * Loads scenes, templates and resources through a real engine and looks at the objects built and
 * the lines logged. One group of tests reads the fixture folders, while others write small JSON
 * files to a temporary folder and point a separate engine at it. The common rule they check is
 * that a faulty piece is reported and left out while the rest still loads; only a scene file that
 * cannot be read or parsed makes the load return false.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/content/scene_file.hpp"
#include "platform/register_platform.hpp"
#include "tests/support/temp_folder.hpp"
#include "test_behaviours.hpp"

namespace {
// A component whose one field refers to another object, so a scene file can name its target and
// the test can see what the name resolved to.
struct pointer : behaviour {
  object_ref target;
  ZANTELO_FIELDS(target)
};

struct SceneFileTest : ::testing::Test {
  // Component types must be registered before a load, because scene files name them by these
  // strings. The log is shared beyond one engine, so it is emptied to keep lines from an earlier
  // test from satisfying Logged.
  void SetUp() override {
    register_component<journal_behaviour>("journal");
    register_component<pointer>("pointer");
    ClearLoggedLines();
  }
  engine e{engine_options{.assetDir = CORE_FIXTURES "/assets", .contentDir = CORE_FIXTURES "/content"}};
  scene& w = e.scene();
  // Matches any part of a line, so a test can check the place and the reason without fixing the
  // whole wording.
  bool Logged(const std::string& fragment) {
    for (auto& l : LoggedLines())
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
};

TEST_F(SceneFileTest, MalformedPiecesAreReportedWithTheirPlaceAndTheRestLoads) {
  // The load still succeeds although the file has faulty entries; each fault shows only in the
  // log, with the index path that leads to it.
  ASSERT_TRUE(e.LoadSceneNow("first"));
  EXPECT_TRUE(Logged("first.json: objects[2]/broken-component/components[0]: unknown component type 'no_such_thing'"));
  EXPECT_TRUE(Logged("objects[2]/broken-component/components[1]: field 'label': expected a string"));
  EXPECT_TRUE(Logged("objects[3]: expected an object"));
  EXPECT_TRUE(Logged("objects[4]/bad-position: 'position' must be"));
  EXPECT_TRUE(Logged("unknown field 'nonsense' for journal"));
  EXPECT_TRUE(Logged("objects[6]: missing template 'prefabs/missing'"));
  // A refused position or component costs the object that one piece, not its existence.
  EXPECT_NE(w.Find("bad-position"), nullptr);
  EXPECT_NE(w.Find("broken-component"), nullptr);

  auto* cam = w.FirstTagged("MainCamera");
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->transform().position(), (vec3{1, 2, -10}));
  EXPECT_FLOAT_EQ(cam->transform().rotation(), 15);
  EXPECT_EQ(cam->transform().localScale(), (vec3{2, 2, 2}));
}

TEST_F(SceneFileTest, TemplateInstancesTakeOverridesAndReferencesResolveByName) {
  ASSERT_TRUE(e.LoadSceneNow("first"));
  auto* box = w.Find("box-a");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->tag(), "crate");
  EXPECT_EQ(box->transform().position(), (vec3{5, 0, 0}));
  // Exactly one journal component: the override changes the template's component instead of adding
  // a second beside it.
  EXPECT_EQ(box->FindBehaviours<journal_behaviour>().size(), 1u);
  EXPECT_EQ(box->FindBehaviour<journal_behaviour>()->label, "overridden");
  auto* lid = box->transform().Find("lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_EQ(lid->object().tag(), "lid");               // overridden in place
  // This is a world position: with the box at (5, 0, 0), the lid sits one unit above it.
  EXPECT_EQ(lid->position(), (vec3{5, 1, 0}));         // keeps the template's position
  EXPECT_NE(box->transform().Find("extra"), nullptr);  // added
  EXPECT_EQ(w.Find("pointer")->FindBehaviour<pointer>()->target.get(), box);

  // Copies of the same template are independent.
  auto tmpl = e.resources().Template("prefabs/box");
  ASSERT_TRUE(tmpl);
  auto* copy = InstantiateTemplate(w, e.resources(), *tmpl);
  ASSERT_NE(copy, nullptr);
  // A fresh copy has the name and label "box", not "box-a" and "overridden", so the overrides of
  // the instance in the scene did not leak into the shared template.
  EXPECT_EQ(copy->name(), "box");
  EXPECT_EQ(copy->FindBehaviour<journal_behaviour>()->label, "box");
}

TEST_F(SceneFileTest, PersistentObjectsSurviveLoadsAndLoadsWaitForTheFrameEnd) {
  ASSERT_TRUE(e.LoadSceneNow("first"));
  auto* keeper = w.Find("keeper");
  ASSERT_NE(keeper, nullptr);
  // Unlike LoadSceneNow, this only asks for the load; the old objects stay usable until the Step
  // below completes the frame.
  e.LoadScene("second");
  EXPECT_NE(w.Find("box-a"), nullptr);  // not before the frame ends
  e.Step(1.0 / 60);
  EXPECT_EQ(e.sceneName(), "second");
  EXPECT_EQ(w.Find("box-a"), nullptr);
  // Compares addresses: the object itself must survive, not an equal one built again. Pointers to
  // it held across a load therefore stay valid.
  EXPECT_EQ(w.Find("keeper"), keeper);
  EXPECT_NE(w.Find("keeper-child"), nullptr);
  EXPECT_NE(w.Find("second-only"), nullptr);
}

TEST_F(SceneFileTest, UnreadableScenesFailWithOneLine) {
  EXPECT_FALSE(e.LoadSceneNow("truncated"));
  EXPECT_TRUE(Logged("truncated.json: not valid JSON"));
  EXPECT_FALSE(e.LoadSceneNow("absent"));
  EXPECT_TRUE(Logged("absent.json: cannot read the file"));
}

TEST_F(SceneFileTest, MissingResourcesAreEmptyAndRecorded) {
  EXPECT_EQ(e.resources().Sprite("objects/nothing"), nullptr);
  EXPECT_EQ(e.resources().Sound("sfx/nothing"), nullptr);
  EXPECT_TRUE(e.resources().Frames("nothing").empty());
  EXPECT_EQ(e.resources().Sprite("../../etc/passwd"), nullptr);
  // Four failed lookups: two sprites, one sound and one frame list. The name that climbs out of
  // the folder with ".." is counted like the rest. The key checked below joins the kind of
  // resource to its name.
  EXPECT_EQ(e.resources().missing().size(), 4u);
  EXPECT_TRUE(e.resources().missing().count("sprite:objects/nothing"));
}
}  // namespace

namespace {
// The outer copy is built and the nested one is dropped, so one object remains and the
// instantiation ends instead of recursing.
TEST_F(SceneFileTest, ATemplateThatContainsItselfIsCutOffOnce) {
  auto tmpl = e.resources().Template("prefabs/self");
  ASSERT_TRUE(tmpl);
  scene_object* copy = InstantiateTemplate(w, e.resources(), *tmpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(w.count(), 1u);
  EXPECT_TRUE(Logged("template 'prefabs/self' contains itself"));
}

// Wrong types anywhere in an object are reported, never thrown.
TEST_F(SceneFileTest, EveryKeyWithAWrongTypeIsReportedNotFatal) {
  namespace fs = std::filesystem;
  fs::path dir = TestTempFolder("scene-fuzz");
  fs::create_directories(dir / "scenes");
  // Needs its own engine because the content folder is fixed through the options, and the
  // fixture's engine reads the shared fixtures.
  engine local(engine_options{.contentDir = dir});
  const char* keys[] = {"name",     "tag",   "active",     "persistent", "position",
                        "rotation", "scale", "components", "children",   "template"};
  // Covers each JSON kind, along with numbers that do not fit: -1e300 is beyond a float and
  // 18446744073709551615 is the largest unsigned 64-bit integer. Some pairs are valid, such as
  // true for "active"; the load must succeed for these too.
  const char* values[] = {"null",       "true", "-1e300", "18446744073709551615", "\"x\"",   "[]", "[1]",
                          "[\"a\", 2]", "{}",   "[{}]",   "[{\"type\": 5}]",      "[[1, 2]]"};
  const char* fields[] = {"null", "1e300", "-1e300", "18446744073709551615", "\"x\"", "[1, 2]", "{}", "[null]"};
  for (const char* k : keys)
    for (const char* v : values) {
      // The stream is a temporary, so it is flushed and closed at the end of this statement,
      // before the load reads the file. For the key "name" the object holds that key twice.
      std::ofstream(dir / "scenes/fuzz.json") << "{\"objects\": [{\"name\": \"a\", \"" << k << "\": " << v << "}]}";
      EXPECT_TRUE(local.LoadSceneNow("fuzz")) << k << " = " << v;
    }
  for (const char* f : {"label", "updates"})
    for (const char* v : fields) {
      // Same idea one level down: the type is a known one and only the value of its field varies,
      // giving 2 × 8 loads.
      std::ofstream(dir / "scenes/fuzz.json")
          << "{\"objects\": [{\"components\": [{\"type\": \"journal\", \"" << f << "\": " << v << "}]}]}";
      EXPECT_TRUE(local.LoadSceneNow("fuzz")) << f << " = " << v;
    }
  fs::remove_all(dir);
}
}  // namespace

namespace {
// Creates the parent folders first, since opening a stream does not. The file has 24 bytes and no
// picture data, which is enough here because the test asks which files are listed and draws
// nothing.
void WritePngHeader(const std::filesystem::path& file) {
  std::filesystem::create_directories(file.parent_path());
  const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    8,    0, 0, 0, 8};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
}

// What the next scene will draw is known before it is built, so its pictures can be decoded
// while the current scene runs.
TEST(ScenePictures, AreFoundInObjectsChildrenTemplatesAndMaterialsWithoutBuildingAnything) {
  RegisterPlatformComponents();
  const auto dir = TestTempFolder("scene-pictures");
  std::filesystem::remove_all(dir);
  // "pics/unused" exists on disk but nothing refers to it, so a search that simply listed the
  // folder would fail the comparison.
  for (const char* p : {"pics/a", "pics/b", "pics/c", "pics/unused"})
    WritePngHeader(dir / "assets" / (std::string(p) + ".png"));
  std::filesystem::create_directories(dir / "content/scenes");
  std::filesystem::create_directories(dir / "content/prefabs");
  std::filesystem::create_directories(dir / "content/materials");
  std::ofstream(dir / "content/materials/m.json") << R"({"color": [1, 1, 1, 1], "texture": "pics/c"})";
  std::ofstream(dir / "content/prefabs/t.json")
      << R"({"name": "t", "children": [{"name": "i", "components": [{"type": "ui_image", "sprite": "pics/b"}]}]})";
  // Each picture is reached by a different route: a directly on a sprite, b through a template's
  // child, c through a mesh's material file. The camera and the unknown type add nothing and must
  // not stop the search.
  std::ofstream(dir / "content/scenes/s.json") << R"({"objects": [
      {"name": "a", "components": [{"type": "sprite_view", "sprite": "pics/a"}, {"type": "camera"}]},
      {"template": "prefabs/t"},
      {"name": "m", "components": [{"type": "mesh_view", "material": "materials/m"}, {"type": "unknown"}]}]})";
  engine e{engine_options{.assetDir = dir / "assets", .contentDir = dir / "content"}};
  auto files = ScenePictureFiles(e.resources(), dir / "content/scenes/s.json");
  for (auto& f : files) f = std::filesystem::path(f).filename().string();
  EXPECT_EQ(files, (std::vector<std::string>{"a.png", "b.png", "c.png"}));
  // Shows that the search read the files only and created no objects in the scene.
  EXPECT_TRUE(e.scene().objects().empty());
  std::filesystem::remove_all(dir);
}
}  // namespace
