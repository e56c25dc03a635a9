#include "tests/support/host_program.h"

#include <cstdio>

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace testsupport {

std::string Native(std::string path) {
#ifdef _WIN32
  for (char& c : path) c = c == '/' ? '\\' : c;
#endif
  return path;
}

Outcome RunHost(const std::string& arguments, Streams streams) {
#ifdef _WIN32
  const std::string program = Native(std::string(GRIFONET_BUILD_DIR) + "/grifonet-host.exe");
  const char* errors = streams == Streams::kBoth ? " 2>&1" : " 2>NUL";
  std::FILE* pipe = _popen((program + " " + arguments + " < NUL" + errors).c_str(), "r");
#else
  const std::string program = std::string(GRIFONET_BUILD_DIR) + "/grifonet-host";
  const char* errors = streams == Streams::kBoth ? " 2>&1" : " 2>/dev/null";
  std::FILE* pipe = popen((program + " " + arguments + " < /dev/null" + errors).c_str(), "r");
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

}  // namespace testsupport
