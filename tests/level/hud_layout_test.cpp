// The level's display at every phone shape: no two of its elements overlap, none leaves the
// screen, the goal counter is where the orphans fly, and every level shows its equipped power-ups
// with the time each has left.
#include <algorithm>
#include <cmath>

#include "tests/level/hud_fixture.hpp"
#include "tests/level/hud_texts.hpp"

namespace hud_test {
namespace {

// 4:3, 3:2, 16:10, 16:9, 19.5:9, 21:9, and a 19.5:9 phone at its own size.
const screen_info kShapes[] = {{960, 720},  {1080, 720}, {1152, 720}, {1280, 720},
                               {1560, 720}, {1680, 720}, {2532, 1170}};

struct element {
  std::string name;
  rect area;  // screen pixels, y up
};

void Grow(std::optional<rect>& into, const rect& r) {
  if (!into) into = r;
  else
    into = rect{std::min(into->xMin, r.xMin), std::min(into->yMin, r.yMin), std::max(into->xMax, r.xMax),
                std::max(into->yMax, r.yMax)};
}

bool Holds(const scene_object& o, const std::string& name) {
  if (o.name() == name) return true;
  for (transform* c : o.transform().children())
    if (Holds(c->object(), name)) return true;
  return false;
}

class hud_layout : public hud_world {
 protected:
  // The box around everything the widget and its shown children draw (pictures and texts; a
  // clear picture holds a place for a look to come and counts).
  std::optional<rect> Drawn(const scene_object& o) const {
    std::optional<rect> r;
    if (!o.activeInTree()) return r;
    if (o.FindBehaviour<ui_image>() || o.FindBehaviour<ui_text>())
      if (std::optional<rect> own = ScreenRectOf(o, e->scene(), e->screen())) Grow(r, *own);
    for (transform* c : o.transform().children())
      if (std::optional<rect> child = Drawn(c->object())) Grow(r, *child);
    return r;
  }

