#include "platform/windows_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "common/drive_c.h"

namespace {

// The shell's results: above 32 for a start, the Windows error numbers otherwise.
constexpr std::intptr_t kStarted = 42;
constexpr std::intptr_t kOutOfResources = 0;
constexpr std::intptr_t kFileNotFound = 2;
constexpr std::intptr_t kPathNotFound = 3;
constexpr std::intptr_t kAccessDenied = 5;
constexpr std::intptr_t kOutOfMemory = 8;
constexpr std::intptr_t kBadFormat = 11;
constexpr std::intptr_t kNoAssociation = 31;

struct ErrorResult {
  int error;
  std::intptr_t result;
};

// What a failed look-up or start of the program gives back.
constexpr ErrorResult kProgramErrors[] = {
    {ENOENT, kFileNotFound},  {ENAMETOOLONG, kFileNotFound}, {ENOTDIR, kPathNotFound},
    {ELOOP, kPathNotFound},   {EACCES, kAccessDenied},       {EPERM, kAccessDenied},
    {ETXTBSY, kAccessDenied}, {EISDIR, kAccessDenied},       {ENOEXEC, kBadFormat},
    {ELIBBAD, kBadFormat},    {ENOMEM, kOutOfMemory},        {E2BIG, kOutOfMemory},
    {EAGAIN, kOutOfResources}};

// What a failed look-up of, or change into, the working folder gives back.
constexpr ErrorResult kFolderErrors[] = {
    {ENOENT, kPathNotFound}, {ENOTDIR, kPathNotFound}, {ENAMETOOLONG, kPathNotFound},
    {ELOOP, kPathNotFound},  {EACCES, kAccessDenied},  {EPERM, kAccessDenied}};

template <std::size_t N>
std::intptr_t ResultForError(const ErrorResult (&table)[N], int error, std::intptr_t fallback) {
  for (const ErrorResult& row : table) {
    if (row.error == error) return row.result;
  }
  return fallback;
}

HINSTANCE AsInstance(std::intptr_t result) { return reinterpret_cast<HINSTANCE>(result); }

bool IsDefaultVerb(LPCSTR verb) {
  return verb == nullptr || verb[0] == '\0' || strcasecmp(verb, "open") == 0;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string WithoutTrailingBlanksAndDots(LPCSTR name) {
  std::string trimmed(name);
  while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '.')) trimmed.pop_back();
  return trimmed;
}

bool HasSeparator(const std::string& name) {
  return name.find_first_of("\\/:") != std::string::npos;
}

bool IsAbsoluteWindowsPath(LPCSTR path) {
  return path[0] == '\\' || path[0] == '/' || (path[0] != '\0' && path[1] == ':');
}

