/*
 * Finds the program's folder by cutting the process's own module path at its last separator.
 */
#include <windows.h>

#include <string>

#include "hostsim/system/self_path.h"

namespace hostsim {

std::string ExecutableFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  // A length of MAX_PATH means that the path was cut short.
  if (length == 0 || length >= MAX_PATH) return "";
  const std::string full(path, length);
  const std::size_t slash = full.find_last_of("\\/");
  return slash == std::string::npos ? "" : full.substr(0, slash);
}

}  // namespace hostsim
