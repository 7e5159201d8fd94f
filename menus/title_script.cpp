/*
 * Drives the title scene from the first fade to the start of a level. Every frame moves the claw
 * rail, serves signals that arrive as child objects of the cover, and rewrites the hearts, rewards
 * and ads texts from saved state. A tap after the fade starts the camera's swing to the menu,
 * which hands over to the rewards panel when there is one to show. menuActive marks that the swing
 * has begun, while menuReady is set only when the last transition is over.
 */
#include "menus/title_script.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "state/one_shot_sound.hpp"
#include "menus/menu_panels.hpp"
#include "platform/draw/camera.hpp"
#include "platform/draw/sprite_view.hpp"
#include "platform/io/input.hpp"
#include "platform/io/preferences.hpp"
#include "platform/ui/ui_components.hpp"
#include "state/game_fix.hpp"
#include "state/save_keys.hpp"
#include "state/signals.hpp"

namespace {
constexpr float kRailSpeed = 6;       // claws move right this fast
constexpr float kRailEnd = 70;        // a claw past here has left the menu's view
constexpr float kRailRefill = -7.5f;  // a new claw follows once the last one has passed here
// A new claw follows when the last one passes -7.5, so it starts near -22.5, and at speed 6 one
// comes about every 2.5 seconds.
constexpr float kClawSpacing = 15;

sprite_ptr RandomCrateSprite() { return Resources().Sprite("crates/crate" + std::to_string(Random().IntBelow(0, 19))); }

void CollectSprites(scene_object& o, std::vector<sprite_view*>& out) {
  // An object's own sprites are added before those of its children, depth first. CrateSpriteOf
  // depends on this order.
  for (sprite_view* s : o.FindBehaviours<sprite_view>()) out.push_back(s);
  for (transform* c : o.transform().children()) CollectSprites(c->object(), out);
}

// The crate of a claw: the second sprite of its hierarchy (the first is the claw itself).
sprite_view* CrateSpriteOf(scene_object& claw) {
  std::vector<sprite_view*> sprites;
  CollectSprites(claw, sprites);
  return sprites.size() > 1 ? sprites[1] : nullptr;
}

// The menu's labels fade in with the menu: texts have no material of their own.
void FadeTexts(scene_object& o, float opacity) {
  if (ui_text* t = o.FindBehaviour<ui_text>()) t->color.a = opacity;
  for (transform* c : o.transform().children()) FadeTexts(c->object(), opacity);
}

// The material is closed as it is fetched, so a panel starts hidden whatever tint it carried
// before.
material_ptr ClosedMaterial(const std::string& path) {
  material_ptr m = Resources().Material(path);
  ClosePanel(m);
  return m;
}
}  // namespace

int title_script::HeartFontSize(int count) {
  // Also keeps the division below from meeting zero digits.
  if (count < 1) return 56;
  int digits = 0;
  for (long long n = count; n > 0; n /= 10) ++digits;
  // One digit gives 42 + 14 = 56, two give 21 + 14 = 35, three give 14 + 14 = 28.
  return static_cast<int>(std::nearbyint(42.0 / digits + 14));
}

void title_script::SetUp() {
  mainCamera = FirstTagged("MainCamera");
  cameraComponent = mainCamera ? mainCamera->FindBehaviour<camera>() : nullptr;
  menuActive = false;
  menuReady = false;
  railParent = Find("rail-parent");
  StartResumable("FadeIn", FadeIn());
  templateClaw = Find("clawTemplate");

  claws.clear();
  clawClosest = object_ref();
  for (scene_object* claw : AllTagged("claw")) {
    claws.emplace_back(claw);
    // Ends up as the claw furthest left, the one MoveRail measures from when it adds the next.
    if (!clawClosest || claw->transform().position().x < clawClosest->transform().position().x) clawClosest = claw;
  }
  for (scene_object* crate : AllTagged("crate")) {
    scene_object* parent = crate->parent();
    // The template's own crate keeps its sprite; only crates on the rail are varied.
    if (parent && parent->name() == "clawTemplate") continue;
    if (sprite_view* s = crate->FindBehaviour<sprite_view>()) s->sprite = RandomCrateSprite();
  }

  titleUI = ClosedMaterial("materials/titleUI");
  profileUI = ClosedMaterial("materials/profileUI");
  creditsUI = ClosedMaterial("materials/creditsUI");
  rewardsUI = ClosedMaterial("materials/rewardsUI");
  eraseSaveAUI = ClosedMaterial("materials/erase-save-aUI");
  eraseSaveBUI = ClosedMaterial("materials/erase-save-bUI");
  if (scene_object* menu = Find("titleMenu")) FadeTexts(*menu, 0);

  heartText = TextNamed("heartText");
  heartIcon = ImageNamed("heartIcon");
  lifeUI = TextNamed("lifeText");
  rewardTimeText = TextNamed("rewardTimeText");
  rewardCloseText = TextNamed("rewardCloseText");
  // Tiles are named from 1 but stored from 0, so "reward1" is rewardTiles[0].
  for (size_t i = 0; i < rewardTiles.size(); ++i) rewardTiles[i] = ImageNamed("reward" + std::to_string(i + 1));
  adsTimeText = TextNamed("adsTime");
  // The desktop reports no device name ("n/a"), so the profile keeps the scene's own title.
}

