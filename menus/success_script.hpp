#pragma once
#include "menus/success_texts.hpp"
#include "platform/api.hpp"
#include "platform/ui/ui_components.hpp"

// On the success scene's cover "foreground": words the results of the level just finished and
// fades the summary in; its buttons act once the cover is clear.
class success_script : public behaviour {
 public:
  component_ref<ui_text> adsTimeText;

  void SetUp() override;
  void FrameStep() override;

  // The results the level controller left behind.
  static level_results LastResults();

  ZANTELO_FIELDS(adsTimeText)

 private:
  routine FadeIn();
};
