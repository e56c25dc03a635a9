// The module's tools in a small palette window, as the host's toolbox shows them: one button
// per tool with the tool's icon, the tool's title as the button's tooltip.
#ifndef HOSTSIM_GUI_TOOL_PALETTE_H
#define HOSTSIM_GUI_TOOL_PALETTE_H

#include <string>

#include "hostsim/core/host.h"

namespace hostsim {

extern const char kToolPaletteCaption[];  // "Tools"

// Shows the palette of the tools that the loaded module registered, and waits until the
// person closes it. False with a message when the module registered no tool or the window
// cannot be made, and always on a build without windows.
bool ShowToolPalette(Host& host, std::string* error);

}  // namespace hostsim

#endif
