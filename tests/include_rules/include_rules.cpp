/*
 * Walks the source folders, reads each line as a possible #include and reports those that break
 * the layering between folders. IncludeRuleBreaks gathers and sorts the files, ParseInclude picks
 * the target out of a line, and Why decides from the two paths alone whether the pair is allowed.
 * Included files are never opened, so a target need not exist. Why returns the first reason that
 * applies, so one include gives at most one line of output.
 */
#include "tests/include_rules/include_rules.hpp"

#include <algorithm>
#include <array>
#include <fstream>
#include <optional>
#include <string_view>

namespace fs = std::filesystem;

namespace {
// These folders may not include each other, and both state and rules are barred from including
// them. A new gameplay folder has to be added here and also to the list in IncludeRuleBreaks, or
// its files are not scanned.
constexpr std::array<std::string_view, 6> kGameplay{"level", "hero", "enemies", "crates", "machinery", "menus"};

// What game code (state and the gameplay folders) may take from the engine: the facade, the
// component headers, the services it reads, and plain value types.
constexpr std::array<std::string_view, 12> kGameFacing{
    "platform/api.hpp",
    "platform/core/math.hpp",
    "platform/draw/sprite_view.hpp",
    "platform/draw/mesh_view.hpp",
    "platform/draw/camera.hpp",
    "platform/physics/physics_components.hpp",
    "platform/sound/voice.hpp",
    "platform/ui/ui_components.hpp",
    "platform/io/preferences.hpp",
    "platform/io/wall_clock.hpp",
    "platform/io/input.hpp",
    "platform/physics/physics_world.hpp",  // ray casts and picks
};

// Libraries only the engine talks to.
constexpr std::array<std::string_view, 4> kEngineLibraries{"nlohmann/", "box2d/", "AL/", "stb/"};

// substr clamps to the length of s, so a text shorter than the prefix compares unequal instead of
// reading past its end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The first folder of a path relative to the root ("state", "platform", ...).
std::string TopFolder(std::string_view path) {
  // A path with no slash gives an empty folder, which matches none of the folder names in the
  // rules.
  auto slash = path.find('/');
  return std::string(slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash));
}
// The second folder ("draw" for platform/draw/x.hpp); empty for a file right under the first.
std::string SubFolder(std::string_view path) {
  auto first = path.find('/');
  if (first == std::string_view::npos) return {};
  auto second = path.find('/', first + 1);
  // Two slashes are needed: platform/draw/camera.hpp gives "draw", platform/api.hpp gives "".
  return second == std::string_view::npos ? std::string{} : std::string(path.substr(first + 1, second - first - 1));
}

bool IsGameplay(const std::string& folder) {
  return std::find(kGameplay.begin(), kGameplay.end(), folder) != kGameplay.end();
}
bool IsGameFolder(const std::string& folder) { return folder == "state" || folder == "rules" || IsGameplay(folder); }

bool IsSdl(std::string_view inc) { return StartsWith(inc, "SDL"); }

