// A tool's icon as a Windows icon (Windows build only): the PNG image that the host found in
// the module's resources, decoded by the system's imaging component, as a 32-bit icon with its alpha.
#ifndef HOSTSIM_GUI_ICON_HANDLE_H
#define HOSTSIM_GUI_ICON_HANDLE_H

#include <windows.h>

#include <string>

#include "hostsim/core/tool_host_state.h"

namespace hostsim {

// Null with a message when the icon has no image or the image does not decode. The caller
// destroys the icon (DestroyIcon).
HICON MakeIconHandle(const HostIcon& icon, std::string* error);

}  // namespace hostsim

#endif
