// The companion's report on the plot file, and the writing of its files beside it.
#ifndef COMPANION_REPORT_FILE_H
#define COMPANION_REPORT_FILE_H

#include <string>

#include "plotfile/plot_reader.h"

namespace companion {

// "status: ok" with the figures of the plot, or "status: malformed" with the error and its
// byte offset; one "name: value" line each.
std::string ReportForPlot(const std::string& plotName, const plotfile::PlotReadResult& result);

// "status: timeout" with the message that says how long it waited and what it last saw.
std::string ReportForTimeout(const std::string& plotName, const std::string& message);

// Writes one of the companion's files beside the plot file, the report or the preview: to a
// new temporary file beside `path`, then moved into place in one step, so that a reader never
// sees half of it. Refused when something other than a regular file stands at `path`. On
// failure `problem` says why.
bool WriteOutputFile(const std::string& path, const std::string& text, std::string& problem);

}  // namespace companion

#endif
