#pragma once
#include <string>

#include "catalogue.hpp"

namespace bake {

// Ogg Vorbis, mono, at the quality the music is heard at (about 64 kbit/s). The same samples
// always give the same bytes: the stream serial is fixed and no date or tool name is written.
bool WriteOgg(const std::string& file, const audio& a);

}  // namespace bake
