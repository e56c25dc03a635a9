// Whether the host shows its dialogs, About boxes and tools in real windows, as the Windows
// build does with --gui (or when a test asks), instead of keeping them for the terminal and
// the tests to read. One switch for the process, as there is one host.
#ifndef HOSTSIM_GUI_WINDOWS_SHOWN_H
#define HOSTSIM_GUI_WINDOWS_SHOWN_H

#include <string>

namespace hostsim {

// Turns real windows on; false with a message on a build that has no windows to show.
bool ShowWindows(std::string* error);
void StopShowingWindows();
bool WindowsShown();

}  // namespace hostsim

#endif
