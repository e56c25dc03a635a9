/*
 * Starts and reaps child processes through the POSIX calls, and reads memory figures from Linux's
 * /proc. Start keeps the child's pid in id_, and AwaitEnd polls that pid, so AwaitEnd needs a
 * Start that succeeded. The private drive C folder and the saved file size limit live in
 * file-level variables between the call that sets them and the call that undoes them. Settings
 * made with SetEnvironment reach the children started afterwards, because Start hands them
 * environ.
 */
#include "validator/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

extern char** environ;

namespace validator {

namespace {

std::string gPrivateDriveC;
rlimit gFileLimit{};
bool gFileLimited = false;

// Gives a field of this process's status in bytes, or 0 when the file cannot be read or lacks the
// field. The kernel writes these sizes in kB: "VmRSS:  1234 kB" gives 1234 * 1024 = 1263616.
std::size_t StatusField(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    // The colon must follow at once, so that a field whose name merely begins the same way does
    // not match; the size test keeps that index inside the line.
    if (line.compare(0, length, field) != 0 || line.size() <= length || line[length] != ':') continue;
    return static_cast<std::size_t>(std::strtoull(line.c_str() + length + 1, nullptr, 10)) * 1024;
  }
  return 0;
}

}  // namespace

std::string SelfProgram() {
  std::error_code failure;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failure);
  return failure ? "" : self.string();
}

// The children run this program's own file directly, with no copy made, which leaves
// ForgetChildProgram nothing to delete.
std::string PrepareChildProgram(std::string* error) {
  const std::string self = SelfProgram();
  if (self.empty()) *error = "this program cannot find its own file";
  return self;
}

void ForgetChildProgram() {}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments, std::string* error) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change from here until the spawn.
  for (std::string& word : words) argv.push_back(&word[0]);
  argv.push_back(nullptr);
  pid_t pid = 0;
  // posix_spawn returns the error number itself, hence strerror(failed) and not errno. The null
  // file actions leave the child with this program's standard streams.
  const int failed = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (failed != 0) {
    *error = "cannot start " + program + ": " + std::strerror(failed);
    return false;
  }
  id_ = pid;
  running_ = true;
  return true;
}

ChildEnding ChildProcess::AwaitEnd(double timeoutSeconds) {
  ChildEnding ending;
  const pid_t pid = static_cast<pid_t>(id_);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  int status = 0;
  for (;;) {
    // WNOHANG gives 0 while the child still runs and its pid once it has ended. The poll comes
    // before the deadline test, so even a time limit of 0 reports a child that is already done.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0) {
      ending.text = std::string("cannot wait for it: ") + std::strerror(errno);
      return ending;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // This wait blocks, but only until SIGKILL has taken effect; without it the killed child
      // would stay behind as a zombie.
      waitpid(pid, &status, 0);
      ending.timedOut = true;
      ending.text = "did not finish within the time limit and was killed";
      return ending;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (WIFEXITED(status)) {
    ending.exited = true;
    ending.exitCode = WEXITSTATUS(status);
    ending.text = "exited with status " + std::to_string(ending.exitCode);
  } else if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    ending.crashed = true;
    // The abbreviation comes without its "SIG" and is null for a number it does not know: signal
    // 11 gives "killed by signal 11 (SIGSEGV)".
    const char* name = sigabbrev_np(signal);
    ending.text = "killed by signal " + std::to_string(signal) + (name != nullptr ? std::string(" (SIG") + name + ")" : "");
  } else {
    ending.text = "ended in an unknown way";
  }
  return ending;
}

std::string NewReportFile() {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") +
                        "/grifonet-validate-XXXXXX";
  // mkstemp puts the chosen name into pattern in place and creates the file, so the caller
  // receives the path of an empty file that already exists.
  const int fd = mkstemp(&pattern[0]);
  if (fd < 0) return "";
  close(fd);
  return pattern;
}

void ReportCrashesTo(CaseLog*) {}

std::string NewDriveCFolder(std::string* error) {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder != nullptr && folder[0] != '\0' ? folder : "/tmp") +
                        "/grifonet-validate-drive-c-XXXXXX";
  if (mkdtemp(&pattern[0]) == nullptr) {
    *error = "cannot make a folder for drive C: " + std::string(std::strerror(errno));
    return "";
  }
  return pattern;
}

void RemoveDriveCFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

bool UsePrivateDriveC(const std::string& folder, std::string* error) {
  std::string used = folder;
  if (used.empty()) {
    used = NewDriveCFolder(error);
    if (used.empty()) return false;
    // Only a folder made here is remembered. One passed in by the caller stays the caller's, and
    // ForgetPrivateDriveC does not remove it.
    gPrivateDriveC = used;
  }
  SetEnvironment("GRIFONET_DRIVE_C", used);
  return true;
}

void ForgetPrivateDriveC() {
  RemoveDriveCFolder(gPrivateDriveC);
  gPrivateDriveC.clear();
}

bool FileWritesCanBeLimited() { return true; }
bool SpecialFilesCanBeMade() { return true; }

bool MakeFifo(const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }

// Without O_NONBLOCK the open would hang until a writer came. O_CLOEXEC keeps the reader out of
// the children, which could otherwise hold the FIFO open.
int OpenFifoReader(const std::string& path) { return open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC); }

void CloseFifoReader(int reader) {
  if (reader >= 0) close(reader);
}

bool LimitFileWrites(std::size_t bytes) {
  // A second limit is refused while one is in force, since it would overwrite the saved limit with
  // the lowered one.
  if (gFileLimited || getrlimit(RLIMIT_FSIZE, &gFileLimit) != 0) return false;
  rlimit limited = gFileLimit;
  // Only the soft limit changes; the hard one stays, so UnlimitFileWrites can raise it again
  // without privileges.
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  // A write past the limit fails with EFBIG instead of ending the process.
  signal(SIGXFSZ, SIG_IGN);
  if (setrlimit(RLIMIT_FSIZE, &limited) != 0) return false;
  gFileLimited = true;
  return true;
}

void UnlimitFileWrites() {
  if (!gFileLimited) return;
  setrlimit(RLIMIT_FSIZE, &gFileLimit);
  signal(SIGXFSZ, SIG_DFL);
  gFileLimited = false;
}

void SetEnvironment(const char* name, const std::string& value) { setenv(name, value.c_str(), 1); }

std::size_t CurrentMemory() { return StatusField("VmRSS"); }
std::size_t PeakMemory() { return StatusField("VmHWM"); }

bool ResetPeakMemory() {
  // 5 resets the peak to the present (Linux 4.0 on).
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  // The stream buffers the "5", so a refusal by the kernel shows only once it is flushed. A file
  // that did not open gives false as well.
  clear.flush();
  return static_cast<bool>(clear);
}

}  // namespace validator
