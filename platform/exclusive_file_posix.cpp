#include "platform/exclusive_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/drive_c.h"

namespace {

int CloseKeepingError(int fd, int error) {
  close(fd);
  return error;
}

// Windows reports a file held elsewhere as a sharing violation, which its run-time gives as
// EACCES; the stand-in says the same.
int LockError(int error) { return error == EWOULDBLOCK ? EACCES : error; }

}  // namespace

int OpenFileExclusive(std::FILE** file, const char* windowsPath, const char* mode) {
  if (file == nullptr) return EINVAL;
  *file = nullptr;
  if (windowsPath == nullptr || mode == nullptr || std::strcmp(mode, "w") != 0) return EINVAL;
  std::string localPath = MapWindowsPath(windowsPath);
  if (localPath.empty()) return ENOENT;

  // No O_TRUNC: a file that another process holds must survive the failed open. O_NONBLOCK
  // keeps a FIFO in the file's place from stalling the open; it is refused just below.
  int fd = open(localPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return errno;
  struct stat status {};
  if (fstat(fd, &status) != 0) return CloseKeepingError(fd, errno);
  if (!S_ISREG(status.st_mode)) return CloseKeepingError(fd, EACCES);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) return CloseKeepingError(fd, LockError(errno));
  if (ftruncate(fd, 0) != 0) return CloseKeepingError(fd, errno);
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return CloseKeepingError(fd, errno);
  }

  *file = fdopen(fd, "w");
  if (*file == nullptr) return CloseKeepingError(fd, errno);
  return 0;
}
