/*
 * Starts, polls, signals and reaps the child with the POSIX process calls. Launch forks and, in
 * the copy, points the standard streams at the output file and /dev/null, applies the folder and
 * limits, and then executes the program. A child is reaped exactly once, by Running or by
 * WaitForEnd, and running_ goes false with it, because the system may give the process id to
 * another process afterwards.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

#include "tests/support/child_run.h"

namespace testsupport {

namespace {

// How waitpid said the child ended.
void Record(int wait, Outcome* outcome) {
  outcome->status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  outcome->signal = WIFSIGNALED(wait) ? WTERMSIG(wait) : 0;
}

}  // namespace

bool ChildRun::Launch(const std::string& program, const std::vector<std::string>& arguments, std::string* error) {
  std::vector<std::string> words = {program};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Built before the fork, since allocating memory in the child of a threaded process could
  // deadlock.
  const std::string cannotRun = "cannot run " + program + "\n";

  // The close-on-exec flag does not carry over to copies made by dup2, so the program keeps only
  // its three standard streams.
  const int output = open(outputPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (output < 0) {
    *error = "cannot make " + outputPath_ + ": " + std::strerror(errno);
    return false;
  }
  const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC);
  const pid_t child = nothing < 0 ? -1 : fork();
  if (child == 0) {
    // Between fork and exec only calls that are safe in a copy of a threaded process.
    dup2(nothing, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(options_.streams == Streams::kBoth ? output : nothing, STDERR_FILENO);
    bool ready = options_.folder.empty() || chdir(options_.folder.c_str()) == 0;
    if (ready && options_.addressSpaceMegabytes > 0) {
      const rlim_t bytes = static_cast<rlim_t>(options_.addressSpaceMegabytes) * 1024 * 1024;
      const rlimit limit{bytes, bytes};
      ready = setrlimit(RLIMIT_AS, &limit) == 0;
    }
    if (ready && options_.fileSizeBytes > 0) {
      const rlimit limit{static_cast<rlim_t>(options_.fileSizeBytes), static_cast<rlim_t>(options_.fileSizeBytes)};
      std::signal(SIGXFSZ, SIG_DFL);
      ready = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    if (ready) execvp(argv[0], argv.data());
    // Reached only when a step above failed. The message goes to the output file, so the test sees
    // it as output with status 127.
    const ssize_t ignored = write(output, cannotRun.data(), cannotRun.size());
    (void)ignored;
    // Unlike exit, this runs none of the parent's exit handlers and flushes none of its copied
    // buffers.
    _exit(127);
  }
  // Saved first, as the close calls may overwrite errno.
  const int forkError = errno;
  close(output);
  if (nothing >= 0) close(nothing);
  if (child < 0) {
    *error = "cannot start " + program + ": " + std::strerror(forkError);
    return false;
  }
  id_ = child;
  return true;
}

bool ChildRun::Running() {
  if (!running_) return false;
  int wait = 0;
  const pid_t ended = waitpid(static_cast<pid_t>(id_), &wait, WNOHANG);
  if (ended == 0 || (ended < 0 && errno == EINTR)) return true;
  if (ended > 0) Record(wait, &outcome_);
  running_ = false;
  return false;
}

void ChildRun::Signal(int signal) {
  if (running_) kill(static_cast<pid_t>(id_), signal);
}

void ChildRun::WaitForEnd() {
  const pid_t child = static_cast<pid_t>(id_);
  int wait = 0;
  if (options_.timeoutSeconds == 0) {
    pid_t ended = 0;
    while ((ended = waitpid(child, &wait, 0)) < 0 && errno == EINTR) {
    }
    if (ended == child) Record(wait, &outcome_);
    running_ = false;
    return;
  }
  // A negative limit, set by the destructor, gives a deadline of now: a child still running at the
  // first poll is killed.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::max(options_.timeoutSeconds, 0));
  while (Running()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(child, SIGKILL);
      while (waitpid(child, &wait, 0) < 0 && errno == EINTR) {
      }
      outcome_.status = -1;
      outcome_.signal = SIGKILL;
      outcome_.timedOut = true;
      running_ = false;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace testsupport
