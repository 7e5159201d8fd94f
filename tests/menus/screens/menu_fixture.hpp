#pragma once
// The real scenes stepped headless: the first scene brings the persistent object, then a test
// goes to the screen it needs, clicks buttons by name and steps frames of 1/60 s.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/game_setup.hpp"
#include "menus/title_script.hpp"
#include "platform/api.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"
#include "platform/ui/ui_geometry.hpp"
#include "state/game_fix.hpp"
#include "tests/support/temp_folder.hpp"

namespace menu_test {

namespace fs = std::filesystem;

// 2026-03-01 12:00:00 UTC.
inline constexpr const char* kClock = "2026-03-01T12:00:00Z";

inline scene_object* FindUnder(scene_object& root, const std::string& name) {
  for (transform* c : root.transform().children()) {
    if (c->object().name() == name) return &c->object();
    if (scene_object* o = FindUnder(c->object(), name)) return o;
  }
  return nullptr;
}

class screens : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGame();
    game_fix::RestoreStartValues();
    data = TestTempFolder("menus");
    fs::remove_all(data);
  }
  void TearDown() override {
    e.reset();
    game_fix::RestoreStartValues();
    fs::remove_all(data);
  }

  // The first scene with its persistent object; `prepare` edits the record after the start-up
  // (which resets a fresh one), before anything else runs.
  void Boot(const std::function<void(preferences&)>& prepare = {}, screen_info screen = {}) {
    engine_options o;
    o.assetDir = ZANTELO_DEFAULT_ASSET_DIR;
    o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
    o.dataDir = data;
    o.clock = kClock;
    o.screen = screen;
    e = std::make_unique<engine>(o);
    ASSERT_TRUE(e->LoadSceneNow("splash"));
    Frame();
    if (prepare) prepare(Preferences());
  }
  // Straight to a scene (the persistent object comes along).
  void Go(const std::string& sceneName) {
    ASSERT_TRUE(e->LoadSceneNow(sceneName));
    Frame();
  }
  // The title with its menu up and the rewards panel dealt with: a reward already taken today.
  void TitleMenu(const std::function<void(preferences&)>& prepare = {}) {
    Boot(prepare);
    game_fix::rewardsSeen = true;
    CollectedToday();
    Go("title-screen");
    Frames(130);  // the cover fades in 2 s
    Tap();
    Frames(250);  // the menu transition takes 4 s
    ASSERT_TRUE(title_script::menuReady);
  }
  // The daily reward taken a moment ago: the next is a day away.
  void CollectedToday() {
    scene_object* p = game_fix::PersistentObject();
    game_fix* fix = p ? p->FindBehaviour<game_fix>() : nullptr;
    ASSERT_NE(fix, nullptr);
    fix->rewardCollectTime = {2026, 61, 12, 0, 0};
    fix->rewardExpireTime = {2026, 62, 12, 0, 0};
  }

  void Frame() {
    e->input().BeginFrame();
    e->Step(1.0 / 60);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // A press and release at a point (pixels, y up), one frame each, then one more frame.
  void TapAt(vec2 at) {
    e->input().BeginFrame();
    e->input().Press(at);
    e->Step(1.0 / 60);
    e->input().BeginFrame();
    e->input().Release(at);
    e->Step(1.0 / 60);
  }
  void Tap() { TapAt({float(e->screen().width) / 2, float(e->screen().height) / 2}); }

  // The button `name` under the object `panel` (a name), or the first active one by name.
  scene_object* Widget(const std::string& panel, const std::string& name) {
    if (panel.empty()) return Find(name);
    scene_object* p = Find(panel);
    return p ? FindUnder(*p, name) : nullptr;
  }
  std::optional<rect> ScreenRect(scene_object* o) {
    if (!o) return std::nullopt;
    return ScreenRectOf(*o, e->scene(), e->screen());
  }
  // Clicks a shown button; fails the test when it is not on screen.
  void Click(const std::string& panel, const std::string& name) {
    std::optional<rect> r = ScreenRect(Widget(panel, name));
    ASSERT_TRUE(r.has_value()) << panel << "/" << name << " is not on screen";
    TapAt({(r->xMin + r->xMax) / 2, (r->yMin + r->yMax) / 2});
  }
  bool Shown(const std::string& name) {
    scene_object* o = Find(name);
    return o && o->activeInTree();
  }
  std::string Text(const std::string& name) {
    scene_object* o = Find(name);
    ui_text* t = o ? o->FindBehaviour<ui_text>() : nullptr;
    return t ? t->text : "<no text " + name + ">";
  }
  int Int(const std::string& key) { return Preferences().GetInt(key); }

  fs::path data;
  std::unique_ptr<engine> e;
};

}  // namespace menu_test
