#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/content/scene_file.hpp"
#include "platform/core/log.hpp"
#include <nlohmann/json.hpp>
#include "tests/support/temp_folder.hpp"
#include "test_behaviours.hpp"

// Content that is well-formed JSON but holds values the engine cannot take as they stand.
namespace {
namespace fs = std::filesystem;

struct ContentHazardTest : ::testing::Test {
  void SetUp() override {
    register_component<journal_behaviour>("journal");
    // A line left by an earlier test would otherwise satisfy Logged().
    ClearLoggedLines();
    fs::create_directories(dir / "content/scenes");
    fs::create_directories(dir / "assets/sfx");
  }
  // Each test's engine is a local of the test body, so it is gone before its folder is removed.
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir = TestTempFolder("content-hazards");
  bool Logged(const std::string& fragment) {
    for (auto& l : LoggedLines())
      if (l.find(fragment) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ContentHazardTest, NumbersBeyondFloatRangeAreClampedNotInfinite) {
  std::ofstream(dir / "content/scenes/huge.json")
      << R"({"objects": [{"name": "far", "position": [1e300, -1e300, 0], "rotation": 1e39, "scale": 1e300}]})";
  engine e{engine_options{.contentDir = dir / "content"}};
  ASSERT_TRUE(e.LoadSceneNow("huge"));
  scene_object* far = e.scene().Find("far");
  ASSERT_NE(far, nullptr);
  const transform& t = far->transform();
  for (float v : {t.positionInParent().x, t.positionInParent().y, t.localRotation(), t.localScale().x})
    EXPECT_TRUE(std::isfinite(v)) << v;
}

// Writing such a value into the error line once recursed once per level and overflowed the stack.
TEST_F(ContentHazardTest, DeeplyNestedListsAreReportedWithoutWritingThemOut) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  std::ofstream(dir / "content/scenes/deep.json")
      << R"({"objects": [)" << deep << R"(, {"name": "o", "components": [{"type": "journal", "label": )" << deep
      << "}]}]}";
  engine e{engine_options{.contentDir = dir / "content"}};
  ASSERT_TRUE(e.LoadSceneNow("deep"));
  // The bad first entry is skipped and the object after it still loads.
  EXPECT_NE(e.scene().Find("o"), nullptr);
  EXPECT_TRUE(Logged("objects[0]: expected an object, got a list of 1"));
  EXPECT_TRUE(Logged("field 'label': expected a string, got a list of 1"));
}

TEST_F(ContentHazardTest, AComponentEnabledFlagOfTheWrongTypeIsReported) {
  std::ofstream(dir / "content/scenes/flag.json")
      << R"({"objects": [{"name": "o", "components": [{"type": "journal", "enabled": "no"}]}]})";
  engine e{engine_options{.contentDir = dir / "content"}};
  ASSERT_TRUE(e.LoadSceneNow("flag"));
  EXPECT_TRUE(Logged("flag.json: objects[0]/o/components[0]: 'enabled' must be true or false"));
}

// A WAV of 4-bit samples: a byte per sample at least, never an endless clip.
TEST_F(ContentHazardTest, SoundsWithSamplesNarrowerThanAByteHaveAFiniteLength) {
  std::ofstream out(dir / "assets/sfx/narrow.wav", std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<char*>(&v), 2); };
  out << "RIFF";
  // 36 is what follows this size field besides the samples: 4 for "WAVE", 24 for the format chunk,
  // 8 for the data header.
  u32(36 + 100);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(100);
  // Bytes a second: 100 samples of 4 bits are 50 bytes.
  u32(50);
  u16(1);
  u16(4);
  out << "data";
  u32(100);
  out << std::string(100, '\0');
  out.close();
  engine e{engine_options{.assetDir = dir / "assets"}};
  sound_ptr s = e.resources().Sound("sfx/narrow");
  ASSERT_TRUE(s);
  EXPECT_TRUE(std::isfinite(s->length));
  // 4 bits / 8 in whole numbers is 0 bytes a sample, and dividing by that would give no finite
  // length.
  EXPECT_GT(s->length, 0);
}
}  // namespace

