// The input-script reader: any bytes as an --input file. A script that loads is fed to the input
// frame by frame, and what the recorder writes of its events reads back as the same events.
#include <cstdint>
#include <string>

#include "platform/io/input.hpp"
#include "platform/io/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  input_script script;
  std::string error;
  if (!script.Parse(text, "fuzz", &error)) return 0;
  input in;
  int64_t last = -1;
  for (const input_event& e : script.events()) {
    if (e.frame == last) continue;
    last = e.frame;
    in.BeginFrame();
    script.Apply(e.frame, in);
  }
  std::string written;
  std::vector<input_event> kept;
  for (const input_event& e : script.events()) {
    const bool isKey = e.type == input_event::kind::key || e.type == input_event::kind::keyup;
    // The recorder leaves out names its format cannot carry.
    if (isKey && (e.key.empty() || e.key.find_first_of("#\n\r") != std::string::npos)) continue;
    written += input_recorder::Format(e) + "\n";
    kept.push_back(e);
  }
  input_script again;
  if (!again.Parse(written, "fuzz-again", &error)) __builtin_trap();
  if (again.events() != kept) __builtin_trap();
  return 0;
}
