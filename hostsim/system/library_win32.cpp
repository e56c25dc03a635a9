#include <windows.h>

#include <string>

#include "hostsim/system/library.h"

namespace hostsim {

bool Library::Open(const std::string& path, std::string* error) {
  Close();
  // No error boxes: a module that cannot load is reported in words.
  UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryA(path.c_str());
  SetErrorMode(previous);
  if (module == nullptr) {
    *error = path + ": cannot load the module (Windows error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  handle_ = module;
  return true;
}

void* Library::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

void Library::Close() {
  if (handle_ != nullptr) {
    FreeLibrary(static_cast<HMODULE>(handle_));
    handle_ = nullptr;
  }
}

bool Library::IsMapped(const std::string& path) {
  // Loaded modules are known by their file name.
  const std::size_t slash = path.find_last_of("\\/");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return GetModuleHandleA(name.c_str()) != nullptr;
}

}  // namespace hostsim
