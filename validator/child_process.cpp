// What the validator's child processes do alike on every system; the rest is in
// child_process_posix.cpp and child_process_win32.cpp.
#include "validator/child_process.h"

namespace validator {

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

}  // namespace validator
