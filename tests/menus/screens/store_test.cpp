// The shared panels on the title: store pages and purchases, the purchase confirmations, and the
// power-ups panel's slots and buttons.
#include "menus/button.hpp"
#include "menus/ui_maintainance.hpp"
#include "tests/menus/screens/menu_fixture.hpp"

namespace menu_test {
namespace {

// Clicks named widgets on the title's panels, steps frames, then checks which panels show and what
// the preferences hold. The preferences are the shared state: store page, diamonds, item counts
// and equipped power-ups are written there by both tests and panels. A change to them reaches the
// screen on a following frame, so a Frame call stands between a click and the checks on panels.
// The last test builds a level's slots by hand instead of opening the title menu.
class store : public screens {
 protected:
  // The title menu must already be up. The page is saved before the click so that the store opens
  // on it. A failed ASSERT here leaves only this helper, and the calling test runs on.
  void OpenStore(int page) {
    Preferences().SetInt("storePage", page);
    Click("titleMenu", "buttonStore");
    Frame();
    ASSERT_TRUE(Shown("storeUI"));
  }
  // A missing widget, or one without a ui_button, also gives false, so a false result alone does
  // not show that the button exists.
  bool Interactable(const std::string& panel, const std::string& name) {
    scene_object* o = Widget(panel, name);
    ui_button* b = o ? o->FindBehaviour<ui_button>() : nullptr;
    return b && b->interactable;
  }
  bool ConfirmationShown(const std::string& name) {
    scene_object* o = Widget("purchase-completeUI", name);
    return o && o->activeInTree();
  }
};

TEST_F(store, BuyingThreeLivesWithFiveDiamondsLeavesNoneAndPaysTheLivesOutOverTheNextFrames) {
  TitleMenu([](preferences& p) { p.SetInt("diamonds", 5); });
  OpenStore(0);
  EXPECT_TRUE(Interactable("sPage0", "3_lives_diamonds"));
  EXPECT_FALSE(Interactable("sPage0", "10_lives_diamonds"));  // 10 diamonds needed
  Click("sPage0", "3_lives_diamonds");
  EXPECT_EQ(Int("diamonds"), 0);
  // The purchase books the lives under extraLivesToAdd. No frame has run since the click, so they
  // cannot all have reached extraLives yet.
  EXPECT_LT(Int("extraLives"), 3);  // not at once
  Frame();
  EXPECT_FALSE(Shown("storeUI"));
  EXPECT_TRUE(Shown("purchase-completeUI"));
  EXPECT_TRUE(ConfirmationShown("complete-3_lives"));
  EXPECT_FALSE(ConfirmationShown("complete-10_lives"));
  // Two seconds at 60 frames a second. A total of 3 with nothing left to add shows that the payout
  // neither loses a life nor pays one twice.
  Frames(120);
  EXPECT_EQ(Int("extraLives"), 3);
  EXPECT_EQ(Int("extraLivesToAdd"), 0);

  Click("purchase-completeUI", "buttonClose");
  Frame();
  EXPECT_FALSE(Shown("purchase-completeUI"));
  // Looks at each confirmation's own active flag, because a closed panel would hide one that was
  // left switched on.
  for (object_ref& o : ui_maintainance::purchaseCompleteProducts) {
    ASSERT_TRUE(o);
    EXPECT_FALSE(o->active()) << o->name();
  }
}

TEST_F(store, OneDiamondShortBuysNothingAndOnlyClosesTheStore) {
  TitleMenu([](preferences& p) { p.SetInt("diamonds", 9); });
  OpenStore(1);
  // Made clickable by hand: the price check is the purchase's own, not only the button's.
  Widget("sPage1", "health_increase")->FindBehaviour<ui_button>()->interactable = true;
  ui_button* b = Widget("sPage1", "health_increase")->FindBehaviour<ui_button>();
  ASSERT_NE(b, nullptr);
  // Calls the handler directly, with no frame since the flag was set, so per-frame upkeep has no
  // chance to switch the button off again first.
  b->object().FindBehaviour<button>()->OnClick();
  EXPECT_EQ(Int("diamonds"), 9);
  EXPECT_EQ(Int("health_increaseCount"), 0);
  Frame();
  EXPECT_FALSE(Shown("storeUI"));
  EXPECT_FALSE(Shown("purchase-completeUI"));
}

TEST_F(store, EveryProductCostsItsPriceAndAddsItsItems) {
  const struct {
    const char* product;
    int price;
    // The preference that grows. Lives go to extraLivesToAdd because they are paid out over later
    // frames, while power-ups are counted at once.
    const char* key;
    int added;
    const char* confirmation;
  } cases[] = {
      {"3_lives_diamonds", 5, "extraLivesToAdd", 3, "complete-3_lives"},
      {"10_lives_diamonds", 10, "extraLivesToAdd", 10, "complete-10_lives"},
      {"healing_increase", 5, "healing_increaseCount", 1, "complete-healing_increase"},
      {"loot_magnet", 5, "loot_magnetCount", 1, "complete-loot_magnet"},
      {"healing_increase_x3", 10, "healing_increaseCount", 3, "complete-healing_increase_x3"},
      {"loot_magnet_x3", 10, "loot_magnetCount", 3, "complete-loot_magnet_x3"},
      {"health_increase", 10, "health_increaseCount", 1, "complete-health_increase"},
      {"damage_increase", 10, "damage_increaseCount", 1, "complete-damage_increase"},
  };
  TitleMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    const store_product* p = FindProduct(c.product);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->price, c.price);
    Preferences().SetInt("diamonds", c.price);
    // Two products can share a key: healing_increase adds 1 and healing_increase_x3 adds 3, so
    // without this reset the second would read 4.
    Preferences().SetInt(c.key, 0);
    EXPECT_TRUE(Buy(c.product));
    EXPECT_EQ(Int("diamonds"), 0);
    EXPECT_EQ(Int(c.key), c.added);
    bool confirmed = false;  // the panel has its confirmation
    for (object_ref& o : ui_maintainance::purchaseCompleteProducts)
      confirmed = confirmed || (o && o->name() == c.confirmation);
    EXPECT_TRUE(confirmed);
    // The other side of the price limit: with 4 diamonds for a price of 5, the purchase is refused
    // and the 4 remain.
    Preferences().SetInt("diamonds", c.price - 1);
    EXPECT_FALSE(Buy(c.product));
    EXPECT_EQ(Int("diamonds"), c.price - 1);
    Preferences().SetInt("extraLivesToAdd", 0);
  }
  EXPECT_FALSE(Buy("buttonClose"));
}

