#pragma once
#include <memory>
#include <string>

#include "platform/sound/audio_device.hpp"

// Sound through OpenAL Soft: one source per voice, one buffer per clip file (decoded on first
// play). Opens the default output; ALSOFT_DRIVERS=null gives OpenAL's silent output, which still
// advances play positions in real time. Returns null with `why` filled when no output opens; the
// caller then keeps the silent device.
std::unique_ptr<audio_device> MakeOpenAlAudio(std::string* why);
