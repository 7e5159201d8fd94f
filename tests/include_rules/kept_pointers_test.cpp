// Game headers keep other objects and components through handles (object_ref, component_ref<T>),
// never as raw pointers: a pointer kept across frames dangles once its object is removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Accepts one identifier, with colons so that a qualified type such as std::string passes. Spaces
// fail, which keeps statements out: "return a * b;" splits at the star into "return a" and "b",
// and the first is no name.
bool IsName(const std::string& s) {
  if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':')) return false;
  return true;
}

std::string Trim(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return s.substr(i);
}

// Changes s only when the prefix matches. Callers pass the keyword with its trailing space, so
// "const " does not bite into a name like constant.
bool StripPrefix(std::string& s, const std::string& prefix) {
  if (s.rfind(prefix, 0) != 0) return false;
  s = Trim(s.substr(prefix.size()));
  return true;
}

// The pointed-to type of a member declared as `T* name;`, `T* name = nullptr;` or as a list
// `std::vector<T*> name;`, or "" when the line declares no such member.
std::string KeptPointerType(std::string line) {
  // The comment goes first, so a trailing note hides neither the semicolon nor adds a star of its
  // own.
  line = Trim(line.substr(0, line.find("//")));
  // A parenthesis marks a function or a call, so a method returning a pointer is not taken for a
  // member.
  if (line.empty() || line.back() != ';' || line.find('(') != std::string::npos) return "";
  line.pop_back();
  if (const size_t eq = line.find('='); eq != std::string::npos) {
    // Any other initialiser rules the line out, so "area = w * h;" is not read as a pointer.
    if (Trim(line.substr(eq + 1)) != "nullptr" && Trim(line.substr(eq + 1)) != "{}") return "";
    line = Trim(line.substr(0, eq));
  }
  // Loops until none matches, so the keywords may come in any order.
  while (StripPrefix(line, "inline ") || StripPrefix(line, "static ") || StripPrefix(line, "const ")) {
  }
  const size_t lt = line.find('<'), star = line.find('*');
  if (star == std::string::npos) return "";
  // A '<' before the star means the pointer is a template argument: "std::vector<scene_object*>
  // crates" gives the type scene_object, provided only spaces stand between the star and the '>'.
  if (lt != std::string::npos && lt < star) {  // a list of pointers
    const size_t gt = line.find('>', star);
    if (gt == std::string::npos || Trim(line.substr(star + 1, gt - star - 1)) != "") return "";
    std::string type = Trim(line.substr(lt + 1, star - lt - 1));
    StripPrefix(type, "const ");
    return IsName(type) && IsName(Trim(line.substr(gt + 1))) ? type : "";
  }
  // A plain member splits at the star: "voice* music" gives voice and music, and both halves must
  // be names.
  const std::string type = Trim(line.substr(0, star)), name = Trim(line.substr(star + 1));
  return IsName(type) && IsName(name) ? type : "";
}

// Text pointers (const char*) name things and keep nothing alive, so they are allowed.
std::vector<std::string> KeptPointers(const fs::path& root) {
  std::vector<std::string> found;
  for (const char* folder : {"state", "level", "hero", "enemies", "crates", "machinery", "menus"}) {
    if (!fs::exists(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".hpp") continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        const std::string type = KeptPointerType(line);
        // The const was already stripped, so a const char* member arrives as "char" and is let
        // through here.
        if (!type.empty() && type != "char")
          found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(n) + ": " + Trim(line));
      }
    }
  }
  return found;
}

TEST(kept_pointers, GameHeadersKeepHandlesNotPointers) {
  for (const std::string& line : KeptPointers(ZANTELO_SOURCE_DIR))
    ADD_FAILURE() << line << "  (keep an object_ref or component_ref<T>)";
}

TEST(kept_pointers, TheCheckCatchesAPointerMember) {
  const fs::path root = fs::temp_directory_path() /
                        ("zantelo-kept-pointers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::remove_all(root);
  fs::create_directories(root / "hero");
  std::ofstream(root / "hero" / "a.hpp") << "class a {\n  voice* music = nullptr;\n  const char* label;\n"
                                            "  std::vector<scene_object*> crates;\n  object_ref target;\n};\n";
  const auto found = KeptPointers(root);
  // Stops the test on a wrong count, since the next lines index both entries. They come in line
  // order because there is only one file.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].find("voice* music"), std::string::npos);
  EXPECT_NE(found[1].find("scene_object*"), std::string::npos);
  fs::remove_all(root);
}
}  // namespace
