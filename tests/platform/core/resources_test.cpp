/*
 * Loads pictures, sounds and materials through an engine's resources from a small tree of files,
 * and checks their sizes, their sharing, the fallbacks and the record of what failed. The fixture
 * writes the tree anew for each test and removes it afterwards; a test that needs more files adds
 * them before it builds its engine on the same root. An atlas table can send a sprite to part of a
 * larger page, and the last test follows which picture files are still held outside the cache.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/engine.hpp"
#include "tests/support/temp_folder.hpp"
#include "tests/support/wav_file.hpp"

namespace {
namespace fs = std::filesystem;

// The smallest file the loader reads as a PNG: the signature and an IHDR with the size.
void WritePngHeader(const fs::path& file, uint32_t w, uint32_t h) {
  fs::create_directories(file.parent_path());
  unsigned char b[33] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (int i = 0; i < 4; ++i) {
    // Width starts at byte 16 and height at byte 20, most significant byte first, so 192 is stored
    // as 0, 0, 0, 192. Bytes not set here or above stay zero.
    b[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
    b[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
  }
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<char*>(b), sizeof b);
}

struct ResourcesTest : ::testing::Test {
  fs::path root = TestTempFolder("resources");
  void SetUp() override {
    // Files left by a run that ended before TearDown would change the frame counts and the
    // fallbacks.
    fs::remove_all(root);
    WritePngHeader(root / "assets/objects/crate.png", 192, 96);
    std::ofstream(root / "assets/objects/crate.sprite.json") << R"({"size": [3, 1.5], "pivot": [0.5, 0]})";
    WritePngHeader(root / "assets/objects/plain.png", 128, 64);
    // Written in descending order, so the ascending order expected from Frames does not simply
    // repeat the order of creation.
    for (const char* n : {"10", "02", "01"})
      WritePngHeader(root / "assets/effects/smoke" / (std::string(n) + ".png"), 8, 8);
    WriteToneWav(root / "assets/sfx/coin.wav", 0.5, 22050, 1);
    WriteToneWav(root / "assets/soundtrack/loop.wav", 2.0, 44100, 2);
    fs::create_directories(root / "content/materials");
    std::ofstream(root / "content/materials/storeUI.json") << R"({"color": [1, 1, 1, 0]})";
  }
  void TearDown() override { fs::remove_all(root); }
};

TEST_F(ResourcesTest, SpritesFramesSoundsAndMaterialsLoadByPath) {
  engine e(engine_options{.assetDir = root / "assets", .contentDir = root / "content"});
  resources& r = e.resources();
  auto crate = r.Sprite("objects/crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->size, (vec2{3, 1.5f}));
  EXPECT_EQ(crate->pivot, (vec2{0.5f, 0}));
  EXPECT_EQ(crate->pixelWidth, 192);
  EXPECT_EQ(r.Sprite("objects/crate"), crate);  // loaded once, shared

  auto plain = r.Sprite("objects/plain");  // no metadata: 64 pixels a unit, centred
  ASSERT_TRUE(plain);
  // 128 by 64 pixels at 64 a unit.
  EXPECT_EQ(plain->size, (vec2{2, 1}));
  EXPECT_EQ(plain->pivot, (vec2{0.5f, 0.5f}));

  auto smoke = r.Frames("effects/smoke");
  ASSERT_EQ(smoke.size(), 3u);
  EXPECT_EQ(smoke[0]->path, "effects/smoke/01");
  EXPECT_EQ(smoke[2]->path, "effects/smoke/10");

  struct sound_case {
    const char* path;
    double length;
    int rate, channels;
  };
  // The two files differ in rate and channel count, and the length is in seconds for both.
  for (auto c : {sound_case{"sfx/coin", 0.5, 22050, 1}, sound_case{"soundtrack/loop", 2.0, 44100, 2}}) {
    auto s = r.Sound(c.path);
    ASSERT_TRUE(s) << c.path;
    EXPECT_DOUBLE_EQ(s->length, c.length);
    EXPECT_EQ(s->sampleRate, c.rate);
    EXPECT_EQ(s->channels, c.channels);
  }

  // One shared material per path: recolouring it is seen by every user.
  auto m = r.Material("materials/storeUI");
  ASSERT_TRUE(m);
  EXPECT_FLOAT_EQ(m->tint.a, 0);
  m->tint.a = 1;
  EXPECT_FLOAT_EQ(r.Material("materials/storeUI")->tint.a, 1);
  EXPECT_TRUE(r.missing().empty());
}

TEST_F(ResourcesTest, DamagedFilesAreMissingNotFatal) {
  std::ofstream(root / "assets/objects/bad.png") << "not a png";
  std::ofstream(root / "assets/sfx/bad.wav") << "RIFF....WAVEjunk";
  std::ofstream(root / "content/materials/bad.json") << "[1, 2";
  engine e(engine_options{.assetDir = root / "assets", .contentDir = root / "content"});
  // A failed load gives an empty pointer and leaves one entry in missing(), so the three requests
  // make three entries.
  EXPECT_FALSE(e.resources().Sprite("objects/bad"));
  EXPECT_FALSE(e.resources().Sound("sfx/bad"));
  EXPECT_FALSE(e.resources().Material("materials/bad"));
  EXPECT_EQ(e.resources().missing().size(), 3u);
}
}  // namespace

TEST_F(ResourcesTest, SpritesOnAtlasPagesDrawFromTheirRectangle) {
  fs::create_directories(root / "assets/atlas");
  WritePngHeader(root / "assets/atlas/effects-0.png", 64, 32);
  // smoke/03 lives on the page alone; crate keeps its metadata; the broken entries fall back.
  std::ofstream(root / "assets/atlas/table.json") << R"({"pages": {"atlas/effects-0": [64, 32], "../out": [8, 8]},
    "sprites": {"objects/crate": {"page": "atlas/effects-0", "rect": [16, 8, 32, 16]},
                "effects/smoke/03": {"page": "atlas/effects-0", "rect": [1, 1, 8, 8]},
                "objects/plain": {"page": "atlas/effects-0", "rect": [60, 0, 8, 8]},
                "effects/smoke/02": {"page": "../out", "rect": [0, 0, 8, 8]}}})";
  engine e(engine_options{.assetDir = root / "assets", .contentDir = root / "content"});
  resources& r = e.resources();
  auto crate = r.Sprite("objects/crate");
  ASSERT_TRUE(crate);
  EXPECT_EQ(crate->file, (root / "assets/atlas/effects-0.png").string());
  // The corners are fractions of the 64 by 32 page: 16/64 and 8/32 for the minimum, (16 + 32)/64
  // and (8 + 16)/32 for the maximum.
  EXPECT_EQ(crate->uvMin, (vec2{0.25f, 0.25f}));
  EXPECT_EQ(crate->uvMax, (vec2{0.75f, 0.75f}));
  // The width of the rectangle, neither the page's 64 nor the 192 of the sprite's own file.
  EXPECT_EQ(crate->pixelWidth, 32);
  // At 64 pixels a unit the 32 by 16 rectangle would have given 0.5 by 0.25.
  EXPECT_EQ(crate->size, (vec2{3, 1.5f}));  // the metadata still gives size and pivot
  EXPECT_EQ(crate->pivot, (vec2{0.5f, 0}));
  EXPECT_TRUE(r.HasSprite("effects/smoke/03"));
  // Neither a file nor a table entry exists for this one, whereas 03 is known from the table
  // alone.
  EXPECT_FALSE(r.HasSprite("effects/smoke/04"));

  // Off its page, or on a page outside the tree: drawn from its own file.
  auto plain = r.Sprite("objects/plain");
  // Its rectangle starts at 60 and is 8 wide, so it would end at 68 on a page of 64 and the entry
  // is not used.
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->file, (root / "assets/objects/plain.png").string());
  // The whole picture is drawn again, not a part of a page.
  EXPECT_EQ(plain->uvMax, (vec2{1, 1}));
  // The page is listed and the rectangle fits it; what rules it out is the path that climbs above
  // the asset folder.
  EXPECT_EQ(r.Sprite("effects/smoke/02")->file, (root / "assets/effects/smoke/02.png").string());

  auto smoke = r.Frames("effects/smoke");
  // Three files in the folder and one sprite known only from the table. 03 is sorted in between 02
  // and 10, and 02, which has both a file and an entry, is counted once.
  ASSERT_EQ(smoke.size(), 4u);
  EXPECT_EQ(smoke[2]->path, "effects/smoke/03");
  EXPECT_EQ(smoke[3]->path, "effects/smoke/10");
}

TEST_F(ResourcesTest, PicturesInUseAreThoseHeldOutsideTheCache) {
  engine e(engine_options{.assetDir = root / "assets", .contentDir = root / "content"});
  resources& r = e.resources();
  // FilesInUse names files on disk rather than resource paths, so the full path with its extension
  // is needed to look them up.
  const std::string smoke = (root / "assets/effects/smoke/01.png").string();
  const std::string crate = (root / "assets/objects/crate.png").string();
  {
    // These two locals are the only holders outside the cache, and the end of the block lets both
    // go before the set is asked for again.
    frame_list held = r.Frames("effects/smoke");
    auto s = r.Sprite("objects/crate");
    EXPECT_TRUE(r.FilesInUse().count(smoke));
    EXPECT_TRUE(r.FilesInUse().count(crate));
  }
  // Let go by everyone but the cache (its own lists included): released at the next scene change.
  EXPECT_EQ(r.FilesInUse(), std::set<std::string>{});
  // A new holder puts the file back in the set, even after it had dropped out.
  frame_list again = r.Frames("effects/smoke");
  EXPECT_TRUE(r.FilesInUse().count(smoke));
}
