/*
 * Passes a voice's calls on to the current engine's audio device. With no engine, Play and Stop do
 * nothing, while time and SetTime work on the position field directly.
 */
#include "platform/sound/voice.hpp"

#include "platform/engine.hpp"
#include "platform/sound/audio_device.hpp"

namespace {
// Looked up on every call, so no device pointer is kept beyond the engine's life.
audio_device* Device() { return engine::exists() ? &engine::current().audioDevice() : nullptr; }
}  // namespace

void voice::OnAttached() {
  if (auto* d = Device()) d->Add(*this);
}
void voice::OnDetached() {
  if (auto* d = Device()) d->Remove(*this);
}
void voice::OnFieldsLoaded() {
  if (playAtStart) Play();
}
void voice::Play() {
  if (auto* d = Device()) d->Play(*this);
}
void voice::Stop() {
  if (auto* d = Device()) d->Stop(*this);
}
bool voice::playing() const { return sounding; }
double voice::time() const {
  auto* d = Device();
  return d ? d->Time(*this) : position;
}
void voice::SetTime(double seconds) {
  if (auto* d = Device()) d->SetTime(*this, seconds);
  else position = seconds;
}
