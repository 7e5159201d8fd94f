#include "platform/draw/screenshot_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/log.hpp"
#include "platform/draw/renderer.hpp"
#include "platform/engine.hpp"
#include "platform/io/read_file.hpp"

namespace fs = std::filesystem;

namespace {
// A PNG ends with its IEND chunk; a picture cut short by a full disk does not.
bool IsWholePng(const std::string& bytes) {
  static const unsigned char kStart[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static const unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  return bytes.size() >= 20 && std::memcmp(bytes.data(), kStart, 8) == 0 &&
         std::memcmp(bytes.data() + bytes.size() - 12, kEnd, 12) == 0;
}

bool SyncFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

bool Fail(const fs::path& file, const std::string& why) {
  LogLine("could not write the screenshot " + file.string() + ": " + why);
  return false;
}
}  // namespace

bool WriteScreenshot(engine& e, const fs::path& file, int scale) {
  // Only a regular file is ever replaced (a device or folder of that name is left alone).
  struct stat st {};
  if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return Fail(file, S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
  // Written beside the target and moved over it once whole, so a failure leaves no broken file.
  fs::path tmp = file;
  tmp += ".tmp-" + std::to_string(::getpid());
  if (!e.renderer().SaveScreenshot(e.scene(), tmp, scale)) {
    const int error = errno;
    ::unlink(tmp.c_str());
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK) != 0) return Fail(file, std::strerror(errno));
    return Fail(file, error ? std::strerror(error) : "the picture could not be made");
  }
  const file_text written = ReadWholeFile(tmp, size_t{1} << 30);
  if (!written.ok() || !IsWholePng(written.text) || !SyncFile(tmp)) {
    ::unlink(tmp.c_str());
    return Fail(file, written.ok() ? "the file came out incomplete (is the disk full?)" : written.reason);
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(tmp.c_str());
    return Fail(file, std::strerror(error));
  }
  return true;
}
