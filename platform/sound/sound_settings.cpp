/*
 * Stores the two volumes as a JSON object in the given folder. Load starts from the defaults and
 * replaces only the values it can read. Save writes a temporary file first and renames it over the
 * old one, so a failed write leaves the earlier settings in place.
 */
#include "platform/sound/sound_settings.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.hpp"
#include "platform/io/read_file.hpp"

namespace fs = std::filesystem;

namespace {
constexpr const char* kFile = "settings.json";

// A key that is absent or not a number gives the fallback; a number is clamped, so 1.7 loads as 1.
float Volume(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return fallback;
  return std::clamp(it->get<float>(), 0.0f, 1.0f);
}
}  // namespace

sound_settings sound_settings::Load(const fs::path& folder) {
  sound_settings s;
  if (folder.empty()) return s;
  const file_text f = ReadWholeFile(folder / kFile);
  if (f.result == file_text::status::missing) return s;
  if (!f.ok()) {
    LogLine((folder / kFile).string() + " " + f.reason + "; using the default volumes");
    return s;
  }
  // With exceptions turned off, bad JSON comes back as a discarded value, which the object check
  // also turns down.
  auto j = nlohmann::json::parse(f.text, nullptr, false);
  if (!j.is_object()) {
    LogLine((folder / kFile).string() + " is damaged; using the default volumes");
    return s;
  }
  s.musicVolume = Volume(j, "musicVolume", s.musicVolume);
  s.effectsVolume = Volume(j, "effectsVolume", s.effectsVolume);
  return s;
}

bool sound_settings::Save(const fs::path& folder) const {
  if (folder.empty()) return false;
  std::error_code ec;
  fs::create_directories(folder, ec);
  nlohmann::json j = {{"musicVolume", musicVolume}, {"effectsVolume", effectsVolume}};
  fs::path tmp = folder / (std::string(kFile) + ".tmp");
  {
    std::ofstream out(tmp, std::ios::trunc);
    out << j.dump(2) << '\n';
    // Pushes buffered text out now, so that a full disk shows in the stream state checked next.
    out.flush();
    if (!out) return false;
  }
  // The stream is closed by the end of its block before this, as Windows does not rename a file
  // that is open for writing.
  fs::rename(tmp, folder / kFile, ec);
  return !ec;
}
