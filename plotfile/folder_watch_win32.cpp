#include <windows.h>

#include "plotfile/folder_watch.h"

namespace plotfile {

struct FolderWatch::Watch {
  HANDLE change = INVALID_HANDLE_VALUE;
};

namespace {

// A file made, renamed or removed, or its last write time changed (the system tells that as
// the file reaches the disk, at the latest when it is closed).
constexpr DWORD kChanges = FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_LAST_WRITE;

void Close(HANDLE* change) {
  if (*change != INVALID_HANDLE_VALUE) FindCloseChangeNotification(*change);
  *change = INVALID_HANDLE_VALUE;
}

}  // namespace

FolderWatch::FolderWatch(const std::string& folder) : watch_(new Watch) {
  watch_->change = FindFirstChangeNotificationA(folder.c_str(), FALSE, kChanges);
}

FolderWatch::~FolderWatch() {
  Close(&watch_->change);
  delete watch_;
}

bool FolderWatch::watching() const { return watch_->change != INVALID_HANDLE_VALUE; }

bool FolderWatch::Wait(int milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  if (watch_->change == INVALID_HANDLE_VALUE) {
    Sleep(static_cast<DWORD>(milliseconds));
    return false;
  }
  if (WaitForSingleObject(watch_->change, static_cast<DWORD>(milliseconds)) != WAIT_OBJECT_0) return false;
  // Armed again for the next change; a folder that is gone can no longer be, and the watch
  // becomes a sleep.
  if (!FindNextChangeNotification(watch_->change)) Close(&watch_->change);
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

}  // namespace plotfile
