/*
 * Runs child processes on Windows from a temporary copy of this program, and turns their crashes
 * into readable text. PrepareChildProgram makes the copy, and ForgetChildProgram deletes it once
 * the children have ended. Start keeps the process handle in handle_; AwaitEnd waits on it and
 * closes it, so it is called once for a successful Start. After ReportCrashesTo, an unhandled
 * exception is noted in the log and becomes the exit code, from which the parent's AwaitEnd
 * recognises a crash. The functions for drive C, FIFOs and write limits do nothing here.
 */
#include "validator/child_process.h"

// This has to stand before psapi.h, which reads it to take GetProcessMemoryInfo from kernel32
// instead of a separate psapi library.
#define PSAPI_VERSION 2
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>

#include "hostsim/system/command_line_quoting.h"
#include "validator/case_log.h"

namespace validator {

using hostsim::CommandLineOf;

namespace {

// Null until ReportCrashesTo is called. The log is not owned here and must outlive any crash that
// could be reported to it.
CaseLog* gCrashLog = nullptr;

// Shared by the handler in the crashing process and by AwaitEnd in its parent, so both name a code
// alike.
const char* ExceptionName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "division by zero";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "array bounds exceeded";
    case 0xC0000409: return "stack buffer overrun";
    default: return "exception";
  }
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* exception) {
  const DWORD code = exception->ExceptionRecord->ExceptionCode;
  if (gCrashLog != nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "0x%08lX (%s)", static_cast<unsigned long>(code), ExceptionName(code));
    gCrashLog->NoteCrash(text);
  }
  // Ends the process at once, without running destructors, and passes the exception code on as the
  // exit code that AwaitEnd examines.
  TerminateProcess(GetCurrentProcess(), code);
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

std::string SelfProgram() {
  char path[MAX_PATH * 4];
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  // A path too long for the buffer is cut and the buffer's size returned, so a length equal to the
  // size counts as a failure too.
  if (length == 0 || length >= sizeof path) return "";
  return std::string(path, length);
}

namespace {
std::string gChildFolder;
std::string gChildProgram;
}  // namespace

std::string PrepareChildProgram(std::string* error) {
  const std::string self = SelfProgram();
  char temporary[MAX_PATH];
  const DWORD length = GetTempPathA(sizeof temporary, temporary);
  if (self.empty() || length == 0 || length >= sizeof temporary) {
    *error = "no folder for the children's program";
    return "";
  }
  // GetTempPathA ends its path with a backslash, so the name is joined on directly. The process id
  // keeps runs going on at the same time apart.
  gChildFolder = std::string(temporary) + "grifonet-validate-" + std::to_string(GetCurrentProcessId());
  // The result is not tested: a folder that already exists will do, and one that cannot be made
  // shows as a failed copy below.
  CreateDirectoryA(gChildFolder.c_str(), nullptr);
  gChildProgram = gChildFolder + "\\grifonet-host.exe";
  if (!CopyFileA(self.c_str(), gChildProgram.c_str(), FALSE)) {
    *error = "cannot copy " + self + " to " + gChildProgram + " (error " + std::to_string(GetLastError()) + ")";
    ForgetChildProgram();
    return "";
  }
  return gChildProgram;
}