// Why `file` (relative path) may not include `inc`, or nothing when it may.
std::optional<std::string> Why(const std::string& file, const std::string& inc, bool quoted) {
  // An angle include gets an empty target folder, since it names a library and not a path in the
  // tree.
  const std::string from = TopFolder(file), to = quoted ? TopFolder(inc) : std::string{};
  if (!quoted) {
    if (from != "platform")
      for (auto lib : kEngineLibraries)
        if (StartsWith(inc, lib)) return "only the engine uses this library";
    // Game folders only: app and web are not held to this rule.
    if (IsGameFolder(from) && IsSdl(inc)) return "game code draws through the engine, never SDL";
    if (from == "platform" && IsSdl(inc) && SubFolder(file) != "render")
      return "SDL belongs to the back end in platform/render/";
    // Angle includes end here; the folder rules below are for quoted paths.
    return std::nullopt;
  }
  if (IsGameFolder(from) && (to == "app" || to == "web")) return "game code never includes the programs";
  if (from == "state" && (IsGameplay(to) || to == "rules" || to == "app"))
    return "state/ sits below the gameplay folders";
  if (from == "rules" && (IsGameplay(to) || to == "app")) return "rules/ sits below the gameplay folders";
  if (IsGameplay(from) && IsGameplay(to) && from != to)
    return "gameplay folders sit side by side: what two of them share belongs in rules/";
  if (from == "platform" && (IsGameFolder(to) || to == "app")) return "the engine knows no game folder";
  // The whole path must match an entry of kGameFacing, so platform/draw/camera.hpp passes and
  // platform/draw/renderer.hpp does not.
  if (IsGameFolder(from) && to == "platform" &&
      std::find(kGameFacing.begin(), kGameFacing.end(), inc) == kGameFacing.end())
    return "game code uses platform/api.hpp, the component headers and the services";
  if (from == "platform" && to == "platform") {
    const std::string a = SubFolder(file), b = SubFolder(inc);
    if (a == "draw" && (b == "ui" || b == "render")) return "draw/ sits below ui/ and the back end";
    if (a == "ui" && b == "render") return "ui/ sits below the back end";
    if (a == "resources" && b == "content") return "resources never call back into the content loader";
    if (a == "physics" && (b == "draw" || b == "ui" || b == "render")) return "physics reads no drawing component";
    // A header right under platform/ has an empty subfolder, so core may not take
    // platform/engine.hpp either. The one header allowed from outside core is asset_types.hpp.
    if (a == "core" && b != "core" && inc != "platform/resources/asset_types.hpp")
      return "core/ is the bottom of the engine";
  }
  return std::nullopt;
}
}  // namespace

bool ParseInclude(std::string_view line, std::string& target, bool& quoted) {
  // Returns the first position at or after i that is not a space or tab, at most line.size(), so
  // the substr calls below cannot throw.
  auto skip = [&](std::size_t i) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    return i;
  };
  std::size_t i = skip(0);
  // A commented-out include stops here, because its first mark is a slash and not '#'.
  if (i >= line.size() || line[i] != '#') return false;
  i = skip(i + 1);
  if (line.substr(i, 7) != "include") return false;
  i = skip(i + 7);
  // Also turns away longer directives: in #include_next <x> the character after "include" is an
  // underscore.
  if (i >= line.size() || (line[i] != '"' && line[i] != '<')) return false;
  quoted = line[i] == '"';
  // The closing mark has to match the opening one. target is written only on success, but quoted
  // is already set when the close is missing.
  const std::size_t close = line.find(quoted ? '"' : '>', i + 1);
  if (close == std::string_view::npos) return false;
  target = std::string(line.substr(i + 1, close - i - 1));
  return true;
}

std::vector<std::string> IncludeRuleBreaks(const fs::path& root) {
  std::vector<std::string> out;
  std::vector<fs::path> files;
  for (const std::string folder :
       {"app", "web", "state", "rules", "platform", "level", "hero", "enemies", "crates", "machinery", "menus"}) {
    std::error_code ec;
    // A folder that is absent is skipped, so the check also works on a tree holding a single
    // folder.
    if (!fs::is_directory(root / folder, ec)) continue;
    for (auto& e : fs::recursive_directory_iterator(root / folder, ec))
      if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".hpp"))
        files.push_back(e.path());
  }
  // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    // generic_string gives forward slashes on every platform, which TopFolder and SubFolder split
    // on.
    const std::string rel = f.lexically_relative(root).generic_string();
    std::ifstream in(f);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      std::string target;
      bool quoted = false;
      if (!ParseInclude(line, target, quoted)) continue;
      if (auto why = Why(rel, target, quoted))
        out.push_back(rel + ":" + std::to_string(n) + ": includes " + target + ": " + *why);
    }
  }
  return out;
}
