#pragma once
#include <filesystem>
#include <string>

// A scratch folder under the system temp folder, removed at the end of the test.
class scratch_dir {
 public:
  explicit scratch_dir(const std::string& name);
  ~scratch_dir();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Bakes the paths starting with `only` into dir; returns the number of errors.
int BakeInto(const std::filesystem::path& dir, const std::string& only, int jobs = 0);