TEST_F(store, ThePageButtonsToggleBetweenTheTwoPages) {
  TitleMenu();
  OpenStore(0);
  EXPECT_EQ(Text("storeTitle"), "Need More Lives?");
  EXPECT_TRUE(Shown("sPage0"));
  EXPECT_FALSE(Shown("sPage1"));
  const struct {
    const char* button;
    int page;
  } steps[] = {{"buttonStoreNext", 1}, {"buttonStoreNext", 0}, {"buttonStorePrev", 1}, {"buttonStorePrev", 0}};
  // The steps build on each other from page 0. Next goes 0 to 1 and wraps back to 0, then Prev
  // wraps from 0 to 1 and returns to 0.
  for (const auto& s : steps) {
    Click("storeUI", s.button);
    Frame();
    EXPECT_EQ(Int("storePage"), s.page) << s.button;
    EXPECT_EQ(Shown("sPage1"), s.page == 1);
    EXPECT_EQ(Text("storeTitle"), s.page == 1 ? "Buy Powerups" : "Need More Lives?");
    ui_image* shownDot = Find(s.page == 1 ? "ind_sPage1" : "ind_sPage0")->FindBehaviour<ui_image>();
    EXPECT_EQ(shownDot->color, game_fix::pageIndicatorColors[0]);
  }
  // A stray saved page from a damaged record shows the first page.
  Preferences().SetInt("storePage", 7);
  Frame();
  EXPECT_TRUE(Shown("sPage0"));
  // The saved 7 lies above the valid pages and this -1 below them; both fall back to page 0.
  EXPECT_EQ(ui_maintainance::ShownStorePage(-1), 0);
}