void title_script::FrameStep() {
  ScaleInterface();
  MoveRail();
  ServeSignals();
  ShowHearts();
  ShowRewards();
  ShowAdsTime();
  WatchForTap();
}

void title_script::MoveRail() {
  const float step = kRailSpeed * game_fix::myDeltaTime;
  for (auto it = claws.begin(); it != claws.end();) {
    scene_object* claw = it->get();
    if (!claw) {
      // erase returns the following element, so the loop must not advance the iterator again on
      // this path or the one below.
      it = claws.erase(it);
      continue;
    }
    claw->transform().MoveBy({step, 0, 0});
    if (claw->transform().position().x > kRailEnd) {
      Remove(claw);
      it = claws.erase(it);
      continue;
    }
    ++it;
  }
  scene_object* last = clawClosest.get();
  // At most one claw is added per frame, and none while the last is missing.
  if (!last || last->transform().position().x <= kRailRefill) return;
  scene_object* claw = CopyTemplate(clawPrefab, railParent.get());
  if (!claw) return;
  // Placed from the last claw's actual position, not from a fixed point, so the gap stays 15
  // whatever the frame's step: a claw at -7.4 puts the new one at -22.4.
  claw->transform().SetPosition(last->transform().position() - vec3{kClawSpacing, 0, 0});
  claw->SetTag("claw");
  claw->SetName("claw");
  claws.emplace_back(claw);
  // The new claw is now the furthest left, so the next refill waits for it.
  clawClosest = claw;
  if (sprite_view* crate = CrateSpriteOf(*claw)) crate->sprite = RandomCrateSprite();
}

void title_script::ServeSignals() {
  // One play signal and one rewards signal at most are served per pass.
  bool played = false, rewards = false;
  for (::transform* c : object().transform().children()) {
    scene_object& s = c->object();
    // A signal already being removed may still be among the children; skipping it keeps it from
    // being served twice.
    if (s.removing()) continue;
    const std::string& name = s.name();
    if (!played && name.find("play") != std::string::npos) {
      played = true;
      // The name is a reference into the signal object, so it is read before Remove. The tutorial
      // is series 0; other play signals choose series 1.
      game_fix::currentSeries = name == signal_names::playTutorial ? 0 : 1;
      Remove(s);
      StartScene();
    } else if (!rewards && name.find(signal_names::dailyRewards) != std::string::npos) {
      rewards = true;
      Remove(s);
      // A transition still running is stopped first, or two routines would set the same panel's
      // opacity.
      StopResumable("RewardsTransition");
      StartResumable("RewardsTransition", RewardsTransition());
    }
  }
}

void title_script::ShowHearts() {
  preferences& p = Preferences();
  const int lives = p.GetInt(save_keys::lives), extraLives = p.GetInt(save_keys::extraLives);
  int count = 0;
  sprite_ptr icon = game_fix::sprite_heartEmpty;
  std::string wait;
  // Ordinary lives are shown before extra ones: with 0 lives and 3 extra the icon is blue and the
  // text "x3". Only when both are gone does the wait for the next life appear.
  if (lives >= 1) {
    icon = game_fix::sprite_heartRed;
    count = lives;
  } else if (extraLives >= 1) {
    icon = game_fix::sprite_heartBlue;
    count = extraLives;
  } else {
    wait = RunningWaitText(LifeRegenTime(), game_fix::lifeText);
  }
  if (heartIcon) heartIcon->sprite = icon;
  if (lifeUI) lifeUI->text = wait;
  if (heartText) {
    std::string shown = "x";
    shown += std::to_string(count);
    heartText->text = shown;
    heartText->fontSize = HeartFontSize(count);
  }
}

