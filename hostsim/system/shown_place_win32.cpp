// Under Wine, kernel32 exports wine_get_unix_file_name, which gives the Unix file of a
// Windows path (in a buffer of the process heap); Windows itself has no such entry, and there
// the path is its own place.
#include <windows.h>

#include "hostsim/gui/wide_text.h"
#include "hostsim/system/shown_place.h"

namespace hostsim {

namespace {

using UnixFileName = char*(CDECL*)(const WCHAR*);

UnixFileName WineUnixFileName() {
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return nullptr;
  // Through a function type of no arguments: the cast between the two function types is then
  // the one that the compiler takes for intended.
  return reinterpret_cast<UnixFileName>(
      reinterpret_cast<void (*)()>(GetProcAddress(kernel, "wine_get_unix_file_name")));
}

}  // namespace

std::string ShownPlace(const char* windowsPath) {
  const UnixFileName unixFileName = WineUnixFileName();
  if (unixFileName == nullptr) return windowsPath;
  char* unixPath = unixFileName(WideText(windowsPath).c_str());
  if (unixPath == nullptr) return windowsPath;
  const std::string place = unixPath;
  HeapFree(GetProcessHeap(), 0, unixPath);
  return place;
}

}  // namespace hostsim
