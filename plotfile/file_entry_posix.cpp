/*
 * Looks at a path by its own entry and probes its lock state without waiting. Both probes open the
 * file without following a link, check on the open descriptor that it is a regular file, try a
 * non-blocking flock and drop it by closing.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "plotfile/file_entry.h"

namespace plotfile {

FileEntry EntryAt(const std::string& path) {
  struct stat status {};
  // ENOTDIR means that a parent in the path is not a folder, so nothing can stand there either.
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT || errno == ENOTDIR ? FileEntry::kNothing : FileEntry::kUnknown;
  if (S_ISREG(status.st_mode)) return FileEntry::kRegularFile;
  if (S_ISLNK(status.st_mode)) return FileEntry::kLink;
  if (S_ISDIR(status.st_mode)) return FileEntry::kDirectory;
  if (S_ISFIFO(status.st_mode)) return FileEntry::kFifo;
  if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode)) return FileEntry::kDevice;
  if (S_ISSOCK(status.st_mode)) return FileEntry::kSocket;
  return FileEntry::kUnknown;
}

bool HeldByAnotherProcess(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool held = false;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
    // A shared lock held elsewhere also refuses LOCK_EX, so a mere reader counts as holding the
    // file.
    held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  }
  close(fd);  // gives back the probe's lock with it
  return held;
}

bool ReadableByAnotherProcess(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  const bool readable = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && flock(fd, LOCK_SH | LOCK_NB) == 0;
  close(fd);
  return readable;
}

}  // namespace plotfile
