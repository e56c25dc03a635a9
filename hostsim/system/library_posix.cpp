/*
 * Keeps at most one dlopen handle per Library, closing the old one before opening another, and
 * searches the process's memory map to tell whether a file is mapped.
 */
#include <dlfcn.h>

#include <fstream>
#include <string>

#include "hostsim/system/library.h"

namespace hostsim {

bool Library::Open(const std::string& path, std::string* error) {
  Close();
  // A name without a folder is a file here, not a library to look for along the search path.
  const std::string file = path.find('/') == std::string::npos ? "./" + path : path;
  // RTLD_NOW makes an unresolved function fail here, with a message, and not at its first call.
  handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    *error = path + ": cannot load the module: " + (reason != nullptr ? reason : "unknown reason");
    return false;
  }
  return true;
}

void* Library::Symbol(const char* name) const {
  return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

void Library::Close() {
  if (handle_ != nullptr) {
    dlclose(handle_);
    handle_ = nullptr;
  }
}

bool Library::IsMapped(const std::string& path) {
  char resolved[4096];
  // The map lists resolved paths, so links and relative parts are resolved before comparing; a
  // path that does not exist gives false.
  if (realpath(path.c_str(), resolved) == nullptr) return false;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  const std::string target = resolved;
  while (std::getline(maps, line)) {
    if (line.size() >= target.size() && line.compare(line.size() - target.size(), target.size(), target) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace hostsim