void ForgetChildProgram() {
  // The file goes before the folder, because RemoveDirectoryA takes only an empty one. A program
  // that is still running cannot be deleted, so the children must have ended. Clearing the names
  // makes a second call harmless.
  if (!gChildProgram.empty()) DeleteFileA(gChildProgram.c_str());
  if (!gChildFolder.empty()) RemoveDirectoryA(gChildFolder.c_str());
  gChildProgram.clear();
  gChildFolder.clear();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& arguments, std::string* error) {
  // Windows hands a program its arguments as one string, and CreateProcessA wants a writable
  // buffer for it, so this is not const.
  std::string command = CommandLineOf(program, arguments);
  // The child writes its diagnostics where this program writes its own.
  STARTUPINFOA startup;
  ZeroMemory(&startup, sizeof startup);
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process;
  ZeroMemory(&process, sizeof process);
  const std::size_t separator = program.find_last_of("\\/");
  // The child starts in its program's own folder: "C:\Temp\a\b.exe" gives "C:\Temp\a". A bare file
  // name gives "", and the child then keeps this program's current folder.
  const std::string folder = separator == std::string::npos ? "" : program.substr(0, separator);
  // TRUE lets the child inherit handles, which the standard handles set above need in order to
  // work there.
  if (!CreateProcessA(program.c_str(), &command[0], nullptr, nullptr, TRUE, 0, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &process)) {
    *error = "cannot start " + program + " (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  CloseHandle(process.hThread);
  handle_ = process.hProcess;
  running_ = true;
  return true;
}

ChildEnding ChildProcess::AwaitEnd(double timeoutSeconds) {
  ChildEnding ending;
  const DWORD milliseconds = static_cast<DWORD>(timeoutSeconds * 1000.0);
  if (WaitForSingleObject(handle_, milliseconds) == WAIT_TIMEOUT) {
    TerminateProcess(handle_, 1);
    // TerminateProcess returns before the process is gone; waiting here means that the child has
    // ended when the caller goes on.
    WaitForSingleObject(handle_, INFINITE);
    CloseHandle(handle_);
    handle_ = nullptr;
    ending.timedOut = true;
    ending.text = "did not finish within the time limit and was killed";
    return ending;
  }
  DWORD code = 0;
  GetExitCodeProcess(handle_, &code);
  CloseHandle(handle_);
  handle_ = nullptr;
  ending.exitCode = static_cast<int>(code);
  // Codes from 0xC0000000 up are the system's error statuses: 0xC0000005 gives "ended by exception
  // 0xC0000005 (access violation)", while 3 gives "exited with status 3".
  if (code >= 0xC0000000u) {
    char text[96];
    std::snprintf(text, sizeof text, "ended by exception 0x%08lX (%s)", static_cast<unsigned long>(code),
                  ExceptionName(code));
    ending.crashed = true;
    ending.text = text;
  } else {
    ending.exited = true;
    ending.text = "exited with status " + std::to_string(code);
  }
  return ending;
}

std::string NewReportFile() {
  char folder[MAX_PATH];
  char path[MAX_PATH];
  const DWORD length = GetTempPathA(sizeof folder, folder);
  if (length == 0 || length >= sizeof folder) return "";
  // With 0 as its number, GetTempFileNameA picks an unused name and creates the empty file.
  if (GetTempFileNameA(folder, "grv", 0, path) == 0) return "";
  return path;
}

void ReportCrashesTo(CaseLog* log) {
  gCrashLog = log;
  // Keeps Windows from showing error boxes, which would hold a failed process until someone closed
  // them.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
  SetUnhandledExceptionFilter(OnUnhandledException);
}

std::string NewDriveCFolder(std::string*) { return ""; }
void RemoveDriveCFolder(const std::string&) {}
// Succeeds without setting anything, so a caller can go on as it does where a folder is made.
bool UsePrivateDriveC(const std::string&, std::string*) { return true; }
void ForgetPrivateDriveC() {}

bool FileWritesCanBeLimited() { return false; }
bool SpecialFilesCanBeMade() { return false; }
bool MakeFifo(const std::string&) { return false; }
int OpenFifoReader(const std::string&) { return -1; }
void CloseFifoReader(int) {}
bool LimitFileWrites(std::size_t) { return false; }
void UnlimitFileWrites() {}

void SetEnvironment(const char* name, const std::string& value) {
  SetEnvironmentVariableA(name, value.c_str());
  // The C runtime keeps its own copy of the environment for getenv, while the call above changes
  // the one that new processes inherit, so both are set.
  _putenv((std::string(name) + "=" + value).c_str());
}

std::size_t CurrentMemory() {
  PROCESS_MEMORY_COUNTERS counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.WorkingSetSize;
}

std::size_t PeakMemory() {
  PROCESS_MEMORY_COUNTERS counters;
  if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return counters.PeakWorkingSetSize;
}

bool ResetPeakMemory() { return false; }

}  // namespace validator
