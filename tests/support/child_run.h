// A program run as a child of a test: this build's grifonet-host, the stand-in companion or a
// tool of the system. Its standard input reads nothing; what it prints goes to a file of its
// own, read once it has ended, so that a child that prints much never waits on the test, and
// a test may do its part (write a plot file, click a window) while the child runs.
#ifndef TESTS_SUPPORT_CHILD_RUN_H
#define TESTS_SUPPORT_CHILD_RUN_H

#include <string>
#include <vector>

namespace testsupport {

// How a child ended.
struct Outcome {
  int status = -1;        // its exit status; -1 when it did not exit by itself
  bool timedOut = false;  // stopped at its time limit
  int signal = 0;         // POSIX: the signal that ended it
  std::string output;     // what it printed on the streams kept (line ends as "\n" on Windows too)
};

enum class Streams { kBoth, kStandardOutputOnly };

struct RunOptions {
  Streams streams = Streams::kBoth;
  std::string folder;      // its working folder; "" for this process's
  int timeoutSeconds = 0;  // stopped after that long; 0 for no limit but ctest's
  // POSIX: its address space in megabytes (the shell's ulimit -v), and how large its files
  // may grow in bytes (RLIMIT_FSIZE, with SIGXFSZ's default action, which ends the process);
  // 0 for no limit.
  long addressSpaceMegabytes = 0;
  long fileSizeBytes = 0;
};

class ChildRun {
 public:
  ChildRun() = default;
  // A child still running is stopped and waited for.
  ~ChildRun();
  ChildRun(const ChildRun&) = delete;
  ChildRun& operator=(const ChildRun&) = delete;

  // Starts the program (a path) with the arguments; false with the reason in `error`.
  bool Start(const std::string& program, const std::vector<std::string>& arguments, const RunOptions& options,
             std::string* error);
  // Whether it is still running, without waiting.
  bool Running();
#ifndef _WIN32
  // Sends it the signal.
  void Signal(int signal);
#endif
  // Waits until it ends, or stops it at its time limit; then how it ended and what it printed.
  Outcome Wait();

 private:
  // The system's part (child_run_posix.cpp, child_run_win32.cpp).
  bool Launch(const std::string& program, const std::vector<std::string>& arguments, std::string* error);
  void WaitForEnd();

  RunOptions options_;
  std::string outputPath_;
  bool running_ = false;
  Outcome outcome_;
  long long id_ = 0;        // POSIX: the process id
  void* handle_ = nullptr;  // Windows: the process handle
};

// Starts the program, waits for it and gives how it ended; a child that could not start is
// status -1 with the reason as its output.
Outcome RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const RunOptions& options = {});

}  // namespace testsupport

#endif
