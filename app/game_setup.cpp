/*
 * Resolves the folders, the seed, the screen and the clock into the settings an engine is built
 * from.
 */
#include "app/game_setup.hpp"

#include <chrono>
#include <filesystem>

#include "platform/core/log.hpp"
#include "platform/io/preferences.hpp"

namespace fs = std::filesystem;

namespace {
// An explicit folder wins and is returned unchecked, so a mistyped one is not replaced by another;
// RunDesktop tests the result later. Next comes the folder near the program, if it exists, then
// the built-in path.
fs::path Pick(const std::string& given, const fs::path& nextToProgram, const char* built) {
  std::error_code ec;
  if (!given.empty()) return given;
  if (!nextToProgram.empty() && fs::is_directory(nextToProgram, ec)) return nextToProgram;
  return built;
}
}  // namespace

engine_options MakeEngineOptions(const app_options& o, const char* argv0) {
  engine_options e;
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  // Two levels up from the program: /opt/z/bin/zantelo gives /opt/z, so its assets are looked for
  // in /opt/z/assets.
  fs::path base = exe.has_parent_path() ? exe.parent_path().parent_path() : fs::path{};
  e.assetDir = Pick(o.assetDir, base.empty() ? fs::path{} : base / "assets", ZANTELO_DEFAULT_ASSET_DIR);
  e.contentDir = Pick(o.contentDir, base.empty() ? fs::path{} : base / "content", ZANTELO_DEFAULT_CONTENT_DIR);
  e.dataDir = o.dataDir.empty() ? preferences::DefaultFolder() : fs::path(o.dataDir);
  if (e.dataDir.empty()) LogLine("no data folder (set HOME or use --data-dir): progress will not be saved");
  e.seed = o.seedGiven ? o.seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  e.screen = {o.screenWidth, o.screenHeight};
  e.clock = o.clock;
  return e;
}
