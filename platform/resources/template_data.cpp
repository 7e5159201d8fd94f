#include "platform/resources/template_data.hpp"

#include <fstream>

#include "platform/core/log.hpp"

namespace fs = std::filesystem;

std::shared_ptr<const template_data> ParseTemplateFile(const fs::path& file, const std::string&) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return nullptr;  // a plain missing path: counted, not logged
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogLine(file.string() + ": cannot read the file");
    return nullptr;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    LogLine(file.string() + ": not valid JSON");
    return nullptr;
  }
  if (!j.is_object()) {
    LogLine(file.string() + ": a template must be one object");
    return nullptr;
  }
  auto data = std::make_shared<template_data>();
  data->file = file.string();
  data->root = std::move(j);
  return data;
}
