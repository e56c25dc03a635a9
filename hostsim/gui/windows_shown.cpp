/*
 * Holds one switch for the whole process, turned on only when the build has windows and a trial
 * window can be made.
 */
#include "hostsim/gui/windows_shown.h"

#include "hostsim/gui/display_probe.h"

namespace hostsim {

namespace {

#ifdef _WIN32
constexpr bool kBuildHasWindows = true;
#else
constexpr bool kBuildHasWindows = false;
#endif

// A refused ShowWindows leaves this as it was.
bool shown = false;

}  // namespace

bool ShowWindows(std::string* error) {
  // Comes before the probe, which also fails on other builds and would blame the display.
  if (!kBuildHasWindows) {
    *error = "--gui needs the Windows build of grifonet-host; this build shows dialogs on the terminal "
             "(or answers them with --dialog)";
    return false;
  }
  if (!CanMakeWindows()) {
    *error = "--gui needs a display, and no window can be made here (under Wine: DISPLAY names no X display); "
             "without --gui the command shows its dialogs on the terminal (or answers them with --dialog)";
    return false;
  }
  shown = true;
  return true;
}

void StopShowingWindows() { shown = false; }

bool WindowsShown() { return shown; }

}  // namespace hostsim