  // The display's elements: the canvas's children but the panels drawn over it (the death panel,
  // the store and power-up panels), and the pause button, or the corner kept for it.
  std::vector<element> Elements() const {
    std::vector<element> out;
    scene_object* canvas = Find("CanvasScreenspace");
    if (!canvas) return out;
    scene_object* pause = Find("pauseButton");
    for (transform* c : canvas->transform().children()) {
      const scene_object& o = c->object();
      if (o.name() == "deathPanel" || Holds(o, "storeUI") || Holds(o, "pauseButton")) continue;
      if (std::optional<rect> r = Drawn(o)) out.push_back({o.name(), *r});
    }
    const float sf = float(e->screen().height) / 768 * 1.4f, w = float(e->screen().width),
                h = float(e->screen().height);
    if (pause) {
      if (std::optional<rect> r = Drawn(*pause)) out.push_back({"pauseButton", *r});
    } else {
      out.push_back({"pause corner", {w - 88 * sf, h - 88 * sf, w - 12 * sf, h - 12 * sf}});
    }
    return out;
  }
};

TEST_F(hud_layout, NoTwoElementsOverlapAndNoneLeavesTheScreenAtAnyPhoneShape) {
  for (const screen_info s : kShapes) {
    Enter("factory", s, EquipFour);
    ASSERT_GT(UntilCanStart(), 0);
    Frame();
    const std::string shape = std::to_string(s.width) + "x" + std::to_string(s.height);
    std::vector<std::string> names;
    for (const text_row& r : kTexts)
      if (std::string(r.screen) == "display") {
        Say(r.name, r.words);
        names.push_back(r.name);
      }
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(Find("powerupPanelSlot" + std::to_string(k))) << shape << " slot " << k;

    const std::vector<element> all = Elements();
    ASSERT_GE(all.size(), 12u);
    const float w = float(s.width), h = float(s.height);
    for (size_t i = 0; i < all.size(); ++i) {
      const rect& a = all[i].area;
      EXPECT_TRUE(a.xMin >= -0.5f && a.yMin >= -0.5f && a.xMax <= w + 0.5f && a.yMax <= h + 0.5f)
          << shape << ": " << all[i].name << " leaves the screen";
      for (size_t j = i + 1; j < all.size(); ++j) {
        const rect& b = all[j].area;
        const float dx = std::min(a.xMax, b.xMax) - std::max(a.xMin, b.xMin);
        const float dy = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
        EXPECT_FALSE(dx > 0.5f && dy > 0.5f) << shape << ": " << all[i].name << " overlaps " << all[j].name;
      }
    }

    // The counter's text is centred where the orphans fly: 222 reference pixels right of the
    // centre and 78 below the top.
    const float sf = h / 768 * 1.4f;
    std::optional<rect> goal = ScreenRectOf(*Find("goalText"), e->scene(), e->screen());
    ASSERT_TRUE(goal.has_value());
    EXPECT_NEAR((goal->xMin + goal->xMax) / 2, w / 2 + 222 * sf, 1) << shape;
    EXPECT_NEAR((goal->yMin + goal->yMax) / 2, h - 78 * sf, 1) << shape;

    // Every glyph inside its own text's rectangle (a text that overflows would reach its neighbours).
    const text_shots shots = ShotsOfTexts(names);
    std::vector<pixel_box> boxes;
    for (const std::string& n : names)
      if (std::optional<pixel_box> b = Box(*Find(n))) boxes.push_back(*b);
    const strays out = StrayGlyphs(shots, boxes);
    EXPECT_EQ(out.count, 0) << shape << ": glyph pixels outside their texts' rectangles, in x " << out.around.x0 << ".."
                            << out.around.x1 << ", y " << out.around.y0 << ".." << out.around.y1;
  }
}

// The death panel is drawn over the display; it fits the screen at every shape, and its buttons
// are at least 9 mm across on a 6-inch phone.
TEST_F(hud_layout, TheDeathPanelFitsEveryShapeWithThumbSizedButtons) {
  for (const screen_info s : kShapes) {
    Enter("factory", s);
    Frame();
    const std::string shape = std::to_string(s.width) + "x" + std::to_string(s.height);
    scene_object* panel = Find("deathPanel");
    std::optional<rect> r = ScreenRectOf(*panel, e->scene(), e->screen());
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->xMin >= 0 && r->yMin >= 0 && r->xMax <= float(s.width) && r->yMax <= float(s.height)) << shape;
    const double ppi = std::hypot(double(s.width), double(s.height)) / 6.0;
    int buttons = 0;
    for (transform* c : panel->transform().children()) {
      if (!c->object().FindBehaviour<ui_button>()) continue;
      ++buttons;
      std::optional<rect> b = ScreenRectOf(c->object(), e->scene(), e->screen());
      ASSERT_TRUE(b.has_value());
      EXPECT_GE(std::min(b->width(), b->height()) / ppi * 25.4, 9.0) << shape << " " << c->object().name();
    }
    EXPECT_EQ(buttons, 4) << shape;
  }
}

// Each level shows the equipped power-ups in order in its own slots, each with its own time left:
// slot k shows the k-th equipped entry, whatever entry number that is.
TEST_F(hud_layout, EveryLevelShowsTheEquippedPowerupsWithTheirTimeLeft) {
  for (const char* level : {"tutorial-level", "factory", "loading-dock", "road-train", "freight-yard", "freight-train",
                            "whaves", "cargo-ship", "shipyard", "semi-trucks", "warehouse", "bonus-level"}) {
    Enter(level, {1280, 720}, [](preferences& p) {
      p.SetString("saveCreated", "true");
      p.SetInt("lives", 5);
      // Entry 0 ends in 10 minutes, entry 1 is empty, entry 2 ends in 40 minutes.
      const struct {
        int entry, minute;
        const char* name;
      } equipped[] = {{0, 10, "loot_magnet"}, {2, 40, "damage_increase"}};
      for (const auto& q : equipped) {
        const std::string k = "powerup" + std::to_string(q.entry);
        p.SetString(k, q.name);
        p.SetInt(k + "ExpireTime_year", 2026);
        p.SetInt(k + "ExpireTime_day", 60);
        p.SetInt(k + "ExpireTime_hour", 12);
        p.SetInt(k + "ExpireTime_minute", q.minute);
      }
    });
    Frames(2);
    // With lives left the patch for the wait is clear, and with no extra life the badge.
    EXPECT_EQ(Find("lifeTextPlate")->FindBehaviour<ui_image>()->color.a, 0) << level;
    EXPECT_EQ(Find("extraLifeBadge")->FindBehaviour<ui_image>()->color.a, 0) << level;
    const struct {
      bool shown;
      const char* icon;
      size_t entry;
      int minutes;  // left at the start; a second less once the clock has moved on
    } slots[] = {{true, "objects/powerup-icons/loot_magnet", 0, 10},
                 {true, "objects/powerup-icons/damage_increase", 2, 40},
                 {false, nullptr, 0, 0},
                 {false, nullptr, 0, 0}};
    for (size_t k = 0; k < 4; ++k) {
      const std::string n = std::to_string(k);
      scene_object* slot = nullptr;
      for (const auto& o : e->scene().objects())
        if (o->name() == "powerupPanelSlot" + n) slot = o.get();
      ASSERT_NE(slot, nullptr) << level << " has no slot " << k;
      EXPECT_EQ(slot->activeInTree(), slots[k].shown) << level << " slot " << k;
      if (!slots[k].shown) continue;
      EXPECT_TRUE(ScreenRectOf(*slot, e->scene(), e->screen()).has_value()) << level << " slot " << k;
      ui_image* icon = Find("PanelSlotIcon" + n)->FindBehaviour<ui_image>();
      ASSERT_TRUE(icon->sprite);
      EXPECT_EQ(icon->sprite->path, slots[k].icon) << level << " slot " << k;
      const std::string time = TextOf("PanelSlotTime" + n)->text;
      EXPECT_EQ(time, game_fix::powerupText[slots[k].entry]) << level << " slot " << k;
      const bool whole = time == std::to_string(slots[k].minutes) + "m 0s";
      const bool started = time.rfind(std::to_string(slots[k].minutes - 1) + "m ", 0) == 0;
      EXPECT_TRUE(whole || started) << level << " slot " << k << " shows " << time;
    }
  }
}

// The picture beside the goal counter shows what the counter counts, and the counter stays where
// the orphans fly.
TEST_F(hud_layout, TheGoalIconShowsWhatTheCounterCounts) {
  const struct {
    const char* level;
    bool bossStage;
    const char* icon;
  } rows[] = {{"factory", false, "ui/icons/goal-orphan"},
              {"road-train", false, "ui/icons/goal-orphan"},
              {"warehouse", false, "ui/icons/goal-orphan"},
              {"warehouse", true, "ui/icons/goal-thug"},
              {"tutorial-level", false, "ui/icons/goal-checkpoint"},
              {"bonus-level", false, "ui/icons/goal-diamond"}};
  for (const auto& r : rows) {
    Enter(r.level, {1280, 720});
    Frames(2);
    if (r.bossStage) {
      game_control::startedBossStage = true;
      Frames(1);
    }
    scene_object* icon = Find("goalIcon");
    ASSERT_NE(icon, nullptr) << r.level;
    const ui_image* image = icon->FindBehaviour<ui_image>();
    ASSERT_TRUE(image->sprite) << r.level;
    EXPECT_EQ(image->sprite->path, r.icon) << r.level << (r.bossStage ? " boss stage" : "");
    EXPECT_GT(image->color.a, 0) << r.level;
    const std::optional<pixel_box> b = Box(*icon), text = Box(*Find("goalText"));
    ASSERT_TRUE(b && text) << r.level;
    EXPECT_LE(b->x1, text->x0) << r.level << ": the icon stands left of the count";
  }
}

}  // namespace
}  // namespace hud_test
