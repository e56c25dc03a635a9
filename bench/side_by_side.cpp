// Two commands timed side by side, as whole processes: one run of each to warm up, then A, B,
// A, B ... for the runs asked, each timed by the wall clock and by the CPU time of the process
// and its children. Prints each command's median and spread and the median of the ratios B / A
// of the pairs, so that a drift in the machine's speed touches both sides of every ratio.
//   side_by_side RUNS COMMAND_A ... -- COMMAND_B ...
// The commands' output goes to /dev/null; their exit codes are printed, not judged.
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct RunTime {
  double wall = 0.0;
  double cpu = 0.0;
  int status = 0;
};

RunTime RunOnce(const std::vector<char*>& command) {
  const auto began = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      dup2(quiet, 1);
      dup2(quiet, 2);
    }
    execvp(command[0], command.data());
    _exit(127);
  }
  RunTime time;
  if (child < 0) return time;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  time.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  time.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
             static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
  time.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return time;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

void PrintLine(const char* label, const std::vector<double>& values) {
  std::printf("  %-22s median %8.4f  (%.4f to %.4f)\n", label, Median(values),
              *std::min_element(values.begin(), values.end()), *std::max_element(values.begin(), values.end()));
}

}  // namespace

int main(int argc, char** argv) {
  int split = 0;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) split = i;
  }
  const int runs = argc > 1 ? std::atoi(argv[1]) : 0;
  if (runs < 1 || split <= 2 || split + 1 >= argc) {
    std::fprintf(stderr, "usage: side_by_side RUNS COMMAND_A ... -- COMMAND_B ...\n");
    return 2;
  }
  std::vector<char*> a(argv + 2, argv + split);
  std::vector<char*> b(argv + split + 1, argv + argc);
  a.push_back(nullptr);
  b.push_back(nullptr);
  RunOnce(a);
  RunOnce(b);
  std::vector<double> wallA, wallB, cpuA, cpuB, wallRatio, cpuRatio;
  int statusA = 0, statusB = 0;
  for (int run = 0; run < runs; ++run) {
    const RunTime timeA = RunOnce(a);
    const RunTime timeB = RunOnce(b);
    wallA.push_back(timeA.wall);
    wallB.push_back(timeB.wall);
    cpuA.push_back(timeA.cpu);
    cpuB.push_back(timeB.cpu);
    wallRatio.push_back(timeB.wall / timeA.wall);
    cpuRatio.push_back(timeB.cpu / timeA.cpu);
    statusA = timeA.status;
    statusB = timeB.status;
  }
  std::printf("%d runs of each, in turn (exit codes: A %d, B %d)\n", runs, statusA, statusB);
  PrintLine("A wall s", wallA);
  PrintLine("B wall s", wallB);
  PrintLine("A cpu s", cpuA);
  PrintLine("B cpu s", cpuB);
  PrintLine("B / A wall, by pair", wallRatio);
  PrintLine("B / A cpu, by pair", cpuRatio);
  return 0;
}
