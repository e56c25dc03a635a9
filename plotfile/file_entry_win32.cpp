/*
 * Tells what stands at a path from its attributes, and whether it is held from trial opens that
 * are closed at once. The two probes differ in what they share: the first leaves out writing, the
 * second shares everything.
 */
#include <windows.h>

#include "plotfile/file_entry.h"

namespace plotfile {

FileEntry EntryAt(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return FileEntry::kNothing;
    // A pipe in the file's place (Wine shows a POSIX FIFO so) has no attributes but opens.
    HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return FileEntry::kUnknown;
    const DWORD type = GetFileType(file);
    CloseHandle(file);
    if (type == FILE_TYPE_PIPE) return FileEntry::kFifo;
    if (type == FILE_TYPE_CHAR) return FileEntry::kDevice;
    return FileEntry::kUnknown;
  }
  // Tested before the directory bit, because a junction carries both and must come out as a link.
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) return FileEntry::kLink;
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return FileEntry::kDirectory;
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return FileEntry::kDevice;
  return FileEntry::kRegularFile;
}

bool HeldByAnotherProcess(const std::string& path) {
  // Fails with a sharing violation if another handle has write access, or was opened without
  // sharing reads.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return false;
  }
  const DWORD error = GetLastError();
  // Other failures, such as a missing file, do not count as held.
  return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

bool ReadableByAnotherProcess(const std::string& path) {
  // With everything shared, an existing writer is no obstacle unless its own open denied readers.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  return true;
}

}  // namespace plotfile
