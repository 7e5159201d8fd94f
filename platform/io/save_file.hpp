#pragma once
#include <filesystem>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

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
// Removes temporary files left by killed runs (call only while holding the folder's lock).
void RemoveStaleTemporaries(const std::filesystem::path& folder);

// Unreadable is not damage: a file closed to this user, an I/O error, a folder or a pipe in the way
// may hold a good record the player can reach again, so it is never set aside nor replaced.
enum class read_result { ok, missing, damaged, unreadable };

// Fills `out` from `file`. A file that was read but cannot be parsed, has the wrong shape or is
// larger than any record is damaged (`why` says which, to follow the file name). Numbers are held to whole ints
// (rounded, then clamped to the int range), never dropped; entries of a type the store cannot hold are skipped and
// their keys listed in `mistyped`, for the record check to judge.
read_result Read(const std::filesystem::path& file, preference_map& out, std::string* why = nullptr,
                 std::vector<std::string>* mistyped = nullptr);

// The same from the text of a file.
read_result Parse(const std::string& text, preference_map& out, std::string* why = nullptr,
                  std::vector<std::string>* mistyped = nullptr);

// Moves a file that could not be trusted aside as save.json.damaged-<n> (the first free n), for
// the player to rescue. Returns the new path, or empty (with `error`) if it could not be moved.
std::filesystem::path KeepDamaged(const std::filesystem::path& file, std::string* error);

std::string Serialize(const preference_map& values);

// Creates the folder (mode 0700 for the last level) if it is missing.
bool EnsureFolder(const std::filesystem::path& folder, std::string* error);

// Writes `text` to the temporary file, syncs it, moves it over save.json and syncs the folder; when
// `keepBackup`, the save.json it replaced becomes save.json.bak, but only once the new one is in
// place. On failure the old files are untouched (no temporary file is left) and `error` says why.
// A backup that could not be refreshed (a folder in its place) does not fail the save: `warning`
// says so, and is empty otherwise.
bool Replace(const std::filesystem::path& folder, const std::string& text, bool keepBackup, std::string* error,
             std::string* warning = nullptr);

}  // namespace save_file
