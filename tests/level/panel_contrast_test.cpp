// Every text of the death panel, the success panel and the level's display reads against what is
// drawn behind it: the WCAG 2 ratio of its ink to each background pixel of its rectangle (the
// pixels no glyph covers) is at least 4.5:1 for 95 % of them, on a phone and a desktop screen.
// The words are the longest each text shows, so a glyph outside its rectangle shows too.
//
// With ZANTELO_DEATH_PANEL_SHOTS set to a folder, the death panel's shots are written there
// (docs/levels/death-panel-WxH.png are made that way); with ZANTELO_PANEL_SHOTS, every screen's.
#include <array>
#include <cstdlib>

#include "hero/player.hpp"
#include "level/pause_control.hpp"
#include "menus/title_script.hpp"
#include "tests/level/hud_fixture.hpp"
#include "tests/level/hud_texts.hpp"

namespace hud_test {
namespace {

const screen_info kScreens[] = {{1280, 720}, {2532, 1170}};

class panel_contrast : public hud_world {
 protected:
  // Brings up the screen `which` at its full opacity.
  void Show(const std::string& which, screen_info s) {
    if (which == "title" || which == "profileUI" || which == "erase-save-aUI") {
      TitleMenu(s);
      if (which == "profileUI") title_script::profileUI->tint.a = 1;
      if (which == "erase-save-aUI") title_script::eraseSaveAUI->tint.a = 1;
      Frames(2);
      return;
    }
    if (const material_ptr* panel = LevelPanel(which)) {
      // Enough diamonds for every product, and power-ups to equip: no button is dimmed.
      Enter("factory", s, [this](preferences& p) {
        p.SetString("saveCreated", "true");
        p.SetInt("diamonds", 99);
        for (const char* name : {"loot_magnet", "damage_increase", "healing_increase", "health_increase"})
          p.SetInt(std::string(name) + "Count", name == noPowerup_ ? 0 : 9);
      });
      ASSERT_GT(UntilCanStart(), 0);
      ASSERT_TRUE(*panel);
      (*panel)->tint.a = 1;
      Frames(2);
      return;
    }
    if (which == "pause") {
      Enter("factory", s);
      ASSERT_GT(UntilCanStart(), 0);
      scene_object* root = Find("pause");
      ASSERT_NE(root, nullptr);
      root->FindBehaviour<pause_control>()->Pause();
      Frames(2);
      return;
    }
    if (which == "success") {
      Enter("success-scene", s);
      Frames(70);  // the cover's fade
      return;
    }
    Enter("factory", s, EquipFour);
    ASSERT_GT(UntilCanStart(), 0);
    if (which == "death") {
      scene_object* hero = Find("player");
      ASSERT_NE(hero, nullptr);
      hero->FindBehaviour<player>()->health = 0;
      Frames(6 * 60);  // the panel waits 4 s, then fades in over a second
      ASSERT_TRUE(game_control::roundOver);
    } else {
      Frames(40);  // "Touch to Start" fades in with the level name and the controls hint
      if (scene_object* panel = Find("taskPanel")) panel->FindBehaviour<ui_image>()->color.a = 1;
    }
  }

  std::string noPowerup_;  // a power-up the level panels are shown without

  static const material_ptr* LevelPanel(const std::string& which) {
    if (which == "storeUI") return &game_fix::storeUI;
    if (which == "powerupsUI") return &game_fix::powerupsUI;
    if (which == "out-of-livesUI") return &game_fix::outOfLivesUI;
    if (which == "purchase-completeUI") return &game_fix::purchaseCompleteUI;
    if (which == "maximum-adsUI") return &game_fix::maximumAdsUI;
    return nullptr;
  }

  // The title with its menu up, the daily reward already taken (its panel stays shut).
  void TitleMenu(screen_info s) {
    Enter("title-screen", s);
    game_fix::rewardsSeen = true;
    scene_object* p = game_fix::PersistentObject();
    game_fix* fix = p ? p->FindBehaviour<game_fix>() : nullptr;
    ASSERT_NE(fix, nullptr);
    fix->rewardCollectTime = {2026, 61, 12, 0, 0};
    fix->rewardExpireTime = {2026, 62, 12, 0, 0};
    Frames(130);  // the cover fades in
    const vec2 centre{float(s.width) / 2, float(s.height) / 2};
    e->input().BeginFrame();
    e->input().Press(centre);
    e->Step(1.0 / 60);
    e->input().BeginFrame();
    e->input().Release(centre);
    e->Step(1.0 / 60);
    Frames(250);  // the menu's way in
    ASSERT_TRUE(title_script::menuReady);
  }

  void Check(const std::string& which, screen_info s) {
    std::vector<std::string> names;
    for (const text_row& r : kTexts)
      if (r.screen == which) {
        Say(r.name, r.words);
        names.push_back(r.name);
      }
    const text_shots shots = ShotsOfTexts(names);
    if (const char* dir = std::getenv("ZANTELO_PANEL_SHOTS")) {
      const std::string file = which + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png";
      EXPECT_TRUE(e->renderer().SaveScreenshot(e->scene(), fs::path(dir) / file, 1));
    }
    const std::string where = which + " " + std::to_string(s.width) + "x" + std::to_string(s.height) + ": ";
    std::vector<pixel_box> boxes;
    for (const std::string& n : names) {
      scene_object* o = Named(n);
      ASSERT_NE(o, nullptr) << where << n;
      const std::optional<pixel_box> b = Box(*o);
      ASSERT_TRUE(b.has_value()) << where << n << " is not shown";
      boxes.push_back(*b);
      const uint32_t ink = Packed(TextOf(n)->color);
      int background = 0, readable = 0, glyphs = 0;
      for (int y = std::max(0, b->y0); y < std::min(s.height, b->y1); ++y)
        for (int x = std::max(0, b->x0); x < std::min(s.width, b->x1); ++x) {
          if (shots.with.at(x, y) != shots.without.at(x, y)) {
            ++glyphs;
            continue;
          }
          ++background;
          if (Contrast(ink, shots.without.at(x, y)) >= 4.5) ++readable;
        }
      EXPECT_GT(glyphs, 0) << where << n << " draws nothing";
      ASSERT_GT(background, 0) << where << n;
      EXPECT_GE(double(readable) / background, 0.95)
          << where << n << ": " << readable << " of " << background << " background pixels at 4.5:1";
    }
    // No glyph outside its text's rectangle.
    const strays out = StrayGlyphs(shots, boxes);
    EXPECT_EQ(out.count, 0) << where << "glyph pixels outside their texts' rectangles, in x " << out.around.x0 << ".."
                            << out.around.x1 << ", y " << out.around.y0 << ".." << out.around.y1;
  }

