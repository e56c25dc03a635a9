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
  const plotfile::PlotReadResult result = plotfile::ReadPlotText(text);
  plotfile::PlotReadOptions counting;
  counting.keepCommands = false;
  const plotfile::PlotReadResult counted = plotfile::ReadPlotText(text, counting);
  if (counted.ok != result.ok || counted.report.commandCount != result.report.commandCount) std::abort();
  if (!result.ok) {
    (void)plotfile::DescribePlotError(result.error);
    if (result.error.offset > size) std::abort();
    return 0;
  }
  std::string written;
  for (const plotfile::PenCommand& command : result.commands) {
    char piece[32];
    std::snprintf(piece, sizeof piece, "%c%ld,%ld;", static_cast<char>(command.pen), static_cast<long>(command.x),
                  static_cast<long>(command.y));
    written += piece;
  }
  if (written != text) std::abort();
  return 0;
}