TEST_F(store, PowerupButtonsNeedAFreeSlotACountAndNotBeingEquipped) {
  TitleMenu([](preferences& p) {
    p.SetInt("healing_increaseCount", 2);
    p.SetInt("loot_magnetCount", 1);
    p.SetInt("damage_increaseCount", 0);
  });
  Click("titleMenu", "buttonPowerups");
  Frame();
  ASSERT_TRUE(Shown("powerupsUI"));
  EXPECT_TRUE(Interactable("powerupPanel", "healing_increase"));
  EXPECT_TRUE(Interactable("powerupPanel", "loot_magnet"));
  EXPECT_FALSE(Interactable("powerupPanel", "damage_increase"));  // none owned
  EXPECT_TRUE(Shown("healing_increaseCount"));
  EXPECT_EQ(Text("healing_increaseCount"), "2");
  EXPECT_FALSE(Widget("powerupPanel", "damage_increaseCount")->activeInTree());  // its badge hides at 0

  Click("powerupPanel", "healing_increase");
  Frames(2);
  // Preference slots count from 0 and the panel's widgets from 1, so powerup0 is drawn by
  // slotIcon1 and slotTime1. Equipping also takes one from the count, here 2 to 1.
  EXPECT_EQ(Preferences().GetString("powerup0"), "healing_increase");
  EXPECT_EQ(Int("healing_increaseCount"), 1);
  EXPECT_FALSE(Interactable("powerupPanel", "healing_increase"));  // equipped already
  EXPECT_TRUE(Interactable("powerupPanel", "loot_magnet"));
  EXPECT_TRUE(Shown("slotIcon1"));
  EXPECT_NE(Text("slotTime1").find("m "), std::string::npos) << Text("slotTime1");  // about an hour left
  EXPECT_FALSE(Shown("slotIcon2"));

  Click("powerupPanel", "loot_magnet");
  Frames(2);
  EXPECT_EQ(Preferences().GetString("powerup1"), "loot_magnet");
  for (const char* n : {"healing_increase", "loot_magnet", "health_increase", "damage_increase"})
    EXPECT_FALSE(Interactable("powerupPanel", n)) << n;  // both shown slots are taken

  // An expired power-up leaves its slot: no stale or negative time is shown.
  scene_object* p = game_fix::PersistentObject();
  // The level test below treats 12:30 on this same day as half an hour ahead, so 11:00 is about an
  // hour past. Index 0 belongs to powerup0.
  p->FindBehaviour<game_fix>()->powerupExpireTime[0] = {2026, 60, 11, 0, 0};
  Frame();
  EXPECT_EQ(Preferences().GetString("powerup0"), "");
  EXPECT_FALSE(Shown("slotIcon1"));
  EXPECT_EQ(Text("slotTime1"), "");
  // Clickable again because all three conditions hold: slot 0 is free, one is still owned and it
  // is no longer equipped. The loot_magnet keeps the other slot.
  EXPECT_TRUE(Interactable("powerupPanel", "healing_increase"));

  // "Buy More" goes to the power-ups page of the store.
  Click("powerupsUI", "buttonBuyPowerups");
  Frame();
  EXPECT_FALSE(Shown("powerupsUI"));
  EXPECT_TRUE(Shown("storeUI"));
  EXPECT_EQ(Int("storePage"), 1);
}

TEST_F(store, APanelShowsFromTheFrameAfterItsMaterialOpensAndWhileItIsHalfFaded) {
  TitleMenu();
  EXPECT_FALSE(Shown("maximum-adsUI"));
  // The material's opacity decides whether the panel shows: half opaque is enough, and clear hides
  // it. The object follows on the next frame, hence the Frame after each change.
  game_fix::maximumAdsUI->tint = {1, 1, 1, 0.5f};
  Frame();
  EXPECT_TRUE(Shown("maximum-adsUI"));
  EXPECT_EQ(Text("adsTime"), "More videos are available now.");  // no refill is awaited
  Preferences().SetInt("ads", 3);
  Frame();
  // Searching backwards from position 0 makes this a prefix test. The prefix stops after the "1"
  // so that both 12 and 11 hours match.
  EXPECT_EQ(Text("adsTime").rfind("More videos available in 1", 0), 0u) << Text("adsTime");  // 12 h or a moment less
  game_fix::maximumAdsUI->tint = color::clear();
  Frame();
  EXPECT_FALSE(Shown("maximum-adsUI"));
}

TEST_F(store, InALevelTheEquippedPowerupsFillThePanelSlotsInOrder) {
  Boot();
  Go("success-scene");
  // The four slots a level's display provides, and an upkeep for the level.
  scene_object& display = CreateObject("display");
  for (int i = 0; i < 4; ++i) {
    scene_object& slot = CreateObject("powerupPanelSlot" + std::to_string(i), &display);
    CreateObject("PanelSlotIcon" + std::to_string(i), &slot).AddBehaviour<ui_image>();
  }
  // Added after the slots and their icons exist, and given its context before the next frame runs.
  CreateObject("levelPanels").AddBehaviour<ui_maintainance>().context = "level";
  // Slots 0 and 2 stay empty on purpose: the panel must close the gaps, showing powerup1 in panel
  // slot 0 and powerup3 in panel slot 1.
  Preferences().SetString("powerup1", "loot_magnet");
  Preferences().SetString("powerup3", "damage_increase");
  game_fix* fix = game_fix::PersistentObject()->FindBehaviour<game_fix>();
  // Both times must lie ahead, since an expired power-up is taken out of its slot on the next
  // frame.
  fix->powerupExpireTime[1] = fix->powerupExpireTime[3] = {2026, 60, 12, 30, 0};  // half an hour left
  Frames(2);
  const struct {
    int slot;
    bool shown;
    const char* icon;
  } cases[] = {{0, true, "objects/powerup-icons/loot_magnet"},
               {1, true, "objects/powerup-icons/damage_increase"},
               {2, false, nullptr},
               {3, false, nullptr}};
  for (const auto& c : cases) {
    scene_object* slot = FindUnder(display, "powerupPanelSlot" + std::to_string(c.slot));
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->active(), c.shown) << c.slot;
    // A null icon marks a slot that must be hidden, so there is no sprite to compare.
    if (c.icon) {
      EXPECT_EQ(FindUnder(*slot, "PanelSlotIcon" + std::to_string(c.slot))->FindBehaviour<ui_image>()->sprite->path,
                c.icon);
    }
  }
}

}  // namespace
}  // namespace menu_test
