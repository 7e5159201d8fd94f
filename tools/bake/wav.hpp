#pragma once
#include <string>

#include "catalogue.hpp"

namespace bake {

// 16-bit PCM mono. Samples are clamped to -1..1.
bool WriteWav(const std::string& file, const audio& a);
// Reads a 16-bit PCM file written by WriteWav (first channel only).
bool ReadWav(const std::string& file, audio& out);

}  // namespace bake
