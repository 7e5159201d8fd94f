#pragma once
#include "platform/api.hpp"

// Texts take no material, so a panel shown through one (the death panel) would show its words
// before its images. This gives every text under its object the material's opacity each frame.
class material_text_fade : public behaviour {
 public:
  material_ptr material;

  void FrameStep() override;

  ZANTELO_FIELDS(material)
};
