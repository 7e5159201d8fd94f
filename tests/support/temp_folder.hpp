#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A temporary folder of this test alone: ctest runs test cases in parallel processes.
inline std::filesystem::path TestTempFolder(const std::string& tag) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "none";
  return std::filesystem::temp_directory_path() / ("zantelo-" + tag + "-" + name + "-" + std::to_string(::getpid()));
}
