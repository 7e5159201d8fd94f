/*
 * Loads a template's JSON into a shared, read-only record that keeps the parsed tree beside its
 * file name, and returns null for any file it cannot use.
 */
#include "platform/resources/template_data.hpp"

#include "platform/core/log.hpp"
#include "platform/io/json_text.hpp"
#include "platform/io/read_file.hpp"

namespace fs = std::filesystem;

std::shared_ptr<const template_data> ParseTemplateFile(const fs::path& file, const std::string&) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return nullptr;  // a plain missing path: counted, not logged
  const file_text f = ReadWholeFile(file);
  nlohmann::json j;
  std::string error;
  // When the read fails, the parser is not run and `error` stays empty, so the message takes the
  // reader's reason instead.
  if (!f.ok() || !ParseJsonText(f.text, j, error)) {
    LogLine(file.string() + ": " + (f.ok() ? error : f.reason));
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
