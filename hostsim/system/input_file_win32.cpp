/*
 * Reads a whole disk file with Win32 calls. Directories, devices and pipes are turned away before
 * the size is asked for, then the size is held against the limit, and the running total is held
 * against it once more while chunks arrive. System error codes become words through SystemMessage.
 */
#include <windows.h>

#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/system/input_file.h"

namespace hostsim {

namespace {

// System messages usually end in a full stop and a line break, which are trimmed so that the text
// can end the caller's own message. A code without a text, say 99999, becomes "error 99999".
std::string SystemMessage(DWORD code) {
  char text[256];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == '.')) --length;
  return length > 0 ? std::string(text, length) : "error " + std::to_string(code);
}

// Closes the handle on every way out.
struct FileHandle {
  HANDLE handle;
  ~FileHandle() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

bool ReadInputFile(const std::string& path, std::uint64_t limit, std::string* bytes, std::string* error) {
  bytes->clear();
  const std::string name = FileNameOf(path);
  // CreateFileA opened this way fails on a directory with an access error, so directories are
  // looked for first to get a plainer message. When the attributes cannot be read, the open below
  // is left to report why.
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    *error = name + ": " + path + " is a directory, not a file to read";
    return false;
  }
  // Sharing for writing lets a file be read while another program has it open to write, which is
  // one way it can grow during the loop.
  FileHandle file{CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) {
    *error = name + ": cannot open " + path + ": " + SystemMessage(GetLastError());
    return false;
  }
  // A console, a pipe or a device such as NUL is no file to read.
  if (GetFileType(file.handle) != FILE_TYPE_DISK) {
    *error = name + ": " + path + " is a device or a pipe, not a file to read";
    return false;
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(file.handle, &size)) {
    *error = name + ": cannot read " + path + ": " + SystemMessage(GetLastError());
    return false;
  }
  const std::uint64_t bytesInFile = static_cast<std::uint64_t>(size.QuadPart);
  if (bytesInFile > limit) {
    *error = name + ": the file is " + DescribeByteCount(bytesInFile) + ", more than the " +
             DescribeByteCount(limit) + " that are read";
    return false;
  }
  bytes->reserve(static_cast<std::size_t>(bytesInFile));
  char buffer[1 << 16];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.handle, buffer, sizeof buffer, &got, nullptr)) {
      *error = name + ": cannot read " + path + ": " + SystemMessage(GetLastError());
      bytes->clear();
      return false;
    }
    // At the end of a disk file ReadFile succeeds with 0 bytes.
    if (got == 0) break;
    if (bytes->size() + got > limit) {
      *error = name + ": the file grew past the " + DescribeByteCount(limit) + " that are read";
      bytes->clear();
      return false;
    }
    bytes->append(buffer, got);
  }
  return true;
}

}  // namespace hostsim
