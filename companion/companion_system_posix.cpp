/*
 * Reads clocks and file times as nanoseconds since 1970, and opens files under flock, an advisory
 * lock that binds only programs which take it too. Opening for reading goes in a fixed order: open
 * without waiting, check what was opened, lock it, wrap it in a stream. A step that fails after
 * the open closes the descriptor; on success the stream owns it, and closing the stream also drops
 * the lock. CreateNewFile takes no lock.
 */
#include "companion/companion_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace companion {
namespace {

constexpr FileTimeNs kNsPerSecond = 1'000'000'000;

FileTimeNs ToNs(const timespec& time) {
  return static_cast<FileTimeNs>(time.tv_sec) * kNsPerSecond + time.tv_nsec;
}

FileTimeNs Now(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return ToNs(now);
}

// Field 22 of /proc/self/stat: the process's start, in clock ticks since boot.
bool StartTicksSinceBoot(unsigned long long& ticks) {
  std::FILE* stat = std::fopen("/proc/self/stat", "r");
  if (stat == nullptr) return false;
  char line[4096];
  std::size_t length = std::fread(line, 1, sizeof line - 1, stat);
  std::fclose(stat);
  line[length] = '\0';
  // The command name in field 2 may hold blanks and parentheses; the fields after it do not.
  const char* field = std::strrchr(line, ')');
  if (field == nullptr) return false;
  ++field;
  // The field after the name is number 3, so the loop steps over fields 3 to 21 and stops at the
  // blank before field 22, which strtoull skips.
  for (int number = 3; number < 22; ++number) {
    while (*field == ' ') ++field;
    while (*field != ' ' && *field != '\0') ++field;
  }
  char* end = nullptr;
  ticks = std::strtoull(field, &end, 10);
  return end != field;
}

}  // namespace

FileTimeNs ProcessStartTime() {
  unsigned long long ticks = 0;
  long ticksPerSecond = sysconf(_SC_CLK_TCK);
#ifdef CLOCK_BOOTTIME
  if (ticksPerSecond > 0 && StartTicksSinceBoot(ticks)) {
    // At 100 ticks per second a tick is 10,000,000 ns, so 250 ticks are 2.5 s after boot.
    auto startSinceBoot = static_cast<FileTimeNs>(ticks) * (kNsPerSecond / ticksPerSecond);
    FileTimeNs sinceStart = Now(CLOCK_BOOTTIME) - startSinceBoot;
    // The process's age, measured on the boot clock, is taken off the wall clock: started at 2.5 s
    // and now at 4 s, it began 1.5 s ago. A negative age falls through to the present time.
    if (sinceStart >= 0) return Now(CLOCK_REALTIME) - sinceStart;
  }
#endif
  return Now(CLOCK_REALTIME);
}

bool ModificationTime(const std::string& path, FileTimeNs& time) {
  struct stat status {};
  if (stat(path.c_str(), &status) != 0) return false;
  time = ToNs(status.st_mtim);
  return true;
}

OpenOutcome OpenWithoutWriter(const std::string& path, std::FILE*& stream, std::string& problem) {
  stream = nullptr;
  // O_NONBLOCK: a FIFO in the file's place opens at once, to be refused just below.
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT) return OpenOutcome::kMissing;
    problem = errno == ELOOP ? "it is a symbolic link, which the companion does not follow" : std::strerror(errno);
    return OpenOutcome::kFailed;
  }
  struct stat status {};
  // Asks the descriptor, not the path, so the answer holds for the file just opened even if the
  // path is replaced meanwhile.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = S_ISFIFO(status.st_mode) ? "it is a FIFO, not a regular file" : "it is not a regular file";
    close(fd);
    return OpenOutcome::kFailed;
  }
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    // Kept before close, which may change errno.
    int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return OpenOutcome::kHeldByWriter;
    problem = std::strerror(error);
    return OpenOutcome::kFailed;
  }
  stream = fdopen(fd, "rb");
  if (stream == nullptr) {
    problem = std::strerror(errno);
    close(fd);
    return OpenOutcome::kFailed;
  }
  return OpenOutcome::kOpened;
}

bool CreateNewFile(const std::string& path, std::FILE*& stream, std::string& problem) {
  stream = nullptr;
  // O_EXCL makes the check for an existing entry and the creation one step, so two processes
  // cannot both create the file.
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    problem = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  stream = fdopen(fd, "wb");
  if (stream == nullptr) {
    problem = "cannot write " + path + ": " + std::strerror(errno);
    close(fd);
    // The file was created by this call, so it is taken away again and a failure leaves no empty
    // file behind.
    std::remove(path.c_str());
    return false;
  }
  return true;
}

bool MoveIntoPlace(const std::string& source, const std::string& target) {
  // rename works only within one file system, so the source has to lie on the target's; a
  // temporary file in the same folder normally does.
  return std::rename(source.c_str(), target.c_str()) == 0;
}

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

void SleepMilliseconds(int milliseconds) {
  // 1500 ms becomes 1 s and 500,000,000 ns. When a signal interrupts the sleep, nanosleep stores
  // the time left in the same variable, so the loop sleeps only the remainder.
  timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1'000'000};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

}  // namespace companion
