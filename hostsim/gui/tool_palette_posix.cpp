/*
 * Defines the caption all the same, and refuses each request with a message.
 */
#include "hostsim/gui/tool_palette.h"

namespace hostsim {

const char kToolPaletteCaption[] = "Tools";

bool ShowToolPalette(Host&, std::string* error) {
  *error = "this build has no windows to show the tool palette in";
  return false;
}

}  // namespace hostsim
