// A dynamic library loaded into the host's process, and unloaded for real on Close.
#ifndef HOSTSIM_SYSTEM_LIBRARY_H
#define HOSTSIM_SYSTEM_LIBRARY_H

#include <string>

namespace hostsim {

class Library {
 public:
  Library() = default;
  ~Library() { Close(); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  bool Open(const std::string& path, std::string* error);
  void* Symbol(const char* name) const;
  void Close();
  bool is_open() const { return handle_ != nullptr; }

  // True while the file is mapped into this process (to prove an unload took place).
  static bool IsMapped(const std::string& path);

 private:
  void* handle_ = nullptr;
};

}  // namespace hostsim

#endif
