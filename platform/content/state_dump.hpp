#pragma once
#include <filesystem>
#include <string>

class engine;

// The state of the running game as JSON: frame, time, scene, resources asked for and missing,
// class-wide fields of every class that exposes them, and every scene object.
std::string DumpStateJson(engine& e);
bool WriteStateDump(engine& e, const std::filesystem::path& file);
