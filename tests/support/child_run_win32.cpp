/*
 * Starts the child with CreateProcess and keeps its process handle until the end has been
 * recorded. Launch passes on an output file and NUL as the standard streams; WaitForEnd waits up
 * to the limit, terminates a child that overruns it, fills in outcome_ and closes the handle.
 * Running uses WaitForEnd as well once the child has ended, so the handle is closed in one place.
 */
#include <windows.h>

#include "hostsim/system/command_line_quoting.h"
#include "tests/support/child_run.h"

namespace testsupport {

namespace {

// The exit code a child stopped at its time limit is given.
constexpr UINT kStoppedCode = 99;

}  // namespace

bool ChildRun::Launch(const std::string& program, const std::vector<std::string>& arguments, std::string* error) {
  std::string commandLine = hostsim::CommandLineOf(program, arguments);
  // The child can use the two stream handles only if they are marked inheritable and
  // CreateProcessA is told to inherit.
  SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE output = CreateFileA(outputPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              &inheritable, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    *error = "cannot make " + outputPath_ + ", error " + std::to_string(GetLastError());
    return false;
  }
  HANDLE nothing = CreateFileA("NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nothing;
  startup.hStdOutput = output;
  startup.hStdError = options_.streams == Streams::kBoth ? output : nothing;
  PROCESS_INFORMATION started{};
  const BOOL ok = nothing != INVALID_HANDLE_VALUE &&
                  CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                 options_.folder.empty() ? nullptr : options_.folder.c_str(), &startup, &started);
  // Read before the CloseHandle calls, which may change the last error.
  const DWORD startError = GetLastError();
  CloseHandle(output);
  if (nothing != INVALID_HANDLE_VALUE) CloseHandle(nothing);
  if (!ok) {
    *error = "cannot start " + commandLine + ", error " + std::to_string(startError);
    return false;
  }
  CloseHandle(started.hThread);
  handle_ = started.hProcess;
  return true;
}

bool ChildRun::Running() {
  if (!running_) return false;
  if (WaitForSingleObject(handle_, 0) == WAIT_TIMEOUT) return true;
  WaitForEnd();
  return false;
}

void ChildRun::WaitForEnd() {
  // Zero means no limit, a negative value no waiting at all, and 5 becomes 5000 milliseconds.
  const DWORD limit = options_.timeoutSeconds == 0  ? INFINITE
                      : options_.timeoutSeconds < 0 ? 0
                                                    : static_cast<DWORD>(options_.timeoutSeconds) * 1000;
  if (WaitForSingleObject(handle_, limit) != WAIT_OBJECT_0) {
    TerminateProcess(handle_, kStoppedCode);
    // TerminateProcess returns before the process is gone; this wait makes sure it has ended
    // before its output is read and deleted.
    WaitForSingleObject(handle_, INFINITE);
    outcome_.status = -1;
    outcome_.timedOut = true;
  } else {
    DWORD code = 0;
    GetExitCodeProcess(handle_, &code);
    outcome_.status = static_cast<int>(code);
  }
  CloseHandle(handle_);
  handle_ = nullptr;
  running_ = false;
}

}  // namespace testsupport
