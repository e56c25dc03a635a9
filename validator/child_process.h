// The validator's child processes: this program started again with other arguments, waited
// for with a time limit, and how it ended; and the files and settings a child works with.
#ifndef VALIDATOR_CHILD_PROCESS_H
#define VALIDATOR_CHILD_PROCESS_H

#include <cstddef>
#include <string>
#include <vector>

namespace validator {

class CaseLog;

// The full path of the running program; "" when unknown.
std::string SelfProgram();

// The program the children run: this one. On Windows a copy of it in a folder of its own,
// which is also the children's working folder: the shell looks for a program beside the
// running one and in the working folder too, and would find the companion that the build
// puts beside this program, so that every export would start it. ForgetChildProgram takes
// the copy away.
std::string PrepareChildProgram(std::string* error);
void ForgetChildProgram();

struct ChildEnding {
  bool exited = false;  // it ended by itself (not killed by a signal or an exception)
  int exitCode = 0;     // when it exited; on Windows an exception's code as well
  bool crashed = false; // a signal, or an exception code such as 0xC0000005
  bool timedOut = false;
  std::string text;     // "exited with status 1", "killed by signal 11 (SIGSEGV)", ...
};

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts the program with the arguments (the program's own name not among them); on
  // Windows in the program's own folder.
  bool Start(const std::string& program, const std::vector<std::string>& arguments, std::string* error);
  // Waits until it ends; kills it after the time limit.
  ChildEnding Wait(double timeoutSeconds);

 private:
  // The system's part of Wait, for a child that was started and is waited for once.
  ChildEnding AwaitEnd(double timeoutSeconds);

  long long id_ = 0;      // the process id (POSIX)
  void* handle_ = nullptr;  // the process handle (Windows)
  bool running_ = false;
};

// A new empty file for a child's report; "" when none can be made.
std::string NewReportFile();

// Windows: an exception that nothing handles writes "crash" into the log and ends the process
// with its code, without any dialog. Elsewhere the parent sees the signal.
void ReportCrashesTo(CaseLog* log);

// POSIX: a fresh folder to stand for drive C (GRIFONET_DRIVE_C) in one child, made by the
// parent before the child starts and removed by it once the child has ended, however it
// ended. Windows: the children share the real drive C; "" and nothing to remove.
std::string NewDriveCFolder(std::string* error);
void RemoveDriveCFolder(const std::string& folder);

// The child's drive C: the folder its parent made, or (started by hand, with none) a fresh
// one of its own that ForgetPrivateDriveC removes. Windows: the real drive C, nothing to do.
bool UsePrivateDriveC(const std::string& folder, std::string* error);
void ForgetPrivateDriveC();

// POSIX: files this process writes cannot grow past `bytes` (writes beyond fail) until
// UnlimitFileWrites. False where the system has no such limit (Windows).
bool FileWritesCanBeLimited();
// Whether the validator can make symbolic links and FIFOs on drive C (POSIX; not under Wine).
bool SpecialFilesCanBeMade();
// Makes a FIFO at `path`; false where it cannot.
bool MakeFifo(const std::string& path);
// Opens the FIFO at `path` for reading without waiting for a writer, which lets a writer that
// waits in its open for a reader go on; gives what CloseFifoReader takes, or -1.
int OpenFifoReader(const std::string& path);
void CloseFifoReader(int reader);
bool LimitFileWrites(std::size_t bytes);
void UnlimitFileWrites();

// Sets an environment variable for this process and the ones it starts.
void SetEnvironment(const char* name, const std::string& value);

// Memory of this process in bytes, for the large drawings: what it holds now, the most it has
// held, and (where the system lets) a fresh start of that peak.
std::size_t CurrentMemory();
std::size_t PeakMemory();
bool ResetPeakMemory();

}  // namespace validator

#endif
