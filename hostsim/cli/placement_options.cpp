#include "hostsim/cli/placement_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "hostsim/document/document_plot_range.h"

namespace hostsim {

bool ReadPlacement(const CommandLine& line, Placement* placement, std::string* error) {
  *placement = Placement{};
  placement->mirror = line.options.count("mirror") != 0;
  placement->toOrigin = line.options.count("to-origin") != 0;
  const auto scale = line.options.find("scale");
  if (scale == line.options.end()) return true;
  const char* text = scale->second.c_str();
  char* end = nullptr;
  errno = 0;
  const double factor = std::strtod(text, &end);
  if (end == text || *end != '\0' || errno != 0 || !std::isfinite(factor) || factor <= 0.0) {
    *error = "--scale needs a number above 0 (1 keeps the size, 0.5 halves it), not \"" + scale->second + "\"";
    return false;
  }
  placement->scale = factor;
  return true;
}

bool PlaceAsAsked(const Placement& placement, Document* document, std::string* error) {
  if (!MovesArt(placement)) return true;
  PlaceDocument(placement, document);
  const std::string past = FindPastPlotRange(*document);
  if (past.empty()) return true;
  *error = "the drawing " + DescribePlacement(placement) + " leaves the plot range: " + past;
  return false;
}

std::string DescribePlacement(const Placement& placement) {
  std::ostringstream words;
  const char* separator = "";
  if (placement.scale != 1.0) {
    words << "scaled by " << placement.scale;
    separator = ", ";
  }
  if (placement.mirror) {
    words << separator << "mirrored";
    separator = ", ";
  }
  if (placement.toOrigin) words << separator << "moved to the origin";
  return words.str();
}

}  // namespace hostsim
