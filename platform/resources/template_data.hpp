#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// A template as parsed from its file: one object tree, copied on every CopyTemplate.
struct template_data {
  std::string file;  // named in error messages
  nlohmann::json root;
};

// Parses a template file (the content loader copies the tree); logs one line and returns null if it is not a readable
// object tree.
std::shared_ptr<const template_data> ParseTemplateFile(const std::filesystem::path& file, const std::string& path);
