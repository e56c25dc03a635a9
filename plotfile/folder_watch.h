// Waiting for a file to appear or change in a folder: woken by the system's change
// notification of the folder (inotify on Linux, the folder change notification on Windows)
// as soon as something in it changes, and by the clock otherwise. Where the system gives no
// notification, or the folder goes away, the wait is a plain sleep: the caller's loop, which
// looks again after every wait, is then a poll.
#ifndef PLOTFILE_FOLDER_WATCH_H
#define PLOTFILE_FOLDER_WATCH_H

#include <string>

namespace plotfile {

class FolderWatch {
 public:
  explicit FolderWatch(const std::string& folder);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  // Whether changes of the folder wake Wait; false once the folder is gone.
  bool watching() const;

  // Returns when something in the folder changed, or after `milliseconds`, whichever comes
  // first; true when a change woke it.
  bool Wait(int milliseconds);

 private:
  struct Watch;
  Watch* watch_;
};

// The folder part of a local path ("." when it has none).
std::string FolderOf(const std::string& path);

}  // namespace plotfile

#endif
