/*
 * Turns a Windows path on drive C into a local path by working on the text alone; the mapped file
 * is neither looked up nor created. MapWindowsPath checks the drive prefix, SplitNames cuts up and
 * vets the rest, and DriveCFolder supplies the root. The root is worked out from the environment
 * at each call, so nothing is cached between calls.
 */
#include "common/drive_c.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Characters that Windows refuses in a file or folder name (besides the separators).
constexpr std::string_view kCharactersRefusedInNames = "<>:\"|?*";

// A variable set to the empty string counts as unset.
const char* NonEmptyEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return (value != nullptr && value[0] != '\0') ? value : nullptr;
}

std::string HomeFolder() {
  if (const char* home = NonEmptyEnvironment("HOME")) return home;
  // Without HOME, the user database entry of the real user id is asked.
  const passwd* entry = getpwuid(getuid());
  if (entry != nullptr && entry->pw_dir != nullptr) return entry->pw_dir;
  return "";
}

// A lone "/" is kept, which is why callers clear it before joining names to it.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsNameAllowed(std::string_view name) {
  for (char c : name) {
    // Without the cast, bytes of 0x80 and above would be negative where char is signed and be
    // refused as control characters.
    if (static_cast<unsigned char>(c) < 0x20) return false;
    if (kCharactersRefusedInNames.find(c) != std::string_view::npos) return false;
  }
  return true;
}

// Also true for an empty name, so SplitNames tests for emptiness before refusing.
bool IsDotsOnly(std::string_view name) {
  return name.find_first_not_of('.') == std::string_view::npos;
}

// Windows drops trailing blanks and dots from the last name of a path ("Quillane.exe "
// names "Quillane.exe").
std::string_view TrimmedLastName(std::string_view name) {
  // A name of blanks alone trims to nothing and is then dropped.
  std::size_t end = name.find_last_not_of(". ");
  return end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1);
}

// Splits the part after "C:" into names; false when a name is refused.
bool SplitNames(std::string_view rest, std::vector<std::string_view>& names) {
  std::size_t start = 0;
  // The equal case lets an empty rest or a trailing separator yield one last empty name; start
  // then passes the size and the loop ends.
  while (start <= rest.size()) {
    std::size_t end = start;
    while (end < rest.size() && !IsSeparator(rest[end])) ++end;
    std::string_view name = rest.substr(start, end - start);
    bool isLast = end == rest.size();
    // Names made of dots skip the trim: ".." would otherwise shrink to nothing and be dropped
    // instead of refused.
    if (isLast && name != "." && !IsDotsOnly(name)) name = TrimmedLastName(name);
    if (!name.empty() && name != ".") {
      if (IsDotsOnly(name) || !IsNameAllowed(name)) return false;
      // The views point into the caller's path text and are valid only as long as it is.
      names.push_back(name);
    }
    start = end + 1;
  }
  return true;
}

}  // namespace

std::string DriveCFolder() {
  if (const char* configured = NonEmptyEnvironment("GRIFONET_DRIVE_C")) {
    if (configured[0] != '/') return "";
    return WithoutTrailingSlashes(configured);
  }
  std::string dataHome;
  // A relative XDG_DATA_HOME is passed over in favour of the home folder, while a relative
  // GRIFONET_DRIVE_C fails outright.
  if (const char* xdg = NonEmptyEnvironment("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
    dataHome = WithoutTrailingSlashes(xdg);
  } else {
    std::string home = HomeFolder();
    if (home.empty() || home[0] != '/') return "";
    dataHome = WithoutTrailingSlashes(home) + "/.local/share";
  }
  if (dataHome == "/") dataHome.clear();
  return dataHome + "/grifonet/drive_c";
}

std::string MapWindowsPath(const char* windowsPath) {
  if (windowsPath == nullptr) return "";
  std::string_view path(windowsPath);
  bool onDriveC = path.size() >= 3 && (path[0] == 'C' || path[0] == 'c') && path[1] == ':' &&
                  IsSeparator(path[2]);
  if (!onDriveC) return "";

  std::vector<std::string_view> names;
  if (!SplitNames(path.substr(3), names)) return "";

  std::string local = DriveCFolder();
  if (local.empty()) return "";
  // "C:\" by itself maps to the folder.
  if (names.empty()) return local;
  if (local == "/") local.clear();
  for (std::string_view name : names) {
    local += '/';
    local += name;
  }
  return local;
}
