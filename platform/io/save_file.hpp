#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>

// The file side of the preferences store: reading one save file and replacing it safely.
// Layout: {"version":1,"ints":{"key":1,...},"strings":{"key":"text",...}}.

using preference_value = std::variant<int, std::string>;
using preference_map = std::unordered_map<std::string, preference_value>;

namespace save_file {

inline constexpr const char* kMain = "save.json";
inline constexpr const char* kBackup = "save.json.bak";
// Temporary files are "save.json.tmp-<process id>": two processes never write the same one.
inline constexpr const char* kTemporaryPrefix = "save.json.tmp";
std::filesystem::path TemporaryFile(const std::filesystem::path& folder);

enum class read_result { ok, missing, damaged };

// Fills `out` from `file`. A file that cannot be read, parsed or has the wrong shape is damaged
// (`why` says which, to follow the file name); single entries of the wrong type are skipped.
read_result Read(const std::filesystem::path& file, preference_map& out, std::string* why = nullptr);

std::string Serialize(const preference_map& values);

// Creates the folder (mode 0700 for the last level) if it is missing.
bool EnsureFolder(const std::filesystem::path& folder, std::string* error);

// Writes `text` to the temporary file, syncs it, keeps the current save.json as save.json.bak when
// `keepBackup`, moves the temporary file over save.json and syncs the folder. On failure the old
// files are untouched (no temporary file is left) and `error` says why.
bool Replace(const std::filesystem::path& folder, const std::string& text, bool keepBackup,
             std::string* error);

}  // namespace save_file
