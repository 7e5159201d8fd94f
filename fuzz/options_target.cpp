// The option parser: the input is a command line, arguments separated by NUL bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"zantelo"};
  std::string current;
  for (size_t i = 0; i < size && args.size() < 64; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current += static_cast<char>(data[i]);
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::string error;
  auto options = ParseOptions(static_cast<int>(args.size()), argv.data(), error);
  if (!options && error.empty()) __builtin_trap();                          // every refusal says why
  if (!options && error.find('\n') != std::string::npos) __builtin_trap();  // in one line
  return 0;
}
