#pragma once
#include "platform/api.hpp"

// The bonus level's chute: drops a weak wooden crate every few seconds, pausing while the round
// is over.
class hopper : public behaviour {
 public:
  template_ptr crateTemplate;
  vec3 spawnPosition{};

  void SetUp() override;
  routine DropCrates();

  ZANTELO_FIELDS(crateTemplate, spawnPosition)
};
