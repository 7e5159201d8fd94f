/*
 * Parses the command line, then prints the usage text or hands over to the windowed or headless
 * run, whose result is the exit status.
 */
#include <cstdio>
#include <string>

#include "app/desktop.hpp"
#include "app/headless.hpp"
#include "app/options.hpp"

int main(int argc, char** argv) {
  std::string error;
  auto options = ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "zantelo: %s\n", error.c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(Usage(), stdout);
    return 0;
  }
  return options->headless ? RunHeadless(*options, argv[0]) : RunDesktop(*options, argv[0]);
}
