// Clicks with a module's tool, as a person clicks in the artwork with the tool chosen.
#ifndef HOSTSIM_CLICKS_TOOL_CLICKS_H
#define HOSTSIM_CLICKS_TOOL_CLICKS_H

#include <string>

#include "hostsim/core/host.h"

namespace hostsim {

// One press of the mouse button with `tool` at `at` (artwork coordinates, points):
// "AI Tool"/"AI Mouse Down". The lists of matching art that the host hands out while the
// module answers are freed once it has answered.
Err ClickWithTool(Host& host, ToolRef tool, RealPoint at);

// A point written "X,Y" (two numbers, a comma between them, no blanks); false with a message
// that quotes the text.
bool ParsePoint(const std::string& text, RealPoint* point, std::string* error);

// "12.5, -3"
std::string PointText(RealPoint point);

}  // namespace hostsim

#endif