std::string CurrentFolder() {
  std::vector<char> buffer(PATH_MAX);
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return "";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// The local working folder, or 0 in `result` on success.
std::string ResolveFolder(LPCSTR directory, std::intptr_t& result) {
  result = 0;
  std::string folder = (directory == nullptr || directory[0] == '\0') ? CurrentFolder()
                                                                      : MapWindowsPath(directory);
  struct stat status {};
  if (folder.empty()) {
    result = kPathNotFound;
  } else if (stat(folder.c_str(), &status) != 0) {
    result = ResultForError(kFolderErrors, errno, kPathNotFound);
  } else if (!S_ISDIR(status.st_mode)) {
    result = kPathNotFound;
  } else if (access(folder.c_str(), X_OK) != 0) {
    result = kAccessDenied;
  }
  return folder;
}

// The local path of the program, or 0 in `result` on success.
std::string ResolveProgram(LPCSTR file, LPCSTR directory, const std::string& folder,
                           std::intptr_t& result) {
  result = 0;
  if (file == nullptr || WithoutTrailingBlanksAndDots(file).empty()) {
    result = kFileNotFound;
    return "";
  }
  std::string program;
  if (IsAbsoluteWindowsPath(file)) {
    program = MapWindowsPath(file);
  } else if (directory != nullptr && directory[0] != '\0') {
    program = MapWindowsPath((std::string(directory) + "\\" + file).c_str());
  } else {
    std::string name = WithoutTrailingBlanksAndDots(file);
    if (!HasSeparator(name)) program = folder + "/" + name;
  }
  struct stat status {};
  if (program.empty()) {
    result = kPathNotFound;
  } else if (stat(program.c_str(), &status) != 0) {
    result = ResultForError(kProgramErrors, errno, kFileNotFound);
  } else if (!S_ISREG(status.st_mode) || access(program.c_str(), X_OK) != 0) {
    result = kAccessDenied;
  }
  return program;
}

std::vector<std::string> SplitParameters(LPCSTR parameters) {
  std::vector<std::string> words;
  if (parameters == nullptr) return words;
  std::string word;
  for (LPCSTR c = parameters; *c != '\0'; ++c) {
    if (!IsBlank(*c)) {
      word += *c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// How the started process tells its starter that it could not run the program: one record
// through a pipe that closes by itself when the program starts.
enum StartStep : int { kStepSession, kStepFolder, kStepProgram };
struct StartFailure {
  int step;
  int error;
};

[[noreturn]] void ReportFailureAndExit(int reportPipe, StartStep step) {
  StartFailure failure{step, errno};
  ssize_t written = write(reportPipe, &failure, sizeof failure);
  static_cast<void>(written);
  _exit(127);
}

void ResetSignals() {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction defaultAction {};
  defaultAction.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) sigaction(signal, &defaultAction, nullptr);
}

// The process that becomes the program. Between fork and exec only async-signal-safe calls.
[[noreturn]] void RunProgram(int reportPipe, const std::string& folder,
                             const std::vector<char*>& argv) {
  if (chdir(folder.c_str()) != 0) ReportFailureAndExit(reportPipe, kStepFolder);
  int nowhere = open("/dev/null", O_RDWR);
  if (nowhere >= 0) {
    for (int stream = 0; stream <= 2; ++stream) dup2(nowhere, stream);
    if (nowhere > 2) close(nowhere);
  }
#ifdef CLOSE_RANGE_CLOEXEC
  // None of the starter's other files reach the program (the report pipe closes on exec too).
  close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
#endif
  ResetSignals();
  execv(argv[0], argv.data());
  ReportFailureAndExit(reportPipe, kStepProgram);
}

std::intptr_t ResultForFailure(const StartFailure& failure) {
  switch (failure.step) {
    case kStepFolder:
      return ResultForError(kFolderErrors, failure.error, kPathNotFound);
    case kStepProgram:
      return ResultForError(kProgramErrors, failure.error, kFileNotFound);
    default:
      return kOutOfResources;
  }
}

// Starts the program from a grandchild in a session of its own: the child in between leaves
// at once and is reaped here, so the program is nobody's child to wait for and leaves no
// zombie behind. Waits only until the program has been exec'd (or failed to be).
std::intptr_t StartDetached(const std::string& folder, std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return kOutOfResources;
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return kOutOfResources;
  }
  if (child == 0) {
    close(report[0]);
    if (setsid() < 0) ReportFailureAndExit(report[1], kStepSession);
    pid_t grandchild = fork();
    if (grandchild < 0) ReportFailureAndExit(report[1], kStepSession);
    if (grandchild > 0) _exit(0);
    RunProgram(report[1], folder, argv);
  }

  close(report[1]);
  StartFailure failure{};
  ssize_t received;
  do {
    received = read(report[0], &failure, sizeof failure);
  } while (received < 0 && errno == EINTR);
  close(report[0]);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  if (received == 0) return kStarted;
  if (received != static_cast<ssize_t>(sizeof failure)) return kOutOfResources;
  return ResultForFailure(failure);
}

}  // namespace

HINSTANCE ShellExecuteA(HWND /*owner*/, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, INT /*showCommand*/) {
  if (!IsDefaultVerb(verb)) return AsInstance(kNoAssociation);
  std::intptr_t result = 0;
  std::string folder = ResolveFolder(directory, result);
  if (result != 0) return AsInstance(result);
  std::string program = ResolveProgram(file, directory, folder, result);
  if (result != 0) return AsInstance(result);

  std::vector<std::string> arguments{program};
  for (std::string& word : SplitParameters(parameters)) arguments.push_back(word);
  return AsInstance(StartDetached(folder, arguments));
}