void title_script::ShowRewards() {
  const bool ready = game_fix::canCollectReward;
  if (rewardTimeText)
    rewardTimeText->text = ready ? "Your Reward is Ready!" : "Next Reward in " + game_fix::rewardsText;
  if (rewardCloseText) rewardCloseText->text = ready ? "Collect" : "Close";
  const int today = Preferences().GetInt(save_keys::dailyReward);
  for (size_t i = 0; i < rewardTiles.size(); ++i) {
    if (!rewardTiles[i]) continue;
    // Today's tile is brightest when its reward can be collected, dimmer when it can't, and the
    // others are darker still. The saved day counts from 0, so 2 lights "reward3".
    const float grey = static_cast<int>(i) == today ? (ready ? 0.8f : 0.6f) : 0.4f;
    rewardTiles[i]->color = {grey, grey, grey, 1};
  }
}

void title_script::ShowAdsTime() {
  if (adsTimeText) adsTimeText->text = AdsWaitLine();
}

void title_script::WatchForTap() {
  // menuActive keeps a second tap from starting the swing again, and an open rewards panel keeps
  // the tap to itself.
  if (!Input().pointerPressed() || menuActive || !PanelClosed(rewardsUI)) return;
  const sprite_view* cover = object().FindBehaviour<sprite_view>();
  // Taps are ignored until the cover has faded.
  if (cover && cover->color.a > 0) return;
  StartResumable("MenuTransition", MenuTransition());
  PlayOneShot(Resources().Sound("sfx/hit-wood"), transform().position());
}

void title_script::StartScene() {
  // Cleared before the signal goes out, so the menu stops taking clicks while the splash is on its
  // way.
  menuReady = false;
  randomThugsA = Random().IntBelow(0, 2);
  SendGameSignal(signal_names::loadSplash);
}

routine title_script::FadeIn() {
  sprite_view* cover = object().FindBehaviour<sprite_view>();
  if (!cover) co_return;
  const color initial = cover->color;
  cover->color = {initial.r, initial.g, initial.b, initial.a + 1};
  while (cover->color.a > 0) {
    cover->color.a -= 0.5f * game_fix::myDeltaTime;
    co_await next_frame();
  }
  cover->color = initial;
}

routine title_script::MenuTransition() {
  menuActive = true;
  float t = 0;
  for (;;) {
    // A quarter a second makes the swing last four seconds; the cap stops a long frame from
    // running past the end.
    t = std::min(t + 0.25f * game_fix::myDeltaTime, 1.0f);
    const float pi = std::numbers::pi_v<float>;
    const float e = 0.5f - 0.5f * std::cos(pi * t);
    const float k = 0.564f * pi * t;
    // 0.564 squared times pi is close to 1, so k * k ends near pi and g near 1. Squaring delays
    // it: at t = 0.5, e is 0.5 but g only about 0.15, so the camera moves sideways well before it
    // sinks, widens and shows the menu.
    const float g = 0.5f - 0.5f * std::cos(k * k);
    if (scene_object* cam = mainCamera.get()) cam->transform().SetPosition({45 * e, -3 * g, -10});
    if (cameraComponent) cameraComponent->halfHeight = 7 + 3 * g;
    SetPanelOpacity(titleUI, g);
    if (scene_object* menu = Find("titleMenu")) FadeTexts(*menu, g);
    // "Touch to Start" (and the plate behind it) leaves as the camera swings away.
    if (scene_object* touch = Find("touchToStart")) {
      // This t is the text and hides the progress t inside the if only.
      if (ui_text* t = touch->FindBehaviour<ui_text>()) t->color.a = 1 - e;
      if (scene_object* plate = touch->parent())
        if (ui_image* i = plate->FindBehaviour<ui_image>()) i->color.a = 1 - e;
    }
    co_await next_frame();
    // Tested after the yield, so the final position gets a frame of its own.
    if (t >= 1) break;
  }
  // The menu opens at once only if the rewards have been seen and none is due; otherwise
  // RewardsTransition sets menuReady when it ends.
  if (game_fix::rewardsSeen && !game_fix::canCollectReward) menuReady = true;
  else StartResumable("RewardsTransition", RewardsTransition());
}

routine title_script::RewardsTransition() {
  ClosePanel(rewardsUI);
  float t = 0;
  for (;;) {
    // Half a second in all. The cap makes the last opacity exactly 1, the value PanelFullyOpen
    // asks for.
    t = std::min(t + 2 * game_fix::myDeltaTime, 1.0f);
    SetPanelOpacity(rewardsUI, t);
    co_await next_frame();
    if (t >= 1) break;
  }
  game_fix::rewardsSeen = true;
  menuReady = true;
}
