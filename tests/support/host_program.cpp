#include "tests/support/host_program.h"

#include <cstdio>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#endif

namespace testsupport {

std::string Native(std::string path) {
#ifdef _WIN32
  for (char& c : path) c = c == '/' ? '\\' : c;
#endif
  return path;
}

namespace {

// Runs a command line of the shell, with its output and its exit status.
Outcome RunShell(const std::string& command) {
#ifdef _WIN32
  std::FILE* pipe = _popen(command.c_str(), "r");
#else
  std::FILE* pipe = popen(command.c_str(), "r");
#endif
  Outcome outcome{-1, ""};
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, read);
#ifdef _WIN32
  outcome.status = _pclose(pipe);
#else
  const int wait = pclose(pipe);
  outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
#endif
  return outcome;
}

}  // namespace

Outcome RunHost(const std::string& arguments, Streams streams) {
#ifdef _WIN32
  const std::string program = Native(std::string(GRIFONET_BUILD_DIR) + "/grifonet-host.exe");
  const char* errors = streams == Streams::kBoth ? " 2>&1" : " 2>NUL";
  return RunShell(program + " " + arguments + " < NUL" + errors);
#else
  const std::string program = std::string(GRIFONET_BUILD_DIR) + "/grifonet-host";
  const char* errors = streams == Streams::kBoth ? " 2>&1" : " 2>/dev/null";
  return RunShell(program + " " + arguments + " < /dev/null" + errors);
#endif
}

#ifndef _WIN32
Outcome RunHostWithin(int megabytes, const std::string& arguments) {
  const std::string program = std::string(GRIFONET_BUILD_DIR) + "/grifonet-host";
  return RunShell("ulimit -v " + std::to_string(megabytes * 1024) + " && exec " + program + " " + arguments +
                  " < /dev/null 2>&1");
}

Outcome RunHostFor(int seconds, const std::string& arguments) {
  const std::string program = std::string(GRIFONET_BUILD_DIR) + "/grifonet-host";
  return RunShell("timeout " + std::to_string(seconds) + " " + program + " " + arguments + " < /dev/null 2>&1");
}

Outcome RunHostWithFileLimit(long bytes, const std::string& arguments) {
  const std::string command =
      "exec " + std::string(GRIFONET_BUILD_DIR) + "/grifonet-host " + arguments + " < /dev/null 2>&1";
  Outcome outcome{-1, ""};
  int output[2];
  if (pipe(output) != 0) return outcome;
  const pid_t child = fork();
  if (child == 0) {
    close(output[0]);
    dup2(output[1], STDOUT_FILENO);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    std::signal(SIGXFSZ, SIG_DFL);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(output[1]);
  if (child < 0) {
    close(output[0]);
    return outcome;
  }
  char buffer[4096];
  ssize_t read = 0;
  while ((read = ::read(output[0], buffer, sizeof buffer)) > 0) outcome.output.append(buffer, static_cast<std::size_t>(read));
  close(output[0]);
  int wait = 0;
  if (waitpid(child, &wait, 0) == child && WIFEXITED(wait)) outcome.status = WEXITSTATUS(wait);
  return outcome;
}
#endif

}  // namespace testsupport
