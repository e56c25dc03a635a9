#include "common/drive_c.h"

// On Windows the fixed paths name the real drive C.

std::string MapWindowsPath(const char* windowsPath) {
  return windowsPath != nullptr ? windowsPath : "";
}

std::string DriveCFolder() { return "C:\\"; }
