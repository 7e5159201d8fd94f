#pragma once
// Writes the asset tree (pictures with their metadata, sounds, fonts) and the contact sheet.
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue.hpp"

namespace bake {

struct bake_options {
  std::string outDir;
  std::string only;  // bake only paths starting with this
  int jobs = 0;      // 0: one per core
};

struct bake_report {
  int files = 0;
  uint64_t bytes = 0;
  std::vector<std::string> errors;
};

bool Matches(const asset_entry& e, const std::string& only);
bake_report BakeTree(const catalogue& c, const bake_options& o);
// Every sprite and frame (and texture) in a grid with its path, for review.
bool WriteContactSheet(const catalogue& c, const std::string& file, const std::string& only, int jobs);
// {"size":[w,h],"pivot":[px,py]} for a sprite of that shape as the baker writes it.
std::string SpriteJson(const sprite_shape& s);

}  // namespace bake
