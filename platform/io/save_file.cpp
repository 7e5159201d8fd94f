/*
 * Turns the preference map into JSON text and back, and swaps the save files on disk. Reading goes
 * from ReadWholeFile to Parse, which hands over values only when the whole record has the right
 * shape. Writing goes through Replace: a synced temporary file, a second name for the current
 * save, then two renames, so save.json goes from one whole record to the next. No state is kept
 * between calls; the steps meet only through fixed file names in the folder.
 */
#include "platform/io/save_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/io/read_file.hpp"

namespace save_file {
namespace {

using json = nlohmann::json;

// Reads errno as it stands, so call it right after the failing call, before anything else can
// change it.
std::string ErrnoText(const char* what, const std::filesystem::path& p) {
  return std::string(what) + " " + p.string() + ": " + std::strerror(errno);
}

// A write may take fewer bytes than it was given, so this goes on from where the last one stopped.
// Empty text succeeds without a write.
bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool WriteTemporary(const std::filesystem::path& tmp, const std::string& text, std::string* error) {
  // O_TRUNC empties a leftover of the same name, and O_NOFOLLOW makes the open fail if that name
  // is a symbolic link, instead of writing to its target. Mode 0600 keeps a new file to its owner.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    *error = ErrnoText("cannot create", tmp);
    return false;
  }
  bool ok = WriteAll(fd, text);
  if (!ok) *error = ErrnoText("cannot write", tmp);
  // The data has to reach the disk before the caller renames the file; otherwise a power cut could
  // leave the final name on an empty or partial file.
  if (ok && ::fsync(fd) != 0) {
    *error = ErrnoText("cannot sync", tmp);
    ok = false;
  }
  // Closed on every path, but its error is reported only if nothing failed earlier, so the first
  // reason is the one kept.
  if (::close(fd) != 0 && ok) {
    *error = ErrnoText("cannot close", tmp);
    ok = false;
  }
  if (!ok) ::unlink(tmp.c_str());
  return ok;
}

// A second name for the current save.json, to become save.json.bak once the new save.json is in
// place: a hard link where the file system has them, else a synced copy. Empty if there is none.
std::filesystem::path StageBackup(const std::filesystem::path& main, const std::filesystem::path& folder,
                                  std::string* warning) {
  if (::access(main.c_str(), F_OK) != 0) return {};
  // With process id 42 this is save.json.tmp-bak-42, distinct from the save.json.tmp-42 that holds
  // the new record. Both begin with kTemporaryPrefix, so RemoveStaleTemporaries finds either one
  // after a kill.
  const auto staged = folder / (std::string(kTemporaryPrefix) + "-bak-" + std::to_string(::getpid()));
  ::unlink(staged.c_str());
  // Both names now lead to the same file. Renaming the new record over save.json takes away only
  // that name, and the old contents live on under the staged one.
  if (::link(main.c_str(), staged.c_str()) == 0) return staged;
  file_text old = ReadWholeFile(main);
  std::string error;
  if (old.ok() && WriteTemporary(staged, old.text, &error)) return staged;
  *warning = "the previous copy " + std::string(kBackup) +
             " was not refreshed: " + (old.ok() ? error : main.string() + " " + old.reason);
  return {};
}

void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // some file systems cannot sync folders; the renames are done either way
  ::close(fd);
}

// Whole ints from any JSON number: 2.5 and 1e20 are a damaged or hand-edited save's way of saying
// a number, not a reason to forget the key.
int ToInt(const json& v) {
  // Must come first: the library also counts unsigned numbers as integers, and one above the
  // int64_t range, such as 18446744073709551615, would turn into -1 there instead of being clamped
  // to INT_MAX.
  if (v.is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(v.get<uint64_t>(), INT_MAX));
  if (v.is_number_integer()) return static_cast<int>(std::clamp<int64_t>(v.get<int64_t>(), INT_MIN, INT_MAX));
  // With the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double d = std::nearbyint(v.get<double>());  // halves to even, as the game rounds
  // The limits are tested before the cast because converting a double outside the int range is
  // undefined; 1e20 returns INT_MAX here.
  if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(d);
}

bool ReadInts(const json& ints, preference_map& out, std::vector<std::string>* mistyped) {
  if (!ints.is_object()) return false;
  for (auto it = ints.begin(); it != ints.end(); ++it) {
    if (it.value().is_number()) out.try_emplace(it.key(), ToInt(it.value()));
    else if (mistyped) mistyped->push_back(it.key());
  }
  return true;
}

bool ReadStrings(const json& strings, preference_map& out, std::vector<std::string>* mistyped) {
  if (!strings.is_object()) return false;
  for (auto it = strings.begin(); it != strings.end(); ++it) {
    // try_emplace leaves an existing key alone. Parse reads the ints first, so a key found in both
    // parts keeps its int.
    if (it.value().is_string()) out.try_emplace(it.key(), it.value().get<std::string>());
    else if (mistyped) mistyped->push_back(it.key());
  }
  return true;
}

}  // namespace

read_result Read(const std::filesystem::path& file, preference_map& out, std::string* why,
                 std::vector<std::string>* mistyped) {
  // Cleared here as well as in Parse, since the early returns below would otherwise leave the
  // caller's old entries in place.
  out.clear();
  if (mistyped) mistyped->clear();
  file_text f = ReadWholeFile(file);
  if (f.result == file_text::status::missing) {
    if (why) *why = f.reason;
    return read_result::missing;
  }
  if (!f.ok()) {
    if (why) *why = f.reason;
    // A huge file was opened and is no record of ours; everything else never reached its text.
    return f.result == file_text::status::too_big ? read_result::damaged : read_result::unreadable;
  }
  return Parse(f.text, out, why, mistyped);
}

