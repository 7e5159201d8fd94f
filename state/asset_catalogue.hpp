#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/api.hpp"

// Fills every shared asset slot of game_fix from its resource path. A missing asset leaves its
// slot (or list entry) empty.
void LoadAssetCatalogue();
// The nine per-kind thug lists for a thug kind ("indoor", "outdoor"), replacing entries 0 and 1.
void LoadThugLists(const std::string& thugType);
// Their paths for variant k (1 or 2), in the lists' order, each with whether it is a one-entry list.
std::vector<std::pair<std::string, bool>> ThugListPaths(const std::string& thugType, int k);
// The six panel materials of the store, power-up and notice panels.
void LoadMenuMaterials();

// A list of one sprite, kept one entry long even when the sprite is missing (the entry is empty),
// so that frame 0 can always be asked for.
frame_list OneEntryList(const std::string& path);
// Frame `index` of a list, or empty when the list is shorter (a missing folder loads as none).
sprite_ptr FrameAt(const frame_list& frames, int index);
