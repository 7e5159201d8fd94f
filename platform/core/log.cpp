#include "platform/core/log.hpp"

#include <cstdio>
#include <vector>

namespace {
std::vector<std::string>& Lines() {
  static std::vector<std::string> lines;
  return lines;
}
}  // namespace

std::string OneLine(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c != 0x7f) {
      out += static_cast<char>(c);
      continue;
    }
    static const char* hex = "0123456789abcdef";
    out += c == '\n' ? std::string("\\n") : std::string("\\x") + hex[c >> 4] + hex[c & 15];
  }
  return out;
}

void LogLine(const std::string& line) {
  // Names from the command line or a file may hold anything: each line stays one line, and no
  // byte of it drives the terminal.
  const std::string safe = OneLine(line);
  std::fprintf(stderr, "zantelo: %s\n", safe.c_str());
  if (Lines().size() < 1000) Lines().push_back(safe);
}
const std::vector<std::string>& LoggedLines() { return Lines(); }
void ClearLoggedLines() { Lines().clear(); }
