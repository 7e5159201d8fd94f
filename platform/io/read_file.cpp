/*
 * Opens a path, judges the open file and copies its contents into memory in chunks, up to a cap.
 * The type and size checks use fstat on the descriptor, not the path, so the file that was judged
 * is the file that is read. A failure leaves through Failed with a status, a phrase and, where a
 * call failed, its errno; text already read is then dropped.
 */
#include "platform/io/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

file_text Failed(file_text::status s, std::string reason, int error = 0) {
  file_text r;
  r.result = s;
  r.reason = std::move(reason);
  r.error = error;
  return r;
}

// Rounds down to whole megabytes: a cap of 16 << 20 reads "16 MB", and one and a half megabytes
// would read "1 MB".
std::string Megabytes(size_t bytes) {
  return bytes >= (size_t{1} << 20) ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

struct fd_guard {
  int fd;
  ~fd_guard() { ::close(fd); }
};

}  // namespace

file_text ReadWholeFile(const std::filesystem::path& file, size_t maxBytes) {
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    // Copied at once, because building the message may itself change errno.
    const int e = errno;
    if (e == ENOENT) return Failed(file_text::status::missing, "is missing", e);
    return Failed(file_text::status::unreadable, std::string("cannot be opened: ") + std::strerror(e), e);
  }
  fd_guard guard{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int e = errno;
    return Failed(file_text::status::unreadable, std::string("cannot be read: ") + std::strerror(e), e);
  }
  if (S_ISDIR(st.st_mode)) return Failed(file_text::status::folder, "is a folder", EISDIR);
  if (!S_ISREG(st.st_mode))
    return Failed(file_text::status::not_regular, "is not a regular file (a pipe, device or socket)");
  if (static_cast<unsigned long long>(st.st_size) > maxBytes)
    return Failed(file_text::status::too_big, "is larger than the " + Megabytes(maxBytes) + " a file may have");
  // Regular files never block; the flag only mattered for the open.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

  file_text r;
  // Only a hint to avoid regrowing, already held under maxBytes by the check above; the loop reads
  // to the end whatever size was reported.
  r.text.reserve(static_cast<size_t>(st.st_size));
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      return Failed(file_text::status::unreadable, std::string("cannot be read: ") + std::strerror(e), e);
    }
    if (n == 0) break;
    // The size can grow while the file is read (or lie, in /proc): the cap holds either way.
    if (r.text.size() + static_cast<size_t>(n) > maxBytes)
      return Failed(file_text::status::too_big, "is larger than the " + Megabytes(maxBytes) + " a file may have");
    r.text.append(buffer, static_cast<size_t>(n));
  }
  r.result = file_text::status::ok;
  return r;
}
