#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "plotfile/regular_file.h"

namespace hostsim {
namespace {

std::string SystemMessage(DWORD code) {
  char text[256];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' || text[length - 1] == '.')) --length;
  return length > 0 ? std::string(text, length) : "error " + std::to_string(code);
}

}  // namespace

std::FILE* OpenRegularFileForReading(const std::string& path, std::string* why) {
  // The reparse point itself is opened, not what it points to, so that a link can be told and
  // refused; a pipe or a device answers to GetFileType.
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                              nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    *why = SystemMessage(GetLastError());
    return nullptr;
  }
  const char* refusal = nullptr;
  BY_HANDLE_FILE_INFORMATION information;
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    refusal = "a device or a pipe";
  } else if (!GetFileInformationByHandle(handle, &information)) {
    *why = SystemMessage(GetLastError());
    CloseHandle(handle);
    return nullptr;
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    refusal = "a symbolic link, which is not followed";
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    refusal = "a directory";
  }
  if (refusal != nullptr) {
    *why = refusal;
    CloseHandle(handle);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    *why = "cannot make a stream of the file";
    CloseHandle(handle);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, "rb");
  if (stream == nullptr) {
    *why = "cannot make a stream of the file";
    _close(fd);
  }
  return stream;
}

}  // namespace hostsim
