#include "tests/include_rules/class_field_lists.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
bool IsIdent(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The text with comments blanked out, so names in them are not taken for code.
std::string WithoutComments(const std::string& s) {
  std::string out = s;
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    if (out[i] == '/' && out[i + 1] == '/') {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out[i] == '/' && out[i + 1] == '*') {
      size_t end = out.find("*/", i + 2);
      end = end == std::string::npos ? out.size() : end + 2;
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
    }
  }
  return out;
}

// Splits at commas outside brackets; stops at the first `;` outside brackets.
std::vector<std::string> SplitDeclaration(const std::string& s, size_t from, size_t& end) {
  std::vector<std::string> parts(1);
  int depth = 0;
  for (end = from; end < s.size(); ++end) {
    const char c = s[end];
    if (c == '<' || c == '(' || c == '{' || c == '[') ++depth;
    if (c == '>' || c == ')' || c == '}' || c == ']') --depth;
    if (depth == 0 && c == ';') break;
    if (depth == 0 && c == ',') parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// The declared name of one declarator: the last identifier before its initialiser.
std::string DeclaredName(const std::string& part) {
  size_t stop = part.size();
  int depth = 0;
  for (size_t i = 0; i < part.size(); ++i) {
    const char c = part[i];
    if (c == '<') ++depth;
    if (c == '>') --depth;
    if (depth == 0 && (c == '{' || c == '=')) {
      stop = i;
      break;
    }
    if (depth == 0 && c == '(') return {};  // a function
  }
  size_t e = stop;
  while (e > 0 && !IsIdent(part[e - 1])) --e;
  size_t b = e;
  while (b > 0 && IsIdent(part[b - 1])) --b;
  return part.substr(b, e - b);
}

}  // namespace

std::vector<std::string> UnlistedClassFields(const fs::path& root) {
  std::vector<std::string> out;
  for (const char* folder : {"state", "rules", "level", "hero", "enemies", "crates", "machinery", "menus"}) {
    std::error_code ec;
    if (!fs::is_directory(root / folder, ec)) continue;
    std::vector<fs::path> headers;
    for (auto& e : fs::recursive_directory_iterator(root / folder, ec))
      if (e.is_regular_file() && e.path().extension() == ".hpp") headers.push_back(e.path());
    std::sort(headers.begin(), headers.end());
    for (const fs::path& h : headers) {
      std::ifstream in(h);
      std::stringstream text;
      text << in.rdbuf();
      const std::string s = WithoutComments(text.str());
      const std::string rel = h.lexically_relative(root).generic_string();
      // A class-wide field is declared through ZANTELO_RUN_FIELD or ZANTELO_SCENE_FIELD, which
      // give it its lifetime; a bare one is reset by nobody.
      for (size_t at = s.find("inline static"); at != std::string::npos; at = s.find("inline static", at + 1)) {
        if (at > 0 && IsIdent(s[at - 1])) continue;
        const size_t from = at + std::string("inline static").size();
        const std::string head = s.substr(from, 16);
        if (head.find("const") != std::string::npos) continue;  // const and constexpr
        size_t end = 0;
        for (const std::string& part : SplitDeclaration(s, from, end)) {
          const std::string name = DeclaredName(part);
          if (!name.empty()) out.push_back(rel + ": " + name);
        }
      }
    }
  }
  return out;
}
