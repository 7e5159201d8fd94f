#pragma once
#include <string>
#include <vector>

#include "platform/api.hpp"

// Small behaviours that write what happened to them into a shared journal.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

struct journal_behaviour : behaviour {
  std::string label = "b";
  int updates = 0;
  void SetUp() override { Journal().push_back("start " + object().name()); }
  void FrameStep() override {
    ++updates;
    Journal().push_back("update " + object().name());
  }
  void OnRemove() override { Journal().push_back("destroy " + object().name()); }
  ZANTELO_FIELDS(label, updates)
};

// Creates a copy in its FrameStep and renames it at once: the copy's SetUp must see the new name.
struct spawner : behaviour {
  int spawned = 0;
  void FrameStep() override {
    if (spawned++) return;
    auto& copy = CreateObject("unnamed");
    copy.AddBehaviour<journal_behaviour>();
    copy.SetName("renamed");
  }
};
