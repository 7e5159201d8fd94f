#include "platform/sound/audio_device.hpp"

namespace {
class null_audio final : public audio_device {
 public:
  void Tick(double) override {}
  void SetPaused(bool) override {}
  void SetMuted(bool) override {}
};
}  // namespace

std::unique_ptr<audio_device> MakeNullAudio() { return std::make_unique<null_audio>(); }
