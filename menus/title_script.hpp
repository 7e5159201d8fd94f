#pragma once
#include <array>
#include <vector>

#include "platform/api.hpp"
#include "platform/draw/camera.hpp"
#include "platform/ui/ui_components.hpp"
#include "rules/title_record.hpp"

// On the title scene's full-screen cover "foreground": fades the title in over the claw rail,
// waits for a tap, swings the camera over to the menu, opens the daily rewards panel when there
// is something to show, and starts the game when a play signal arrives under the cover.
class title_script : public behaviour, public title_record {
 public:
  object_ref mainCamera;
  component_ref<camera> cameraComponent;
  ZANTELO_CLASS_WIDE_FIELDS_AFTER(title_record)
  // The menu takes clicks (menuActive, the transition having begun, is the record's).
  ZANTELO_SCENE_FIELD(menuReady, bool) = false;
  object_ref templateClaw;
  template_ptr clawPrefab;  // what new claws are copied from (the template "clawTemplate" was made of)
  std::vector<object_ref> claws;
  object_ref clawClosest;
  object_ref railParent;
  ZANTELO_SCENE_FIELD(titleUI, material_ptr);
  ZANTELO_SCENE_FIELD(profileUI, material_ptr);
  ZANTELO_SCENE_FIELD(creditsUI, material_ptr);
  ZANTELO_SCENE_FIELD(rewardsUI, material_ptr);
  ZANTELO_SCENE_FIELD(eraseSaveAUI, material_ptr);
  ZANTELO_SCENE_FIELD(eraseSaveBUI, material_ptr);
  component_ref<ui_text> heartText, lifeUI;
  component_ref<ui_image> heartIcon;
  component_ref<ui_text> rewardTimeText, rewardCloseText;
  std::array<component_ref<ui_image>, 5> rewardTiles{};
  component_ref<ui_text> adsTimeText;

  void SetUp() override;
  void FrameStep() override;

  // Font size of the heart counter: 56 for no lives, else shrinking with the digits.
  static int HeartFontSize(int count);
  // Starts the level chosen by the play signal (through the level splash).
  void StartScene();

  ZANTELO_FIELDS(mainCamera, cameraComponent, templateClaw, clawPrefab, claws, clawClosest, railParent, heartText,
                 lifeUI, heartIcon, rewardTimeText, rewardCloseText, rewardTiles, adsTimeText)

 private:
  void MoveRail();
  void ServeSignals();
  void ShowHearts();
  void ShowRewards();
  void ShowAdsTime();
  void WatchForTap();

  routine FadeIn();
  routine MenuTransition();
  routine RewardsTransition();
};
