#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"

// Assets loaded by resource path. Pixels and samples are loaded lazily by the drawing and sound
// back ends (headless runs never decode a picture); these records carry what game code reads.

struct sprite {
  std::string path;        // resource path, e.g. "objects/crate-wood"
  std::string file;        // the PNG on disk
  vec2 size{1, 1};         // in world units
  vec2 pivot{0.5f, 0.5f};  // normalised, (0,0) bottom-left
  // The part of the sprite's rectangle its picture covers (frames are stored cut to their
  // content), normalised like the pivot.
  vec2 cropMin{0, 0}, cropMax{1, 1};
  // The picture's rectangle in `file`'s texture (an atlas page holds many), as fractions of the
  // texture from its top-left corner.
  vec2 uvMin{0, 0}, uvMax{1, 1};
  int pixelWidth = 0, pixelHeight = 0;
};

struct texture {
  std::string path;
  std::string file;
  int width = 0, height = 0;
};

struct sound_clip {
  std::string path;
  std::string file;
  double length = 0;  // seconds
  int sampleRate = 0;
  int channels = 0;
};

// Materials are shared and mutable: recolouring one recolours everything that uses it.
struct material {
  std::string path;
  color tint = color::white();
  std::shared_ptr<const ::texture> texture;
};

struct template_data;  // parsed template, opaque outside the content loader
struct template_asset {
  std::string path;
  std::shared_ptr<const template_data> data;
};

using sprite_ptr = std::shared_ptr<const sprite>;
using texture_ptr = std::shared_ptr<const texture>;
using sound_ptr = std::shared_ptr<const sound_clip>;
using material_ptr = std::shared_ptr<material>;
using template_ptr = std::shared_ptr<const template_asset>;
using frame_list = std::vector<sprite_ptr>;
