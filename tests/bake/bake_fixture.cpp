/*
 * Gives a test an empty folder to bake into, named after the test and the process, clears it
 * afterwards, and reduces a bake's error list to a count.
 */
#include "bake_fixture.hpp"

#include <unistd.h>

#include "tree_writer.hpp"

namespace fs = std::filesystem;

scratch_dir::scratch_dir(const std::string& name) {
  // The process id keeps test programs running at the same time out of each other's folders;
  // within one process the name has to differ, as with det-a and det-b.
  path_ = fs::temp_directory_path() / ("zantelo-bake-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(path_);
  fs::create_directories(path_);
}

scratch_dir::~scratch_dir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

int BakeInto(const fs::path& dir, const std::string& only, int jobs) {
  bake::bake_report r = bake::BakeTree(bake::Catalogue(), {dir.string(), only, jobs});
  return int(r.errors.size());
}
