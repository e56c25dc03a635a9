/*
 * Opens a path for reading as a binary stdio stream, or refuses with a reason what is not a
 * regular file on disk. The path is opened first and judged by its handle, so the object examined
 * is the one that is read. Ownership passes from handle to descriptor to stream, and each failure
 * closes whichever holds the file by then.
 */
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "plotfile/regular_file.h"

namespace plotfile {
namespace {

// Trims the full stop and line break that end a system message, so "Access is denied.\r\n" becomes
// "Access is denied"; when FormatMessageA yields nothing, the number stands in.
std::string SystemMessage(DWORD code) {
  char text[256];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == '.')) --length;
  return length > 0 ? std::string(text, length) : "error " + std::to_string(code);
}

}  // namespace

RegularFile OpenRegularFile(const std::string& path, Links links) {
  // Backup semantics let a directory be opened, to be told and refused; where links are
  // refused, the reparse point itself is opened, not what it points to. A pipe or a device
  // answers to GetFileType.
  DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS;
  if (links == Links::kRefused) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    return RegularFile{nullptr, 0, OpenRefusal::kCannotOpen, SystemMessage(GetLastError())};
  }
  const char* refusal = nullptr;
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    refusal = "a device or a pipe";
  } else if (!GetFileInformationByHandle(handle, &information)) {
    // Saved first, since CloseHandle may overwrite the last error.
    const DWORD failure = GetLastError();
    CloseHandle(handle);
    return RegularFile{nullptr, 0, OpenRefusal::kCannotLookAt, SystemMessage(failure)};
  } else if (links == Links::kRefused && (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    // Tested before the directory case, because a link to a directory carries both attributes.
    refusal = "a symbolic link, which is not followed";
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    refusal = "a directory";
  }
  if (refusal != nullptr) {
    CloseHandle(handle);
    return RegularFile{nullptr, 0, OpenRefusal::kNotRegularFile, refusal};
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return RegularFile{nullptr, 0, OpenRefusal::kCannotOpen, "cannot make a stream of the file"};
  }
  RegularFile file;
  file.stream = _fdopen(fd, "rb");
  if (file.stream == nullptr) {
    // The descriptor owns the handle by now, so closing it closes both.
    _close(fd);
    return RegularFile{nullptr, 0, OpenRefusal::kCannotOpen, "cannot make a stream of the file"};
  }
  // Widened before the shift, since a DWORD has only 32 bits: high 1 and low 5 give 4294967301.
  file.size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
  return file;
}

}  // namespace plotfile
