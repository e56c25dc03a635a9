// What the validator's child processes do alike on every system; the rest is in
// child_process_posix.cpp and child_process_win32.cpp.
#include "validator/child_process.h"

#include <fstream>
#include <sstream>

namespace hostsim {

ChildProcess::~ChildProcess() {
  if (running_) Wait(0);
}

ChildEnding ChildProcess::Wait(double timeoutSeconds) {
  if (!running_) {
    ChildEnding ending;
    ending.text = "not started";
    return ending;
  }
  running_ = false;
  return AwaitEnd(timeoutSeconds);
}

std::string ReadWholeTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace hostsim
