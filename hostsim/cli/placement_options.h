// --scale FACTOR, --mirror and --to-origin of export and convert: where the drawing is cut.
#ifndef HOSTSIM_CLI_PLACEMENT_OPTIONS_H
#define HOSTSIM_CLI_PLACEMENT_OPTIONS_H

#include <string>

#include "hostsim/cli/command_line.h"
#include "hostsim/document/document.h"
#include "hostsim/document/document_placement.h"

namespace hostsim {

// The placement the command line asks for; false with a message for a scale that is not a
// number above 0.
bool ReadPlacement(const CommandLine& line, Placement* placement, std::string* error);

// Places the document; false with a message, and the document not to be used, when a point
// lands past the plot range.
bool PlaceAsAsked(const Placement& placement, Document* document, std::string* error);

// "scaled by 2, mirrored, moved to the origin".
std::string DescribePlacement(const Placement& placement);

}  // namespace hostsim

#endif
