#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/api.hpp"
#include "platform/ui/ui_components.hpp"

// One per interface (the title, each level's display): keeps the menu panels in step with the
// save record every frame. Panels show while their material is not clear; the store shows the
// saved page; counts, prices, balances and the equipped power-up slots follow the record.
class ui_maintainance : public behaviour {
 public:
  std::string context = "level";  // "title" or "level": which parts the scene has

  object_ref profileUIobj, creditsUIobj, rewardsUIobj, eraseSaveAUIobj, eraseSaveBUIobj;
  component_ref<ui_text> tCashText, tDiamondsText, tLifeText, tExtraLifeText;
  component_ref<ui_text> pProgress, pCashText, pDiamondsText, pLifeText, pExtraLifeText;
  object_ref storeUIobj, powerupsUIobj, outOfLivesUIobj, purchaseCompleteUIobj, adsNotAvailableUIobj, maximumAdsUIobj;
  std::array<object_ref, 2> storePages{};
  std::array<component_ref<ui_image>, 2> storePageIndicators{};
  component_ref<ui_text> storeTitle;
  std::array<std::string, 2> storeTitles{"Need More Lives?", "Buy Powerups"};
  std::vector<component_ref<ui_text>> powerupCounts;
  std::vector<object_ref> powerupCountCircles;
  std::vector<component_ref<ui_button>> getFor5Diamonds, getFor10Diamonds;
  std::vector<component_ref<ui_button>> powerupButtons;
  std::array<object_ref, 4> powerupSlots{}, powerupSlotIcons{};
  std::array<component_ref<ui_image>, 4> powerupSlotImage{};
  std::array<component_ref<ui_text>, 4> powerupSlotTime{};
  std::array<object_ref, 4> panelSlots{};
  std::array<component_ref<ui_image>, 4> panelSlotImage{};
  // Beside each in-level slot: the time left on the power-up it shows ("PanelSlotTime" + k).
  std::array<component_ref<ui_text>, 4> panelSlotTime{};
  // The wait for the next life on the out-of-lives panel.
  component_ref<ui_text> outOfLivesTime;
  ZANTELO_CLASS_WIDE_FIELDS
  // The confirmation objects under "purchase-completeUI" ("complete-" + product).
  ZANTELO_SCENE_FIELD(purchaseCompleteProducts, std::vector<object_ref>);

  void SetUp() override;
  void FrameStep() override;

  // The store page to show for a saved "storePage" (a damaged record's stray value shows page 0).
  static int ShownStorePage(int saved);

  ZANTELO_FIELDS(context, profileUIobj, creditsUIobj, rewardsUIobj, eraseSaveAUIobj, eraseSaveBUIobj, tCashText,
                 tDiamondsText, tLifeText, tExtraLifeText, pProgress, pCashText, pDiamondsText, pLifeText,
                 pExtraLifeText, storeUIobj, powerupsUIobj, outOfLivesUIobj, purchaseCompleteUIobj,
                 adsNotAvailableUIobj, maximumAdsUIobj, storePages, storePageIndicators, storeTitle, storeTitles,
                 powerupCounts, powerupCountCircles, getFor5Diamonds, getFor10Diamonds, powerupButtons, powerupSlots,
                 powerupSlotIcons, powerupSlotImage, powerupSlotTime, panelSlots, panelSlotImage, panelSlotTime,
                 outOfLivesTime)

 private:
  void ShowPanels();
  void ShowStorePage();
  void ShowCounts();
  void ShowPrices();
  void ShowBalances();
  void ShowSlots(std::string& equipped, bool& slotFree);
  void ShowPanelSlots();
  void ShowPowerupButtons(const std::string& equipped, bool slotFree);
};
