// Same input, same bytes: two bakes with different thread counts write identical trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "bake_fixture.hpp"

namespace fs = std::filesystem;

namespace {
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}
}  // namespace

TEST(determinism, two_bakes_write_the_same_bytes) {
  scratch_dir a("det-a"), b("det-b");
  // A slice of every kind: pictures, frames, textures, effects, music, fonts.
  for (const char* prefix : {"crates/", "crates-texture/crate3", "characters/orphans/orphan2", "objects/explosion",
                             "sfx/", "soundtrack/bonus-level", "splash/levels/whaves", "fonts/"}) {
    ASSERT_EQ(BakeInto(a.Path(), prefix, 1), 0) << prefix;
    ASSERT_EQ(BakeInto(b.Path(), prefix, 4), 0) << prefix;
  }
  int files = 0;
  for (auto& f : fs::recursive_directory_iterator(a.Path())) {
    if (!f.is_regular_file()) continue;
    fs::path rel = fs::relative(f.path(), a.Path());
    ASSERT_TRUE(fs::exists(b.Path() / rel)) << rel;
    EXPECT_EQ(Bytes(f.path()), Bytes(b.Path() / rel)) << rel;
    ++files;
  }
  int other = 0;
  for (auto& f : fs::recursive_directory_iterator(b.Path())) other += f.is_regular_file();
  EXPECT_EQ(files, other);
  EXPECT_GT(files, 80);
}
