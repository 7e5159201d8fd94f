/*
 * Takes an exclusive flock without waiting for it, and keeps the open descriptor as the sign that
 * the lock is held.
 */
#include "platform/io/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

bool folder_lock::Acquire(const std::filesystem::path& lockFile, std::string* error) {
  Release();
  error->clear();
  // Without O_CLOEXEC a program started from here would inherit the descriptor and keep the lock
  // held after Release.
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    *error = std::strerror(errno);
    return false;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved first, because close may overwrite errno.
    const int e = errno;
    ::close(fd);
    if (e != EWOULDBLOCK) *error = std::strerror(e);
    return false;
  }
  fd_ = fd;
  return true;
}

void folder_lock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing drops the lock
  fd_ = -1;
}
