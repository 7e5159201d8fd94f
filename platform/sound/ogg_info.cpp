#include <filesystem>

// Length of an OGG file in seconds, or -1.
double OggLengthSeconds(const std::filesystem::path&, int& rate, int& channels) {
  rate = channels = 0;
  return -1;
}
