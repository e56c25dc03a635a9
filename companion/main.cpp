// The stand-in for the cutting plotter's companion program, Quillane.exe.
//
// The module starts it, with no arguments, in its folder C:\GrifonetAi just before the export
// writes the plot file, and does not wait for it. It waits until an export that began after
// its own start has written and closed C:\GrifonetAi\VarselAi.plt, checks the file with the
// strict plot reader and writes what it found beside it, to C:\GrifonetAi\VarselAi.report.txt.
// Outside Windows these paths lie in the folder that stands for drive C (common/drive_c.h).
//
// GRIFONET_COMPANION_TIMEOUT: how many seconds it waits before it gives up (default 30).
// GRIFONET_COMPANION_START_MARK: a path on drive C (C:\...) where it makes an empty file as the
// first thing it does, so that a check can tell when it was started; unset or empty: none.
// Exit status: 0 reported a good plot, 1 the plot is malformed, 2 gave up waiting, 3 could
// not write the report or find drive C.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/drive_c.h"
#include "companion/companion_system.h"
#include "companion/report_file.h"
#include "plotfile/folder_watch.h"
#include "plotfile/plot_preview.h"
#include "plotfile/plot_reader.h"

namespace {

constexpr char kPlotWindowsPath[] = "C:\\GrifonetAi\\VarselAi.plt";
constexpr char kReportWindowsPath[] = "C:\\GrifonetAi\\VarselAi.report.txt";
constexpr char kPreviewWindowsPath[] = "C:\\GrifonetAi\\VarselAi.preview.svg";
constexpr char kTimeoutSetting[] = "GRIFONET_COMPANION_TIMEOUT";
constexpr char kStartMarkSetting[] = "GRIFONET_COMPANION_START_MARK";
constexpr double kDefaultTimeoutSeconds = 30.0;
constexpr double kLongestTimeoutSeconds = 24.0 * 60.0 * 60.0;
constexpr int kPollMilliseconds = 10;
constexpr int kWatchedPollMilliseconds = 500;
// File times are stamped from a coarse clock, up to a timer tick (10 ms at most) behind the
// moment of the write, so a file counts as new when it is no older than the start less two
// ticks. An export begins only after the start call has returned, so its file always counts.
constexpr companion::FileTimeNs kStartSlackNs = 20'000'000;

enum ExitStatus : int {
  kExitReported = 0,
  kExitMalformed = 1,
  kExitTimedOut = 2,
  kExitFailed = 3,
};

void Tell(const std::string& message) {
  std::fprintf(stderr, "Quillane.exe: %s\n", message.c_str());
}

double TimeoutSeconds() {
  const char* setting = std::getenv(kTimeoutSetting);
  if (setting == nullptr || setting[0] == '\0') return kDefaultTimeoutSeconds;
  char* end = nullptr;
  double seconds = std::strtod(setting, &end);
  if (end == setting || *end != '\0' || !std::isfinite(seconds) || seconds <= 0.0 ||
      seconds > kLongestTimeoutSeconds) {
    Tell(std::string("ignoring ") + kTimeoutSetting + "=" + setting +
         " (not a number of seconds); waiting the default 30 s");
    return kDefaultTimeoutSeconds;
  }
  return seconds;
}

// Waits until the plot file has been written since `start` and no writer holds it, and gives
// it back open, held against new writers; null after the timeout, with `lastSeen` telling
// what stood in the way.
std::FILE* WaitForFinishedPlot(const std::string& path, companion::FileTimeNs start,
                               double timeoutSeconds, std::string& lastSeen) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point deadline =
      Clock::now() +
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
  bool seenNew = false;
  lastSeen = "there was no plot file";
  plotfile::FolderWatch folder(plotfile::FolderOf(path));
  for (;;) {
    companion::FileTimeNs modified = 0;
    if (!companion::ModificationTime(path, modified)) {
      seenNew = false;
      lastSeen = "there was no plot file";
    } else if (modified < start - kStartSlackNs) {
      // An older export's file: touching it could only get in the way of the next export.
      seenNew = false;
      lastSeen = "the plot file was older than the start";
    } else if (!seenNew) {
      // An export that creates the file takes its lock a moment later; the first sight of a
      // new file waits one poll, so this reader's lock never makes that export's open fail.
      seenNew = true;
    } else {
      std::FILE* stream = nullptr;
      std::string problem;
      switch (companion::OpenWithoutWriter(path, stream, problem)) {
        case companion::OpenOutcome::kOpened:
          return stream;
        case companion::OpenOutcome::kMissing:
          seenNew = false;
          lastSeen = "there was no plot file";
          break;
        case companion::OpenOutcome::kHeldByWriter:
          lastSeen = "the export still held the plot file";
          break;
        case companion::OpenOutcome::kFailed:
          lastSeen = "the plot file could not be opened: " + problem;
          break;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return nullptr;
    // Woken by the folder's change notification where the system gives one; after the first
    // sight of a new file, and without notifications, the wait is one poll.
    const int wait = folder.watching() && !seenNew ? kWatchedPollMilliseconds : kPollMilliseconds;
    folder.Wait(static_cast<int>(std::min<long long>(left, wait)));
  }
}

std::string TimeoutMessage(double timeoutSeconds, const std::string& lastSeen) {
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", timeoutSeconds);
  return std::string("gave up after ") + seconds + " s waiting for an export to write and close " +
         kPlotWindowsPath + " (at the end " + lastSeen + ")";
}

// The start mark, when one is asked for; a mark that cannot be made is said and changes
// nothing else.
void LeaveStartMark() {
  const char* setting = std::getenv(kStartMarkSetting);
  if (setting == nullptr || setting[0] == '\0') return;
  const std::string path = MapWindowsPath(setting);
  std::FILE* mark = nullptr;
  std::string problem;
  if (path.empty() || !companion::CreateNewFile(path, mark, problem)) {
    Tell(std::string("no start mark at ") + setting + (problem.empty() ? "" : ": " + problem));
    return;
  }
  std::fclose(mark);
}

}  // namespace

int main() {
  LeaveStartMark();
  companion::FileTimeNs start = companion::ProcessStartTime();
  double timeoutSeconds = TimeoutSeconds();
  std::string plotPath = MapWindowsPath(kPlotWindowsPath);
  std::string reportPath = MapWindowsPath(kReportWindowsPath);
  if (plotPath.empty() || reportPath.empty()) {
    Tell("no folder stands for drive C (GRIFONET_DRIVE_C must be an absolute path)");
    return kExitFailed;
  }

  std::string lastSeen;
  std::FILE* stream = WaitForFinishedPlot(plotPath, start, timeoutSeconds, lastSeen);
  std::string report;
  ExitStatus status = kExitReported;
  if (stream == nullptr) {
    std::string message = TimeoutMessage(timeoutSeconds, lastSeen);
    Tell(message);
    report = companion::ReportForTimeout(kPlotWindowsPath, message);
    status = kExitTimedOut;
  } else {
    plotfile::PlotReadResult result = plotfile::ReadPlotStream(stream);
    std::fclose(stream);
    report = companion::ReportForPlot(kPlotWindowsPath, result);
    if (result.ok) {
      // A picture of the cut beside the plot file, for a person to look at before cutting.
      // A plot of more commands than the reader keeps would be drawn only in part: no picture
      // rather than one that leaves the rest of the cut out.
      std::string previewProblem;
      bool previewWritten = false;
      if (result.commandsCut) {
        previewProblem = "the plot file has more than " + std::to_string(plotfile::kDefaultMaxKeptCommands) +
                         " commands, more than a preview shows";
      } else {
        previewWritten = companion::WriteOutputFile(MapWindowsPath(kPreviewWindowsPath),
                                                    plotfile::PlotPreviewSvg(result.commands), previewProblem);
      }
      report += "preview: " + (previewWritten ? std::string(kPreviewWindowsPath) : "not written: " + previewProblem) + "\n";
    }
    if (!result.ok) {
      Tell(std::string(kPlotWindowsPath) + " is malformed: " +
           plotfile::DescribePlotError(result.error));
      status = kExitMalformed;
    }
  }

  std::string problem;
  if (!companion::WriteOutputFile(reportPath, report, problem)) {
    Tell("no report: " + problem);
    return kExitFailed;
  }
  return status;
}