namespace {
// A template that copies itself twice doubled at every level of the walk that notes a scene's
// pictures: start-up took gigabytes and aborted.
TEST_F(ContentHazardTest, ATemplateThatContainsItselfIsOneLineAndLeftOut) {
  fs::create_directories(dir / "content/prefabs");
  std::ofstream(dir / "content/prefabs/twice.json") << R"({"name": "twice", "components": [{"type": "journal"}],
             "children": [{"template": "prefabs/twice"}, {"template": "prefabs/twice"}]})";
  std::ofstream(dir / "content/prefabs/ping.json") << R"({"name": "ping", "children": [{"template": "prefabs/pong"}]})";
  std::ofstream(dir / "content/prefabs/pong.json") << R"({"name": "pong", "children": [{"template": "prefabs/ping"}]})";
  std::ofstream(dir / "content/scenes/loop.json")
      << R"({"objects": [{"template": "prefabs/twice"}, {"template": "prefabs/ping"}]})";
  engine e{engine_options{.contentDir = dir / "content"}};
  auto count = [](const std::string& fragment) {
    int n = 0;
    for (auto& l : LoggedLines()) n += l.find(fragment) != std::string::npos;
    return n;
  };
  int components = 0;
  VisitSceneComponents(e.resources(), dir / "content/scenes/loop.json",
                       [&](const nlohmann::json&, const std::string&) { ++components; });
  EXPECT_EQ(components, 1);  // the first copy only
  EXPECT_EQ(count("template 'prefabs/twice' contains itself"), 1);
  EXPECT_EQ(count("template 'prefabs/ping' contains itself"), 1);
  EXPECT_TRUE(ScenePictureFiles(e.resources(), dir / "content/scenes/loop.json").empty());

  ASSERT_TRUE(e.LoadSceneNow("loop"));
  int twice = 0;
  for (auto& o : e.scene().objects()) twice += o->name() == "twice";
  EXPECT_EQ(twice, 1);
  EXPECT_NE(e.scene().Find("pong"), nullptr);
  EXPECT_EQ(e.scene().objects().size(), 3u);  // twice, ping, pong: the copies within are absent
}
}  // namespace

namespace {
// A broken template repeated its errors for every copy: 242 identical lines in 3,000 frames.
TEST_F(ContentHazardTest, ContentErrorsAreSaidOncePerTemplateAndScene) {
  fs::create_directories(dir / "content/prefabs");
  std::ofstream(dir / "content/prefabs/broken.json")
      << R"({"name": "broken", "components": [{"type": "no-such-kind"}, {"type": "journal", "label": 5}]})";
  std::ofstream(dir / "content/scenes/many.json")
      << R"({"objects": [{"template": "prefabs/broken"}, {"template": "prefabs/broken"},
                         {"name": "own", "components": [{"type": "no-such-kind"}]}]})";
  engine e{engine_options{.contentDir = dir / "content"}};
  ASSERT_TRUE(e.LoadSceneNow("many"));
  const template_ptr broken = e.resources().Template("prefabs/broken");
  ASSERT_NE(broken, nullptr);
  for (int i = 0; i < 100; ++i) ASSERT_NE(CopyTemplate(broken), nullptr);
  ASSERT_TRUE(e.LoadSceneNow("many"));  // entered again
  const auto lines = LoggedLines();
  // The template's two faults, and the scene's own object: once each.
  ASSERT_EQ(lines.size(), 3u) << testing::PrintToString(lines);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](auto& l) { return l.find("broken.json") != std::string::npos; }),
            2);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](auto& l) { return l.find("many.json") != std::string::npos; }),
            1);
}

// A template asked for and never found said nothing (a level whose orphans never appear can
// never be won).
TEST_F(ContentHazardTest, AMissingTemplateIsSaidOnce) {
  engine e{engine_options{.contentDir = dir / "content"}};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(e.resources().Template("prefabs/orphan"), nullptr);
  ASSERT_EQ(LoggedLines().size(), 1u);
  EXPECT_NE(LoggedLines()[0].find("orphan.json: no such template"), std::string::npos) << LoggedLines()[0];
}
}  // namespace
