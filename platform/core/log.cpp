#include "platform/core/log.hpp"

#include <cstdio>
#include <vector>

namespace {
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

void LogLine(const std::string& line) {
  std::fprintf(stderr, "zantelo: %s\n", line.c_str());
  if (Lines().size() < 1000) Lines().push_back(line);
}
const std::vector<std::string>& LoggedLines() { return Lines(); }
void ClearLoggedLines() { Lines().clear(); }
