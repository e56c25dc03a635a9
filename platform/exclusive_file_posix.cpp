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

  // No O_TRUNC: a file that another process holds must survive the failed open. O_NOFOLLOW
  // refuses a link in the file's place (ELOOP), so that neither its target nor the target of a
  // dangling one is written or made. O_NONBLOCK keeps a FIFO there from stalling the open, and
  // O_NOCTTY a terminal from becoming the host's; both are refused just below, unwritten.
  int fd = open(localPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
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

int CloseFileExclusive(std::FILE* file, bool keepContent) {
  if (file == nullptr) return EINVAL;
  // A second descriptor of the same open file keeps its lock after the stream is closed, until
  // the file is empty: the close may still write what a failed write left in the buffer.
  const int held = fcntl(fileno(file), F_DUPFD_CLOEXEC, 0);
  const bool written = keepContent && std::fflush(file) == 0 && std::ferror(file) == 0;
  int emptied = EIO;  // the emptying's errno, 0 once the file is empty
  // Without that descriptor the file is emptied before the close, which then writes nothing
  // more unless a write had failed.
  if (!written && held < 0) emptied = ftruncate(fileno(file), 0) == 0 ? 0 : errno;
  const bool whole = std::fclose(file) == 0 && written;
  if (!whole && held >= 0) emptied = ftruncate(held, 0) == 0 ? 0 : errno;
  if (held >= 0) close(held);
  if (whole) return 0;
  if (emptied != 0) return emptied;
  return keepContent ? EIO : 0;
}
