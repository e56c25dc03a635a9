#include "hostsim/gui/display_probe.h"

namespace hostsim {

// The Linux build makes no windows of its own.
bool CanMakeWindows() { return false; }

}  // namespace hostsim
