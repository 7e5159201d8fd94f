// The picture cache ahead of a scene change: pictures asked for ahead are decoded off the frame
// and uploaded a few a frame, survive the release of the old scene's pictures, and are never
// decoded while drawing; a picture nobody asked for is decoded at its first draw, with one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "platform/core/log.hpp"
#include "platform/render/png_io.hpp"
#include "platform/render/scene_painter.hpp"
#include "platform/render/texture_cache.hpp"

namespace fs = std::filesystem;

namespace {
class texture_cache_ahead : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zantelo-textures-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    for (int i = 0; i < 10; ++i) {
      files_.push_back((dir_ / ("p" + std::to_string(i) + ".png")).string());
      ASSERT_TRUE(WritePng(files_.back(), rgba_image(16 + i, 16, 0xff00ffff)));
    }
    ASSERT_TRUE(out_.Open(32, 32));
    ClearLoggedLines();
  }
  void TearDown() override { fs::remove_all(dir_); }
  texture_cache& cache() { return out_.target().textures; }
  static long PlayLines() {
    const auto& lines = LoggedLines();
    return std::count_if(lines.begin(), lines.end(),
                         [](const std::string& l) { return l.find("decoded during play") != std::string::npos; });
  }

  fs::path dir_;
  std::vector<std::string> files_;
  offscreen_target out_;
};
}  // namespace

TEST_F(texture_cache_ahead, pictures_asked_for_ahead_are_ready_without_a_decode_while_drawing) {
  cache().DecodeInBackground({files_.begin(), files_.begin() + 8});
  // A few a frame: never all of them in the first frame.
  cache().Pump();
  EXPECT_LE(cache().size(), 4u);
  // The old scene's pictures go; the ones asked for ahead stay; the switch finishes the rest.
  cache().Retain({});
  cache().FinishWanted({});
  EXPECT_EQ(cache().size(), 8u);
  for (int i = 0; i < 8; ++i) EXPECT_NE(cache().Get(files_[size_t(i)]), nullptr) << i;
  EXPECT_EQ(cache().decodedDuringPlay(), 0);
  EXPECT_EQ(PlayLines(), 0);

  // Asked for by nobody: decoded at its first draw, reported once.
  EXPECT_NE(cache().Get(files_[8]), nullptr);
  EXPECT_NE(cache().Get(files_[8]), nullptr);
  EXPECT_EQ(cache().decodedDuringPlay(), 1);
  EXPECT_EQ(PlayLines(), 1);
  // The next release keeps only what is held: the wanted list was used up by the switch.
  cache().Retain({files_[0]});
  EXPECT_EQ(cache().size(), 1u);
}

TEST_F(texture_cache_ahead, pictures_drawn_before_the_decoder_reaches_them_are_made_once_each) {
  cache().DecodeInBackground(files_);
  for (const std::string& f : files_) EXPECT_NE(cache().Get(f), nullptr) << f;
  EXPECT_EQ(cache().size(), files_.size());
  // Missing files are reported as such, and draw nothing.
  cache().DecodeInBackground({(dir_ / "none.png").string()});
  cache().FinishWanted({});
  EXPECT_EQ(cache().Get((dir_ / "none.png").string()), nullptr);
}
