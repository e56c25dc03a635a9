#include "companion/report_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "companion/companion_system.h"
#include "plotfile/file_entry.h"

namespace companion {
namespace {

// A reader that holds the report open can make the move fail for a moment on Windows.
constexpr int kMoveAttempts = 50;
constexpr int kMoveRetryMilliseconds = 20;
// Names tried for the temporary file before giving up.
constexpr int kTemporaryNames = 16;

std::string Millimetres(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

std::string Line(const std::string& name, const std::string& value) {
  return name + ": " + value + "\n";
}

std::string BoundingBoxText(const plotfile::PlotReport& report) {
  if (!report.hasBounds) return "none";
  const plotfile::PlotBoxMm& box = report.boundsMm;
  return "x " + Millimetres(box.minX) + " to " + Millimetres(box.maxX) + " mm, y " +
         Millimetres(box.minY) + " to " + Millimetres(box.maxY) + " mm";
}

// Writes the text to a new file that nothing stood at before; a name taken already (a file
// left by a run of the same process id, or anything placed there) is passed over for the next.
bool WriteNewFile(const std::string& path, const std::string& text, std::string& chosen, std::string& problem) {
  std::FILE* file = nullptr;
  for (int attempt = 0; attempt < kTemporaryNames && file == nullptr; ++attempt) {
    chosen = path + "." + std::to_string(ProcessId()) + (attempt == 0 ? "" : "-" + std::to_string(attempt)) + ".tmp";
    CreateNewFile(chosen, file, problem);
  }
  if (file == nullptr) return false;
  bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                 std::fflush(file) == 0 && !std::ferror(file);
  bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    problem = "cannot write " + chosen;
    std::remove(chosen.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string ReportForPlot(const std::string& plotName, const plotfile::PlotReadResult& result) {
  const plotfile::PlotReport& report = result.report;
  std::string text;
  if (!result.ok) {
    text += Line("status", "malformed");
    text += Line("plot file", plotName);
    text += Line("error", plotfile::DescribePlotError(result.error));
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

bool WriteOutputFile(const std::string& path, const std::string& text, std::string& problem) {
  // Only a regular file is replaced: a link, a FIFO or a directory that someone put in the
  // file's place stays as it is, and what a link points at is never written.
  const plotfile::FileEntry entry = plotfile::EntryAt(path);
  if (entry != plotfile::FileEntry::kNothing && entry != plotfile::FileEntry::kRegularFile) {
    problem = path + " is " + plotfile::EntryWords(entry) + ", not a regular file: the companion leaves it alone";
    return false;
  }
  std::string temporary;
  if (!WriteNewFile(path, text, temporary, problem)) return false;
  for (int attempt = 1; attempt <= kMoveAttempts; ++attempt) {
    if (MoveIntoPlace(temporary, path)) return true;
    if (attempt < kMoveAttempts) SleepMilliseconds(kMoveRetryMilliseconds);
  }
  problem = "cannot move " + temporary + " to " + path;
  std::remove(temporary.c_str());
  return false;
}

}  // namespace companion
