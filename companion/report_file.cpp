#include "companion/report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "companion/companion_system.h"

namespace companion {
namespace {

// A reader that holds the report open can make the move fail for a moment on Windows.
constexpr int kMoveAttempts = 50;
constexpr int kMoveRetryMilliseconds = 20;

std::string Millimetres(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string Line(const std::string& name, const std::string& value) {
  return name + ": " + value + "\n";
}

std::string BoundingBoxText(const hostsim::PlotReport& report) {
  if (!report.hasBounds) return "none";
  const hostsim::PlotBoxMm& box = report.boundsMm;
  return "x " + Millimetres(box.minX) + " to " + Millimetres(box.maxX) + " mm, y " +
         Millimetres(box.minY) + " to " + Millimetres(box.maxY) + " mm";
}

bool WriteWholeFile(const std::string& path, const std::string& text, std::string& problem) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) {
    problem = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                 std::fflush(file) == 0 && !std::ferror(file);
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    problem = "cannot write " + path;
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string ReportForPlot(const std::string& plotName, const hostsim::PlotReadResult& result) {
  const hostsim::PlotReport& report = result.report;
  std::string text;
  if (!result.ok) {
    text += Line("status", "malformed");
    text += Line("plot file", plotName);
    text += Line("error", hostsim::DescribePlotError(result.error));
    text += Line("commands before the error", std::to_string(report.commandCount));
    return text;
  }
  text += Line("status", "ok");
  text += Line("plot file", plotName);
  text += Line("bytes", std::to_string(report.byteCount));
  text += Line("commands", std::to_string(report.commandCount) + " (" +
                               std::to_string(report.penUpCount) + " pen up, " +
                               std::to_string(report.penDownCount) + " pen down)");
  text += Line("pen-down length", Millimetres(report.penDownLengthMm) + " mm");
  text += Line("bounding box", BoundingBoxText(report));
  return text;
}

std::string ReportForTimeout(const std::string& plotName, const std::string& message) {
  return Line("status", "timeout") + Line("plot file", plotName) + Line("error", message);
}

bool WriteReportFile(const std::string& path, const std::string& text, std::string& problem) {
  std::string temporary = path + "." + std::to_string(ProcessId()) + ".tmp";
  if (!WriteWholeFile(temporary, text, problem)) return false;
  for (int attempt = 1; attempt <= kMoveAttempts; ++attempt) {
    if (MoveIntoPlace(temporary, path)) return true;
    if (attempt < kMoveAttempts) SleepMilliseconds(kMoveRetryMilliseconds);
  }
  problem = "cannot move " + temporary + " to " + path;
  std::remove(temporary.c_str());
  return false;
}

}  // namespace companion
