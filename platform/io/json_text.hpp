#pragma once
#include <nlohmann/json.hpp>
#include <string>

// Parses JSON text; on a mistake `error` says where: "not valid JSON at line 3, column 7: ...".
bool ParseJsonText(const std::string& text, nlohmann::json& out, std::string& error);
