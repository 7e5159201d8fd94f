#pragma once
// Measurements of drawn pictures for the baker's own checks: what touches the canvas edge, how
// much of a picture is empty margin, where its lowest opaque row sits against its pivot, and
// how light it is. Pictures are drawn in memory, never read back from the tree.
#include <memory>
#include <string>
#include <vector>

#include "catalogue.hpp"

namespace bake {

struct picture_stats {
  std::string name;  // path, with "/NN" for a frame of a list
  const asset_entry* entry = nullptr;
  int frame = 0;
  sprite_shape shape;         // as written to the metadata
  int width = 0, height = 0;  // pixels
  int borderOpaque = 0;       // pixels on the outermost rows and columns with alpha above a half
  // Bounding box of every pixel that is not (nearly) transparent, in pixels, top row first;
  // empty (right < left) for a blank picture.
  int left = 0, top = 0, right = -1, bottom = -1;
  double margin = 0;     // share of the area outside that box
  double lowest = 0;     // world units from the pivot down to the lowest opaque row's bottom edge (negative: below)
  double luminance = 0;  // mean relative luminance of the opaque pixels, alpha weighted
};

// Every sprite, frame and texture of the catalogue whose path starts with `only`, measured in
// parallel.
std::vector<picture_stats> MeasurePictures(const catalogue& c, const std::string& only, int jobs = 0);

// sRGB to relative luminance, and the usual contrast ratio between two luminances.
double Luminance(double r, double g, double b);
double ContrastRatio(double a, double b);

// A level's background as the player sees it behind the play: sky, far, mid and near layers
// composited.
std::unique_ptr<canvas> ComposeBackground(const catalogue& c, const std::string& scene, double ppu);
// The twelve levels' backgrounds side by side with their names, for review and the docs.
bool WriteBackgroundSheet(const catalogue& c, const std::string& file);

}  // namespace bake
