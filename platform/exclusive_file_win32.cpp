#include "platform/exclusive_file.h"

#include <share.h>

#include <cerrno>
#include <cstring>

int OpenFileExclusive(std::FILE** file, const char* windowsPath, const char* mode) {
  if (file == nullptr) return EINVAL;
  *file = nullptr;
  if (windowsPath == nullptr || mode == nullptr || std::strcmp(mode, "w") != 0) return EINVAL;
  // The system checks the sharing of an existing file before it empties it, so a file that
  // another process holds fails the open with a sharing violation and keeps its content.
  errno = 0;
  *file = _fsopen(windowsPath, mode, _SH_DENYRW);
  if (*file == nullptr) return errno != 0 ? errno : EACCES;
  return 0;
}
