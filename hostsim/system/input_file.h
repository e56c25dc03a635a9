// Files that a person names: a drawing, a document, an action file, a module. Each is read
// whole, and only when it is a regular file no larger than the reader's limit, so that a
// device, a FIFO, a directory or a huge file is refused with a message instead of being read
// without end.
#ifndef HOSTSIM_SYSTEM_INPUT_FILE_H
#define HOSTSIM_SYSTEM_INPUT_FILE_H

#include <cstdint>
#include <string>

namespace hostsim {

// Reads the file at `path` into `bytes`. Refused before a byte is read: a path that cannot be
// opened, anything but a regular file (a directory, a device, a FIFO, a socket), a file of more
// than `limit` bytes. A file that grows past the limit while it is read is refused too. On
// failure `error` names the file and says why, and `bytes` is left empty.
bool ReadInputFile(const std::string& path, std::uint64_t limit, std::string* bytes, std::string* error);

// "12 bytes", "3.4 MB", "256 MB": a size for messages (bytes below a megabyte).
std::string DescribeByteCount(std::uint64_t bytes);

}  // namespace hostsim

#endif
