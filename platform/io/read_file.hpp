#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

// Reads a whole file the careful way, for every file the game parses (saves, settings, content,
// input scripts): only regular files are opened (a FIFO or device would block or never end), the
// open never blocks, reads are capped, and a failure says what really went wrong.
struct file_text {
  enum class status { ok, missing, folder, not_regular, unreadable, too_big };
  status result = status::missing;
  std::string text;    // the whole file when ok
  std::string reason;  // what went wrong, to follow the file name: "is a folder",
                       // "cannot be read: Permission denied", ...
  int error = 0;       // errno of the failing call, when there was one

  bool ok() const { return result == status::ok; }
};

inline constexpr size_t kMaxReadBytes = size_t{16} << 20;

file_text ReadWholeFile(const std::filesystem::path& file, size_t maxBytes = kMaxReadBytes);
