#include "app/desktop.hpp"

#include <cstdio>

int RunDesktop(const app_options&, const char*) {
  std::fprintf(stderr, "zantelo: the desktop window is not available in this build; use --headless\n");
  return 1;
}