read_result Parse(const std::string& text, preference_map& out, std::string* why, std::vector<std::string>* mistyped) {
  out.clear();
  if (mistyped) mistyped->clear();
  auto damaged = [&](std::string reason) {
    if (why) *why = std::move(reason);
    return read_result::damaged;
  };
  // With exceptions off, bad JSON comes back as a discarded value, which the next line tests for.
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return damaged("is damaged (not valid JSON)");
  if (!root.is_object()) return damaged("is damaged (not a save record)");
  auto version = root.find("version");
  // The version must be stored as an integer: 1.0 or "1" is refused like a wrong number.
  if (version == root.end() || !version->is_number_integer() || version->get<int64_t>() != 1)
    return damaged("is damaged (no save record version 1)");

  // The writer always writes both: a record without one lost its part.
  preference_map values;
  auto ints = root.find("ints");
  if (ints == root.end()) return damaged("is damaged (no \"ints\")");
  if (!ReadInts(*ints, values, mistyped)) return damaged("is damaged (\"ints\" is not an object)");
  auto strings = root.find("strings");
  if (strings == root.end()) return damaged("is damaged (no \"strings\")");
  if (!ReadStrings(*strings, values, mistyped)) return damaged("is damaged (\"strings\" is not an object)");
  // Filled only after both parts passed, so a damaged record leaves `out` empty. `mistyped` is
  // filled along the way and may hold keys even then.
  out = std::move(values);
  return read_result::ok;
}

// Both objects are written even when empty, because Parse takes a record without one of them for
// damaged.
std::string Serialize(const preference_map& values) {
  json ints = json::object();
  json strings = json::object();
  for (const auto& [key, v] : values) {
    if (const int* i = std::get_if<int>(&v)) ints[key] = *i;
    else strings[key] = std::get<std::string>(v);
  }
  json root = json::object();
  root["version"] = 1;
  root["ints"] = std::move(ints);
  root["strings"] = std::move(strings);
  // JSON must be UTF-8; a stray byte in a key or text is written as U+FFFD instead of failing.
  return root.dump(1, '\t', false, json::error_handler_t::replace) + "\n";
}

bool EnsureFolder(const std::filesystem::path& folder, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(folder, ec)) return true;
  if (folder.has_parent_path()) std::filesystem::create_directories(folder.parent_path(), ec);
  // EEXIST is no failure yet: another process may have made the folder since the first check, so
  // what is there is looked at again.
  if (::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST) {
    if (std::filesystem::is_directory(folder, ec)) return true;
    // Something other than a folder has the name; this makes ErrnoText say so instead of "File
    // exists".
    errno = ENOTDIR;
  }
  *error = ErrnoText("cannot create folder", folder);
  return false;
}

// Tries numbers from 1 up; with .damaged-1 and .damaged-2 present the file becomes .damaged-3. The
// look before the rename matters because rename would silently replace an earlier copy.
std::filesystem::path KeepDamaged(const std::filesystem::path& file, std::string* error) {
  struct stat st {};
  for (int n = 1; n <= 1000; ++n) {
    std::filesystem::path to = file;
    to += ".damaged-" + std::to_string(n);
    // lstat does not follow links, so even a dangling symbolic link counts as a taken name.
    if (::lstat(to.c_str(), &st) == 0) continue;
    if (::rename(file.c_str(), to.c_str()) == 0) {
      SyncFolder(file.parent_path());
      return to;
    }
    *error = std::strerror(errno);
    return {};
  }
  *error = "a thousand damaged copies are kept already";
  return {};
}

std::filesystem::path TemporaryFile(const std::filesystem::path& folder) {
  return folder / (std::string(kTemporaryPrefix) + "-" + std::to_string(::getpid()));
}

// Matches on the prefix alone, whatever the process id, so it would also delete the files of a
// save in progress. A folder that cannot be opened gives an empty loop.
void RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(kTemporaryPrefix, 0) == 0 && entry.is_regular_file(ec)) ::unlink(entry.path().c_str());
  }
}

bool Replace(const std::filesystem::path& folder, const std::string& text, bool keepBackup, std::string* error,
             std::string* warning) {
  if (!EnsureFolder(folder, error)) return false;
  const auto main = folder / kMain;
  const auto backup = folder / kBackup;
  const auto tmp = TemporaryFile(folder);
  if (!WriteTemporary(tmp, text, error)) return false;
  std::string backupWarning;
  // Has to happen before the rename below, after which save.json is already the new record and the
  // old one could no longer be reached by name.
  const auto staged = keepBackup ? StageBackup(main, folder, &backupWarning) : std::filesystem::path();
  if (::rename(tmp.c_str(), main.c_str()) != 0) {
    *error = ErrnoText("cannot replace", main);
    ::unlink(tmp.c_str());
    if (!staged.empty()) ::unlink(staged.c_str());  // the backup was never touched
    return false;
  }
  // Only now, with the new save.json in place, does the backup move on to the old one.
  if (!staged.empty() && ::rename(staged.c_str(), backup.c_str()) != 0) {
    backupWarning = "the previous copy " + backup.string() + " was not refreshed: " + std::strerror(errno);
    ::unlink(staged.c_str());
  }
  // The renames change the folder, not the files, so the folder needs its own sync for them to
  // last through a power cut.
  SyncFolder(folder);
  if (warning) *warning = backupWarning;
  return true;
}

}  // namespace save_file
