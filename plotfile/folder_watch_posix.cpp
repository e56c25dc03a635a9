#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "plotfile/folder_watch.h"

namespace plotfile {

struct FolderWatch::Watch {
  int fd = -1;
};

namespace {

// A file made, closed after writing, moved in or out, removed; and the folder itself going.
// Not every write: a long export would wake the waiter for each of its buffers.
constexpr uint32_t kChanges = IN_CREATE | IN_CLOSE_WRITE | IN_ATTRIB | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE |
                              IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

void Close(int* fd) {
  if (*fd >= 0) close(*fd);
  *fd = -1;
}

}  // namespace

FolderWatch::FolderWatch(const std::string& folder) : watch_(new Watch) {
  watch_->fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (watch_->fd >= 0 && inotify_add_watch(watch_->fd, folder.c_str(), kChanges) < 0) Close(&watch_->fd);
}

FolderWatch::~FolderWatch() {
  Close(&watch_->fd);
  delete watch_;
}

bool FolderWatch::watching() const { return watch_->fd >= 0; }

bool FolderWatch::Wait(int milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  if (watch_->fd < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return false;
  }
  pollfd ready{watch_->fd, POLLIN, 0};
  const int got = poll(&ready, 1, milliseconds);
  if (got <= 0) return false;
  // Take every event that is waiting; the folder's own end turns the watch into a sleep.
  alignas(inotify_event) char events[4096];
  for (;;) {
    const ssize_t length = read(watch_->fd, events, sizeof events);
    if (length <= 0) {
      if (length < 0 && errno == EINTR) continue;
      break;
    }
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if ((event->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_UNMOUNT)) != 0) Close(&watch_->fd);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
    if (watch_->fd < 0) break;
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace plotfile
