#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "plotfile/regular_file.h"

namespace plotfile {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISLNK(mode)) return "a symbolic link, which is not followed";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

RegularFile OpenRegularFile(const std::string& path, Links links) {
  // O_NOFOLLOW refuses a link in the last place of the path; O_NONBLOCK keeps a FIFO from
  // waiting for a writer (a regular file reads the same either way, and is set back to blocking).
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC |
                                        (links == Links::kRefused ? O_NOFOLLOW : 0));
  if (fd < 0) {
    const int failure = errno;
    struct stat link;
    if (links == Links::kRefused && failure == ELOOP && lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      return RegularFile{nullptr, 0, OpenRefusal::kNotRegularFile, KindOf(link.st_mode)};
    }
    return RegularFile{nullptr, 0, OpenRefusal::kCannotOpen, std::strerror(failure)};
  }
  struct stat status;
  if (fstat(fd, &status) != 0) {
    const int failure = errno;
    close(fd);
    return RegularFile{nullptr, 0, OpenRefusal::kCannotLookAt, std::strerror(failure)};
  }
  if (!S_ISREG(status.st_mode)) {
    close(fd);
    return RegularFile{nullptr, 0, OpenRefusal::kNotRegularFile, KindOf(status.st_mode)};
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  RegularFile file;
  file.stream = fdopen(fd, "rb");
  if (file.stream == nullptr) {
    const int failure = errno;
    close(fd);
    return RegularFile{nullptr, 0, OpenRefusal::kCannotOpen, std::strerror(failure)};
  }
  file.size = static_cast<std::uint64_t>(status.st_size);
  return file;
}

}  // namespace plotfile
