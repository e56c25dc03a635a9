// The strict plot-file reader that the companion checks every plot with. Besides never
// failing on any bytes, a text it accepts is exactly its commands written out again: the
// format has one spelling for every plot.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plotfile/plot_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const hostsim::PlotReadResult result = hostsim::ReadPlotText(text);
  hostsim::PlotReadOptions counting;
  counting.keepCommands = false;
  const hostsim::PlotReadResult counted = hostsim::ReadPlotText(text, counting);
  if (counted.ok != result.ok || counted.report.commandCount != result.report.commandCount) std::abort();
  if (!result.ok) {
    (void)hostsim::DescribePlotError(result.error);
    if (result.error.offset > size) std::abort();
    return 0;
  }
  std::string written;
  for (const hostsim::PenCommand& command : result.commands) {
    char piece[32];
    std::snprintf(piece, sizeof piece, "%c%ld,%ld;", static_cast<char>(command.pen), static_cast<long>(command.x),
                  static_cast<long>(command.y));
    written += piece;
  }
  if (written != text) std::abort();
  return 0;
}
