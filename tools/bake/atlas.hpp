#pragma once
// Atlas pages: the tree's small pictures packed onto shared pages, written after the pictures.
#include <string>
#include <vector>

#include "catalogue.hpp"

namespace bake {

// The smallest largest-texture the game plans for (a device that takes the plain level splash
// pictures): no page is larger on either side.
constexpr int kAtlasPage = 1024;
// Larger pictures keep a texture of their own: a page gains nothing from holding one.
constexpr int kAtlasLargest = 512;

struct atlas_report {
  int files = 0;
  unsigned long long bytes = 0;
  std::vector<std::string> errors;
};

// The pages a picture goes on: the pictures one kind of scene shows together (a level's own
// pieces, one thug figure, the hero, the interface), so that a scene holds few pages it does not
// draw from.
std::string AtlasGroup(const std::string& path);

// Reads back every sprite and frame picture of the catalogue that the tree under `root` holds
// (whatever part of it was baked), packs those that fit onto pages of each group and writes
// `atlas/<group>-<n>.png` and `atlas/table.json`:
//   {"pages":{"atlas/ui-0":[w,h],...},"sprites":{"<path>":{"page":"atlas/ui-0","rect":[x,y,w,h]},...}}
// with rect in page pixels from the top left. Each picture is surrounded by a copy of its edge
// pixels, so filtered drawing of the rectangle matches drawing the picture alone. The pictures'
// own files stay (tools and tests read them); the game draws from the pages. Files in `atlas/`
// this pass did not write are removed.
atlas_report WriteAtlas(const catalogue& cat, const std::string& root, int jobs);

}  // namespace bake
