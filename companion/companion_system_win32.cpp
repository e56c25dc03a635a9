/*
 * Does the companion's file and process work through Win32 calls, turning FILETIME values into
 * nanoseconds since 1970. Share modes, enforced by the system at each open, keep readers and
 * writers apart. An opened file passes from handle to C descriptor to stream, and each stage takes
 * over ownership, so a failure closes only the latest one. Closing the stream at the end closes
 * the handle and lifts the sharing limits.
 */
#include "companion/companion_system.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>

namespace companion {
namespace {

// FILETIME counts 100 ns steps since 1601-01-01.
constexpr std::int64_t kFileTimeAt1970 = 116444736000000000;

FileTimeNs ToNs(const FILETIME& time) {
  std::int64_t steps = (static_cast<std::int64_t>(time.dwHighDateTime) << 32) |
                       static_cast<std::int64_t>(time.dwLowDateTime);
  // One second after 1970 is 10,000,000 steps past the base, which gives 1,000,000,000 ns.
  return (steps - kFileTimeAt1970) * 100;
}

FileTimeNs Now() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return ToNs(now);
}

std::string LastErrorText(DWORD error) {
  char text[256] = {};
  // IGNORE_INSERTS leaves placeholders such as %1 in the text as they are, since no arguments are
  // passed to fill them. The line break that ends system messages is trimmed below, so the text
  // can stand inside a longer sentence.
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) --length;
  if (length == 0) return "system error " + std::to_string(error);
  return std::string(text, length);
}

}  // namespace

FileTimeNs ProcessStartTime() {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) {
    return ToNs(created);
  }
  return Now();
}

bool ModificationTime(const std::string& path, FileTimeNs& time) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  // A directory counts as no file, so a caller that polls goes on waiting.
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  time = ToNs(data.ftLastWriteTime);
  return true;
}

OpenOutcome OpenWithoutWriter(const std::string& path, std::FILE*& stream, std::string& problem) {
  stream = nullptr;
  // The reparse point itself, not what it points at: a link is refused below.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Read straight after the failed call, before another call can overwrite it.
    DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) {
      return OpenOutcome::kHeldByWriter;
    }
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return OpenOutcome::kMissing;
    }
    problem = LastErrorText(error);
    return OpenOutcome::kFailed;
  }
  const char* refusal = nullptr;
  BY_HANDLE_FILE_INFORMATION information{};
  // The type comes first because the attribute query below is meant for disk files. Each check
  // looks at the open handle, so a later change of the path cannot alter the result.
  if (GetFileType(file) != FILE_TYPE_DISK) {
    refusal = "it is a pipe or a device, not a regular file";
  } else if (!GetFileInformationByHandle(file, &information)) {
    refusal = "its attributes cannot be read";
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    refusal = "it is a symbolic link, which the companion does not follow";
  } else if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    refusal = "it is a directory";
  }
  if (refusal != nullptr) {
    CloseHandle(file);
    problem = refusal;
    return OpenOutcome::kFailed;
  }
  // On success the descriptor owns the handle, so from here _close alone releases both;
  // CloseHandle is right only while this call has failed.
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(file);
    problem = "no file descriptor for the open file";
    return OpenOutcome::kFailed;
  }
  stream = _fdopen(fd, "rb");
  if (stream == nullptr) {
    _close(fd);
    problem = "no stream for the open file";
    return OpenOutcome::kFailed;
  }
  return OpenOutcome::kOpened;
}

bool CreateNewFile(const std::string& path, std::FILE*& stream, std::string& problem) {
  stream = nullptr;
  // CREATE_NEW fails if the name is taken. Share mode 0 keeps every other open out, for reading
  // too, until the stream is closed.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    problem = "cannot create " + path + ": " + LastErrorText(GetLastError());
    return false;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    // Closed before the delete: the handle shares nothing, so DeleteFileA would fail with a
    // sharing violation while it is open.
    CloseHandle(file);
    DeleteFileA(path.c_str());
    problem = "no file descriptor for " + path;
    return false;
  }
  stream = _fdopen(fd, "wb");
  if (stream == nullptr) {
    _close(fd);
    DeleteFileA(path.c_str());
    problem = "no stream for " + path;
    return false;
  }
  return true;
}

bool MoveIntoPlace(const std::string& source, const std::string& target) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy,
  // which readers could see half done. WRITE_THROUGH holds the return until the move has reached
  // the disk. The move can fail while another program has the target open, so callers may need to
  // try again.
  return MoveFileExA(source.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

unsigned long ProcessId() { return GetCurrentProcessId(); }

void SleepMilliseconds(int milliseconds) { Sleep(static_cast<DWORD>(milliseconds)); }

}  // namespace companion