  // The texts of a panel lie inside its frame (the picture's border is about 6.5 % of its width
  // and 8.7 % of its height).
  void ExpectInsideFrame(const std::string& panelName, screen_info s) {
    const std::optional<pixel_box> p = Box(*Find(panelName));
    ASSERT_TRUE(p.has_value()) << panelName;
    EXPECT_GE(p->x0, 0);
    EXPECT_GE(p->y0, 0);
    EXPECT_LE(p->x1, s.width);
    EXPECT_LE(p->y1, s.height);
    const int dx = int((p->x1 - p->x0) * 0.065), dy = int((p->y1 - p->y0) * 0.087);
    const pixel_box inner{p->x0 + dx, p->y0 + dy, p->x1 - dx, p->y1 - dy};
    for (const text_row& r : kTexts) {
      scene_object* o = Named(r.name);
      if (!o || !o->FindBehaviour<ui_text>() || o->parent() != Find(panelName)) continue;
      const std::optional<pixel_box> b = Box(*o);
      ASSERT_TRUE(b.has_value()) << r.name;
      EXPECT_TRUE(b->x0 >= inner.x0 && b->y0 >= inner.y0 && b->x1 <= inner.x1 && b->y1 <= inner.y1)
          << panelName << " " << s.width << "x" << s.height << ": " << r.name << " reaches the frame";
    }
  }
};

TEST_F(panel_contrast, TheDeathPanelReadsInDarkInkInsideItsFrame) {
  const char* shotsDir = std::getenv("ZANTELO_DEATH_PANEL_SHOTS");
  for (const screen_info s : kScreens) {
    Show("death", s);
    Check("death", s);
    ExpectInsideFrame("deathPanel", s);
    if (!shotsDir) continue;
    const std::string file = "death-panel-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png";
    EXPECT_TRUE(e->renderer().SaveScreenshot(e->scene(), fs::path(shotsDir) / file, 1));
  }
}

TEST_F(panel_contrast, TheSuccessPanelReads) {
  for (const screen_info s : kScreens) {
    Show("success", s);
    Check("success", s);
    ExpectInsideFrame("successPanel", s);
  }
}

// White labels on green, blue and red buttons, dark ones on yellow, on the title and the shared
// panels.
TEST_F(panel_contrast, EveryButtonsLabelReads) {
  for (const char* which : {"title", "profileUI", "erase-save-aUI", "storeUI", "powerupsUI", "out-of-livesUI",
                            "purchase-completeUI", "maximum-adsUI", "pause"})
    for (const screen_info s : kScreens) {
      SCOPED_TRACE(which);
      Show(which, s);
      if (HasFatalFailure()) return;
      Check(which, s);
    }
}

// A power-up with none left cannot be equipped, and looks it: no count, and its button and icon
// drawn pale (the per-power-up icons stay).
TEST_F(panel_contrast, APowerUpWithNoneLeftLooksDisabled) {
  const screen_info s = kScreens[0];
  auto meanOfIcon = [&](const std::string& name) {
    Show("powerupsUI", s);
    scene_object* button = Named("powerupPanel/" + name);
    EXPECT_NE(button, nullptr);
    if (!button) return std::array<double, 3>{};
    const bool none = name == noPowerup_;
    EXPECT_EQ(button->FindBehaviour<ui_button>()->interactable, !none) << name;
    scene_object* badge = Under(*button, "badge");
    EXPECT_TRUE(badge && badge->activeInTree() == !none) << name;
    const rgba_image shot = Shot();
    const std::optional<pixel_box> b = Box(*Under(*button, "powerupIcon"));
    EXPECT_TRUE(b.has_value());
    std::array<double, 3> sum{};
    int n = 0;
    for (int y = b->y0; y < b->y1; ++y)
      for (int x = b->x0; x < b->x1; ++x, ++n)
        for (int k = 0; k < 3; ++k) sum[k] += double(shot.at(x, y) >> (24 - 8 * k) & 0xff);
    for (double& v : sum) v /= std::max(n, 1);
    return sum;
  };
  const std::array<double, 3> usable = meanOfIcon("loot_magnet");
  noPowerup_ = "loot_magnet";
  const std::array<double, 3> none = meanOfIcon("loot_magnet");
  double change = 0;
  for (int k = 0; k < 3; ++k) change += std::fabs(usable[k] - none[k]);
  EXPECT_GT(change / 3, 25) << "the icon of a power-up with none left looks as usable as one with some";
}

TEST_F(panel_contrast, TheDisplaysTextsReadOnTheirPlates) {
  for (const screen_info s : kScreens) {
    Show("display", s);
    Check("display", s);
  }
}

}  // namespace
}  // namespace hud_test
