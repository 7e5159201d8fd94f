#pragma once
#include <string>

#include "platform/api.hpp"
#include "platform/ui/ui_components.hpp"

// On every clickable control of the menus. A click is decided from two names only: the button's
// own object name ("buttonPlay", a product, a power-up) and its parent's (the panel it sits in:
// "titleMenu", "storeUI", "sPage0", "powerupPanel", "deathPanel", "successPanel", ...).
class button : public behaviour {
 public:
  component_ref<ui_image> buttonRenderer;

  void SetUp() override;
  void OnClick() override;

  // The click sound at the button.
  void PlaySound();

  ZANTELO_FIELDS(buttonRenderer)

 private:
  bool DeathPanel(const std::string& name);
  bool SuccessPanel(const std::string& name);
  bool TitleMenu(const std::string& name);
  // A button of an open panel (close, erase, the store's page buttons, ...).
  bool PanelButton(const std::string& name, const std::string& parent);
  bool RewardsPanel(const std::string& name);
  bool EraseSave(const std::string& name);
  bool StorePage(const std::string& name);
  bool PowerupPanel(const std::string& name);
  void Quit();

  routine EraseGameTransitionA();
  routine EraseGameTransitionB();
  routine FadeInPanel(material_ptr panel);
};

// A store product: its price in diamonds, the save-record key it adds to and by how much, and the
// confirmation object shown on the purchase-complete panel. Null for a name that is no product.
struct store_product {
  const char* name;
  int price;
  const char* key;  // null: the product's own name + "Count"
  int amount;
  const char* confirmation;  // null: "complete-" + the product's name
};
const store_product* FindProduct(const std::string& name);
// Buys `name` with diamonds from the save record; false (nothing changes) when it is no product
// or the diamonds fall short.
bool Buy(const std::string& name);
