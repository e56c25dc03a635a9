#include "platform/windows_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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

// Programs started here that have not been waited for. A started program is this process's
// child (posix_spawn has no way to start one that is not), so each call first collects those
// that have ended: none stays a zombie past the next call.
std::vector<pid_t>& StartedPrograms() {
  static std::vector<pid_t> started;
  return started;
}

void CollectEndedPrograms() {
  std::vector<pid_t>& started = StartedPrograms();
  for (std::size_t i = 0; i < started.size();) {
    const pid_t ended = waitpid(started[i], nullptr, WNOHANG);
    if (ended == 0) {
      ++i;
    } else {
      started[i] = started.back();  // ended and collected, or no longer ours to wait for
      started.pop_back();
    }
  }
}

// Starts the program and returns once it has been exec'd, or has failed to be: posix_spawn
// reports the failure of the working folder or of the program itself. The program gets a
// session of its own, the folder as its working directory, /dev/null for its standard streams,
// none of this process's other files, every signal at its default and none blocked.
std::intptr_t StartDetached(const std::string& folder, std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t actions;
  if (posix_spawnattr_init(&attributes) != 0) return kOutOfResources;
  if (posix_spawn_file_actions_init(&actions) != 0) {
    posix_spawnattr_destroy(&attributes);
    return kOutOfResources;
  }
  sigset_t all;
  sigset_t none;
  sigfillset(&all);
  sigemptyset(&none);
  const short flags = POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  const bool ready = posix_spawnattr_setflags(&attributes, flags) == 0 &&
                     posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
                     posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
                     posix_spawn_file_actions_addchdir_np(&actions, folder.c_str()) == 0 &&
                     posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDWR, 0) == 0 &&
                     posix_spawn_file_actions_adddup2(&actions, 0, 1) == 0 &&
                     posix_spawn_file_actions_adddup2(&actions, 0, 2) == 0 &&
                     posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
  pid_t program = 0;
  const int error = ready ? posix_spawn(&program, argv[0], &actions, &attributes, argv.data(), environ) : EAGAIN;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (error != 0) return ResultForError(kProgramErrors, error, kFileNotFound);
  StartedPrograms().push_back(program);
  return kStarted;
}

}  // namespace

HINSTANCE ShellExecuteA(HWND /*owner*/, LPCSTR verb, LPCSTR file, LPCSTR parameters,
                        LPCSTR directory, INT /*showCommand*/) {
  CollectEndedPrograms();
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
