#include "platform/exclusive_file.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

namespace {

// The run-time's errno for what the open was refused with.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
      return ENOENT;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EIO;
  }
}

int CloseKeepingError(HANDLE handle, int error) {
  CloseHandle(handle);
  return error;
}

// True for a plain file on a disk: not a link, junction or other reparse point, not a folder,
// device or pipe.
bool IsPlainFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information;
  return GetFileType(handle) == FILE_TYPE_DISK && GetFileInformationByHandle(handle, &information) != 0 &&
         (information.dwFileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

bool EmptyFile(HANDLE handle) {
  return SetFilePointer(handle, 0, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER && SetEndOfFile(handle) != 0;
}

}  // namespace

int OpenFileExclusive(std::FILE** file, const char* windowsPath, const char* mode) {
  if (file == nullptr) return EINVAL;
  *file = nullptr;
  if (windowsPath == nullptr || mode == nullptr || std::strcmp(mode, "w") != 0) return EINVAL;
  // Shared with no one, and opened as the name stands: a link or other reparse point there is
  // opened itself, not followed, and refused below. The system checks the sharing of an
  // existing file before the open succeeds, and the file is emptied only once it is held and
  // known to be a plain file, so a file that another process holds keeps its content.
  HANDLE handle = CreateFileA(windowsPath, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return ErrnoOf(GetLastError());
  if (!IsPlainFile(handle)) return CloseKeepingError(handle, EACCES);
  if (!SetEndOfFile(handle)) return CloseKeepingError(handle, ErrnoOf(GetLastError()));

  // The stream, in text mode as "w" opens it; its descriptor owns the handle from here on.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_TEXT);
  if (fd < 0) return CloseKeepingError(handle, EMFILE);
  *file = _fdopen(fd, "w");
  if (*file == nullptr) {
    const int error = errno != 0 ? errno : ENOMEM;
    _close(fd);
    return error;
  }
  return 0;
}

int CloseFileExclusive(std::FILE* file, bool keepContent) {
  if (file == nullptr) return EINVAL;
  // A second handle of the same open file keeps it unshared after the stream is closed, until
  // the file is empty: the close may still write what a failed write left in the buffer.
  const HANDLE stream = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  HANDLE held = nullptr;
  const HANDLE process = GetCurrentProcess();
  if (stream == INVALID_HANDLE_VALUE ||
      !DuplicateHandle(process, stream, process, &held, 0, FALSE, DUPLICATE_SAME_ACCESS)) {
    held = nullptr;
  }
  const bool written = keepContent && std::fflush(file) == 0 && std::ferror(file) == 0;
  bool emptied = false;
  // Without that handle the file is emptied before the close, which then writes nothing more
  // unless a write had failed.
  if (!written && held == nullptr && stream != INVALID_HANDLE_VALUE) emptied = EmptyFile(stream);
  const bool whole = std::fclose(file) == 0 && written;
  if (!whole && held != nullptr) emptied = EmptyFile(held);
  if (held != nullptr) CloseHandle(held);
  if (whole) return 0;
  if (!emptied) return EIO;
  return keepContent ? EIO : 0;
}
