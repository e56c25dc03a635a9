// Whether this process can show a window at all: a Windows session always can, but Wine
// started without a display (no X server named by DISPLAY) can make no window.
#ifndef HOSTSIM_GUI_DISPLAY_PROBE_H
#define HOSTSIM_GUI_DISPLAY_PROBE_H

namespace hostsim {

// Makes a hidden window and takes it away again; false when none could be made.
bool CanMakeWindows();

}  // namespace hostsim

#endif
