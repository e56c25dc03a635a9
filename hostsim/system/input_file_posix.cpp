/*
 * Reads a whole regular file with POSIX calls. The path is used once, to open; the kind, the size
 * and the content then come from that one descriptor, so they concern the same file even if the
 * path is replaced meanwhile. The limit is applied to the reported size first and to the bytes
 * gathered as they arrive.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/system/input_file.h"

namespace hostsim {

namespace {

// Called once S_ISREG has failed, so the last line stands for whatever the macros above do not
// name.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) close(fd);
  }
};

}  // namespace

bool ReadInputFile(const std::string& path, std::uint64_t limit, std::string* bytes, std::string* error) {
  bytes->clear();
  const std::string name = FileNameOf(path);
  // Non-blocking, so that opening a FIFO does not wait for a writer; a regular file reads the
  // same either way.
  Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    *error = name + ": cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  struct stat status;
  if (fstat(file.fd, &status) != 0) {
    *error = name + ": cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(status.st_mode)) {
    *error = name + ": " + path + " is " + KindOf(status.st_mode) + ", not a file to read";
    return false;
  }
  const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
  if (size > limit) {
    *error = name + ": the file is " + DescribeByteCount(size) + ", more than the " + DescribeByteCount(limit) +
             " that are read";
    return false;
  }
  // Reserving only saves regrowth: the size may be out of date by now, so the loop runs to the end
  // of the file and not to this count.
  bytes->reserve(static_cast<std::size_t>(size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(file.fd, buffer, sizeof buffer);
    // Only 0 means the end, as read may give less than was asked for. EINTR means that a signal
    // came before any byte did, and the read is repeated.
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      *error = name + ": cannot read " + path + ": " + std::strerror(errno);
      bytes->clear();
      return false;
    }
    if (bytes->size() + static_cast<std::size_t>(got) > limit) {
      *error = name + ": the file grew past the " + DescribeByteCount(limit) + " that are read";
      bytes->clear();
      return false;
    }
    bytes->append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

}  // namespace hostsim
