/*
 * Turns the exception nlohmann::json throws on bad text into a false return and a message stripped
 * of the library's tag.
 */
#include "platform/io/json_text.hpp"

bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error) {
  try {
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 7: syntax error ..."
    std::string what = e.what();
    // The blank between the words keeps this from matching "parse_error" inside the bracketed tag.
    const std::string marker = "parse error ";
    if (auto at = what.find(marker); at != std::string::npos) what = what.substr(at + marker.size());
    else if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
    error = "not valid JSON " + what;
    out = nlohmann::json();
    return false;
  }
}
