#include "hostsim/gui/display_probe.h"

#include <windows.h>

namespace hostsim {

bool CanMakeWindows() {
  // A top-level window, never shown: making one needs the desktop, which is what is missing
  // without a display; a message-only window would not tell.
  HWND probe = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, GetModuleHandleW(nullptr),
                               nullptr);
  if (probe == nullptr) return false;
  DestroyWindow(probe);
  return true;
}

}  // namespace hostsim
