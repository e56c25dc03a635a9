#pragma once
// The companion's report on the plot file, written beside it.

#include <string>

#include "hostsim/plotfile/plot_reader.h"

namespace companion {

// "status: ok" with the figures of the plot, or "status: malformed" with the error and its
// byte offset; one "name: value" line each.
std::string ReportForPlot(const std::string& plotName, const hostsim::PlotReadResult& result);

// "status: timeout" with the message that says how long it waited and what it last saw.
std::string ReportForTimeout(const std::string& plotName, const std::string& message);

// Writes the text to a temporary file beside `path` and moves it into place in one step, so
// that a reader never sees half a report. On failure `problem` says why.
bool WriteReportFile(const std::string& path, const std::string& text, std::string& problem);

}  // namespace companion
