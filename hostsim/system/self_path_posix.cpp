/*
 * Finds the program's folder by cutting the target of /proc/self/exe at its last slash.
 */
#include <unistd.h>

#include <string>

#include "hostsim/system/self_path.h"

namespace hostsim {

std::string ExecutableFolder() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "";
  // readlink writes no terminating zero, so the length bounds the text.
  const std::string full(path, static_cast<std::size_t>(length));
  const std::size_t slash = full.rfind('/');
  return slash == std::string::npos ? "" : full.substr(0, slash);
}

}  // namespace hostsim
