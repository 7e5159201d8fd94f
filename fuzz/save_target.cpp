// The save loader: any bytes as save.json. Whatever loads must pass the game's record check
// without harm, and the record the game would write back must load again.
#include <cstdint>
#include <string>

#include "platform/io/save_file.hpp"
#include "state/save_record.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  preference_map values;
  std::vector<std::string> mistyped;
  std::string why;
  if (save_file::Parse(text, values, &why, &mistyped) != save_file::read_result::ok) return 0;
  CheckSaveRecord(values, mistyped, why);
  preference_map again;
  if (save_file::Parse(save_file::Serialize(values), again) != save_file::read_result::ok) __builtin_trap();
  if (again.size() > values.size()) __builtin_trap();
  return 0;
}
