// The save loader as the game meets it: the input is save.json, or save.json and save.json.bak
// when it holds the line "--backup--" (the main file before it, the backup after). The game starts
// on the folder (it picks between the two files and checks the record), plays a few frames of its
// first scene and saves; whatever it wrote must load again and pass the record check, and the
// record must survive its own writer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_setup.hpp"
#include "level/scene_entry.hpp"
#include "platform/engine.hpp"
#include "platform/io/preferences.hpp"
#include "platform/io/save_file.hpp"
#include "state/game_fix.hpp"
#include "state/save_record.hpp"

namespace fs = std::filesystem;

namespace {
const fs::path& Folder() {
  static const fs::path dir = [] {
    RegisterGame();
    const fs::path d = fs::temp_directory_path() / ("zantelo-fuzz-save-" + std::to_string(::getpid()));
    std::atexit(
        [] { fs::remove_all(fs::temp_directory_path() / ("zantelo-fuzz-save-" + std::to_string(::getpid()))); });
    return d;
  }();
  return dir;
}

fs::path Assets() {
  const char* baked = std::getenv("ZANTELO_FUZZ_ASSETS");
  return baked && *baked ? fs::path(baked) : fs::path(ZANTELO_DEFAULT_ASSET_DIR);
}

void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The loader's own promises, on the main file's text.
  {
    preference_map values;
    std::vector<std::string> mistyped;
    std::string why;
    if (save_file::Parse(text, values, &why, &mistyped) == save_file::read_result::ok) {
      CheckSaveRecord(values, mistyped, why);
      preference_map again;
      if (save_file::Parse(save_file::Serialize(values), again) != save_file::read_result::ok) __builtin_trap();
      if (again.size() > values.size()) __builtin_trap();
    }
  }

  const fs::path dir = Folder();
  fs::remove_all(dir);
  fs::create_directories(dir);
  static const std::string kSplit = "\n--backup--\n";
  if (const size_t at = text.find(kSplit); at != std::string::npos) {
    Write(dir / save_file::kMain, text.substr(0, at));
    Write(dir / save_file::kBackup, text.substr(at + kSplit.size()));
  } else {
    Write(dir / save_file::kMain, text);
  }

  game_fix::RestoreStartValues();
  {
    engine_options o;
    o.assetDir = Assets();
    o.contentDir = ZANTELO_DEFAULT_CONTENT_DIR;
    o.dataDir = dir;
    o.clock = "2026-03-01T12:00:00Z";
    engine e(o);
    if (!EnterScene(e, "splash")) __builtin_trap();
    for (int f = 0; f < 3; ++f) e.Step(1.0 / 60);
    e.Shutdown();
  }
  // What the game wrote back is a record it takes again as it is.
  preference_map written;
  std::vector<std::string> mistyped;
  std::string why;
  if (save_file::Read(dir / save_file::kMain, written, &why, &mistyped) != save_file::read_result::ok) __builtin_trap();
  if (!CheckSaveRecord(written, mistyped, why)) __builtin_trap();
  return 0;
}
