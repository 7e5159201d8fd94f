#include "tests/include_rules/autoplay_reach.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <string_view>

#include "tests/include_rules/include_rules.hpp"

namespace fs = std::filesystem;

namespace {
// What the autoplay may include from the engine: the view it reads, the input it feeds, values.
constexpr std::array<std::string_view, 5> kAllowed{"platform/view/scene_view.hpp", "platform/io/input.hpp",
                                                   "platform/core/math.hpp", "platform/core/random_source.hpp",
                                                   "platform/core/field_value.hpp"};

// Engine types through which the scene could be written: objects, components, handles, services.
constexpr std::array<std::string_view, 28> kWritable{
    "scene_object",  "component",   "behaviour",          "transform",    "object_ref",    "component_ref",
    "engine",        "scene",       "physics_world",      "physics_body", "physics_shape", "box_shape",
    "polygon_shape", "sprite_view", "mesh_view",          "camera",       "voice",         "ui_canvas",
    "ui_rect",       "ui_text",     "ui_image",           "ui_button",    "ui_layer",      "preferences",
    "resources",     "registry",    "component_registry", "field_ref"};

// Calls that reach the engine or cast away a promise.
constexpr std::array<std::string_view, 5> kCalls{"const_cast", "Engine", "Find", "CopyTemplate", "Remove"};

bool NameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The line without its comment and with string and character literals blanked out.
std::string Code(const std::string& line, bool& inBlock) {
  std::string out;
  for (size_t i = 0; i < line.size(); ++i) {
    if (inBlock) {
      if (line.compare(i, 2, "*/") == 0) inBlock = false, ++i;
      continue;
    }
    if (line.compare(i, 2, "//") == 0) break;
    if (line.compare(i, 2, "/*") == 0) {
      inBlock = true, ++i;
      continue;
    }
    if (line[i] == '"' || line[i] == '\'') {
      const char q = line[i];
      out += ' ';
      for (++i; i < line.size() && line[i] != q; ++i)
        if (line[i] == '\\') ++i;
      continue;
    }
    out += line[i];
  }
  return out;
}

// Whether `word` stands in `code` as a whole name (a member call like `view.Find` is the view's,
// so only free uses count for calls).
bool Names(const std::string& code, std::string_view word, bool freeOnly) {
  for (size_t at = code.find(word); at != std::string::npos; at = code.find(word, at + 1)) {
    const bool before = at == 0 || !NameChar(code[at - 1]);
    const bool after = at + word.size() >= code.size() || !NameChar(code[at + word.size()]);
    if (!before || !after) continue;
    if (freeOnly && at > 0) {
      size_t p = at;
      while (p > 0 && code[p - 1] == ' ') --p;
      if (p > 0 && (code[p - 1] == '.' || (p > 1 && code[p - 1] == '>' && code[p - 2] == '-'))) continue;
    }
    return true;
  }
  return false;
}

void CheckAutoplayFile(const fs::path& file, const std::string& rel, std::vector<std::string>& out) {
  std::ifstream in(file);
  std::string line;
  bool inBlock = false;
  for (int n = 1; std::getline(in, line); ++n) {
    std::string target;
    bool quoted = false;
    const std::string where = rel + ":" + std::to_string(n) + ": ";
    // Includes are read before literals are blanked (the file name is a literal).
    bool probe = inBlock;
    const std::string bare = Code(line.substr(0, line.find("//")), probe);
    if (!inBlock && bare.find("#") != std::string::npos &&
        ParseInclude(line.substr(0, line.find("//")), target, quoted)) {
      const bool own = quoted && target.rfind("autoplay/", 0) == 0;
      const bool allowed = quoted && std::find(kAllowed.begin(), kAllowed.end(), target) != kAllowed.end();
      // The standard library has no '/' or '.' in its header names.
      const bool standard = !quoted && target.find_first_of("/.") == std::string::npos;
      if (!own && !allowed && !standard)
        out.push_back(where + "includes " + target +
                      ": the autoplay sees the scene only through platform/view/scene_view.hpp and acts only through "
                      "platform/io/input.hpp");
      inBlock = probe;
      continue;
    }
    const std::string code = Code(line, inBlock);
    for (std::string_view t : kWritable)
      if (Names(code, t, false))
        out.push_back(where + "names " + std::string(t) +
                      ": the autoplay holds no engine object, component, handle or service it could write through");
    for (std::string_view c : kCalls)
      if (Names(code, c, true))
        out.push_back(where + "calls " + std::string(c) +
                      ": the autoplay reaches the game only through the view and the input layer");
  }
}

// The view's public declarations name no writable engine type: whatever it returns is a value, a
// view or a const reading.
void CheckView(const fs::path& header, const std::string& rel, std::vector<std::string>& out) {
  std::ifstream in(header);
  if (!in) {
    out.push_back(rel + ": missing: the autoplay's read-only view");
    return;
  }
  std::string line;
  bool inBlock = false, isPrivate = false;
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string code = Code(line, inBlock);
    if (code.find("class ") != std::string::npos && code.find('{') != std::string::npos) isPrivate = false;
    if (code.find("private:") != std::string::npos) isPrivate = true;
    if (code.find("public:") != std::string::npos) isPrivate = false;
    if (isPrivate || code.find("class ") == 0 || code.find("friend") != std::string::npos) continue;
    for (std::string_view t : kWritable) {
      if (!Names(code, t, false)) continue;
      // A class name in a forward declaration is no handle.
      if (code.find("class " + std::string(t) + ";") != std::string::npos) continue;
      // The view is built over the engine, once, by the app.
      if (t == "engine" && code.find("explicit scene_view(engine& e)") != std::string::npos) continue;
      out.push_back(rel + ":" + std::to_string(n) + ": the view's public side names " + std::string(t) +
                    ": it must hand out nothing writable");
    }
  }
}
}  // namespace

std::vector<std::string> AutoplayReachBreaks(const fs::path& root) {
  std::vector<std::string> out;
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(root / "autoplay", ec))
    for (auto& e : fs::recursive_directory_iterator(root / "autoplay", ec))
      if (e.is_regular_file() && (e.path().extension() == ".cpp" || e.path().extension() == ".hpp"))
        files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) CheckAutoplayFile(f, f.lexically_relative(root).generic_string(), out);
  CheckView(root / "platform/view/scene_view.hpp", "platform/view/scene_view.hpp", out);
  return out;
}
