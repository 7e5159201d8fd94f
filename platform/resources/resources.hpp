#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/resources/asset_types.hpp"
#include "platform/resources/atlas_table.hpp"

// Assets by resource path, from the baked asset tree and from content/. Each asset is loaded
// once and shared. A missing path gives an empty result and is remembered, so a test can assert
// that a run asked for nothing that is not there.
class resources {
 public:
  void SetRoots(std::filesystem::path assetDir, std::filesystem::path contentDir);
  const std::filesystem::path& assetDir() const { return assetDir_; }
  const std::filesystem::path& contentDir() const { return contentDir_; }

  sprite_ptr Sprite(const std::string& path);
  // Whether the tree holds the sprite (on an atlas page or in a file of its own), without
  // loading it or counting it as asked for.
  bool HasSprite(const std::string& path);
  // Every sprite in the folder, in name order.
  frame_list Frames(const std::string& folder);
  texture_ptr Texture(const std::string& path);
  sound_ptr Sound(const std::string& path);
  material_ptr Material(const std::string& path);
  template_ptr Template(const std::string& path);
  // A content file (scene, template) by its path under content/, e.g. "scenes/title-screen.json".
  std::filesystem::path ContentFile(const std::string& relative) const { return contentDir_ / relative; }
  // A font from the baked tree ("fonts/display"), as a file path, or empty.
  std::filesystem::path Font(const std::string& path);

  // The picture files of sprites and textures held by something besides this cache (a component,
  // a material, the game's asset lists).
  std::set<std::string> FilesInUse() const;
  // The sound files of clips held by something besides this cache.
  std::set<std::string> SoundFilesInUse() const;
  // Every template loaded so far.
  std::vector<template_ptr> Templates() const;

  const std::set<std::string>& requested() const { return requested_; }
  const std::set<std::string>& missing() const { return missing_; }
  // Logs a content error the first time this engine meets it: every copy of a template, and
  // every entry into a scene, has the same fault, and repeating it buries every other line.
  void SayOnce(const std::string& line);
  void ForgetMissing() { missing_.clear(); }

 private:
  void Note(const std::string& kind, const std::string& path, bool found);
  const atlas_table& atlas();
  std::filesystem::path assetDir_, contentDir_;
  std::unordered_map<std::string, sprite_ptr> sprites_;
  std::unordered_map<std::string, frame_list> frames_;
  std::unordered_map<std::string, texture_ptr> textures_;
  std::unordered_map<std::string, sound_ptr> sounds_;
  std::unordered_map<std::string, material_ptr> materials_;
  std::unordered_map<std::string, template_ptr> templates_;
  std::set<std::string> requested_;
  std::set<std::string> missing_;
  std::set<std::string> said_;
  atlas_table atlas_;
  bool atlasRead_ = false;
};

// Reads the pixel size from a PNG header; false if the file is not a PNG.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height);
// Reads the length and format of a WAV or OGG file; false if it cannot be read.
bool ReadSoundInfo(const std::filesystem::path& file, sound_clip& out);
