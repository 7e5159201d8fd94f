// The scene and template loader: the input is used as a scene, as a template that a scene copies
// twice, and as a material, beside the game's real templates, materials and baked assets. Each
// scene is prepared (its pictures found through its templates, as before a scene change), loaded
// and stepped a few frames.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_setup.hpp"
#include "platform/engine.hpp"

namespace fs = std::filesystem;

namespace {
fs::path Root() {
  static const fs::path root = [] {
    const fs::path dir = fs::temp_directory_path() / ("zantelo-fuzz-content-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path real = ZANTELO_DEFAULT_CONTENT_DIR;
    for (const char* sub : {"scenes", "prefabs", "materials"}) {
      fs::create_directories(dir / sub);
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(real / sub, ec))
        fs::create_symlink(entry.path(), dir / sub / entry.path().filename());
    }
    std::ofstream(dir / "scenes" / "host.json")
        << R"({"objects":[{"template":"prefabs/fuzz"},{"name":"second","template":"prefabs/fuzz","children":[{"template":"prefabs/fuzz"}]}]})";
    RegisterGame();
    std::atexit(
        [] { fs::remove_all(fs::temp_directory_path() / ("zantelo-fuzz-content-" + std::to_string(::getpid()))); });
    return dir;
  }();
  return root;
}

fs::path Assets() {
  const char* baked = std::getenv("ZANTELO_FUZZ_ASSETS");
  return baked && *baked ? fs::path(baked) : fs::path(ZANTELO_DEFAULT_ASSET_DIR);
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
  // Truncating keeps the tail of a longer earlier input out of this one. The stream closes on
  // return, so the bytes are written before the engine reads them.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path root = Root();
  Write(root / "scenes" / "fuzz.json", data, size);
  Write(root / "prefabs" / "fuzz.json", data, size);
  Write(root / "materials" / "fuzz.json", data, size);
  engine_options o;
  o.contentDir = root;
  o.assetDir = Assets();
  engine e(o);
  for (const char* scene : {"fuzz", "host"}) {
    e.PrepareScene(scene);
    e.LoadSceneNow(scene);
    for (int f = 0; f < 3; ++f) e.Step(1.0 / 60);
  }
  e.resources().Material("materials/fuzz");
  return 0;
}
