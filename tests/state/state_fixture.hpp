#pragma once
// A small world for the persistent object: an engine on the real content, a fixed wall clock, a
// fresh data folder, and the persistent object built by hand (its voice, a child voice, game_fix).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_setup.hpp"
#include "platform/api.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "platform/io/wall_clock.hpp"
#include "platform/sound/voice.hpp"
#include "state/game_fix.hpp"

namespace state_test {

namespace fs = std::filesystem;

// 2026-03-01 12:00:00 UTC: day 60 of 2026.
inline constexpr const char* kClock = "2026-03-01T12:00:00Z";
inline constexpr time_array kNow{2026, 60, 12, 0, 0};

inline fs::path FreshFolder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("zantelo-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Writes a PNG header that the resource loader accepts as a picture (it reads no pixels).
inline void WriteFakePng(const fs::path& file) {
  fs::create_directories(file.parent_path());
  const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                    'I',  'H', 'D', 'R', 0,    0,    0,    64,   0, 0, 0, 64};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
}

inline sound_ptr MakeClip(const std::string& path, double length) {
  auto c = std::make_shared<sound_clip>();
  c->path = path;
  c->length = length;
  return c;
}

class world : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGame();
    game_fix::RestoreStartValues();
    dir = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "assets");
  }
  void TearDown() override {
    e.reset();
    game_fix::RestoreStartValues();
    fs::remove_all(dir);
  }

  // The engine with a save record prepared in memory by `prepare` before the persistent object
  // starts.
  void Boot(const std::function<void(preferences&)>& prepare = {}) {
    fs::remove_all(dir / "data");  // each start reads a record of its own
    engine_options o;
    o.assetDir = dir / "assets";
    o.contentDir = content;
    o.dataDir = dir / "data";
    o.clock = kClock;
    e = std::make_unique<engine>(o);
    if (prepare) prepare(Preferences());
    scene_object& root = CreateObject("music");
    root.AddBehaviour<voice>();
    CreateObject("music-child", &root).AddBehaviour<voice>();
    fix = &root.AddBehaviour<game_fix>();
    persistent = &root;
    e->scene().FlushStarts();  // the start-up, before any frame step
  }
  // A save that exists already (so the start-up does not reset it).
  static void Existing(preferences& p) { p.SetString("saveCreated", "true"); }

  void Frame(double seconds = 1.0 / 60) {
    e->input().BeginFrame();
    e->Step(seconds);
  }
  void Frames(int n, double seconds = 1.0 / 60) {
    for (int i = 0; i < n; ++i) Frame(seconds);
  }
  void PressKey(const std::string& key, double seconds = 1.0 / 60) {
    e->input().BeginFrame();
    e->input().KeyPress(key);
    e->Step(seconds);
    e->input().KeyRelease(key);
  }
  scene_object& Signal(const std::string& name, const std::string& tag = "") {
    scene_object& s = CreateObject(name, persistent);
    if (!tag.empty()) s.SetTag(tag);
    return s;
  }
  int Int(const std::string& key) const { return Preferences().GetInt(key); }
  std::string Str(const std::string& key) const { return Preferences().GetString(key); }

  fs::path dir;
  fs::path content = ZANTELO_DEFAULT_CONTENT_DIR;  // the game's own unless a test breaks a copy
  std::unique_ptr<engine> e;
  game_fix* fix = nullptr;
  scene_object* persistent = nullptr;
};

}  // namespace state_test
