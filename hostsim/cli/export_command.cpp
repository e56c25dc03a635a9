// grifonet-host export DOCUMENT: loads the drawing into the host's document, picks
// "To Grifonet..." as a person would, and shows what reached the plot file and the companion.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <system_error>

#include "hostsim/cli/commands.h"
#include "hostsim/cli/dry_run.h"
#include "hostsim/cli/export_failure.h"
#include "hostsim/cli/export_signals.h"
#include "hostsim/cli/option_values.h"
#include "hostsim/cli/placement_options.h"
#include "hostsim/system/companion_install.h"
#include "hostsim/document/document_import.h"
#include "hostsim/system/input_file.h"
#include "plotfile/folder_watch.h"
#include "hostsim/core/menus.h"
#include "hostsim/document/page_check.h"
#include "hostsim/document/plot_range.h"
#include "hostsim/system/shown_place.h"
#include "plotfile/plot_reader.h"
#include "hostsim/preview/preview_file.h"

namespace hostsim {

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultWaitSeconds = 40;
constexpr int kLongestWaitSeconds = std::numeric_limits<int>::max();
// A report is a dozen short lines; anything longer is not the companion's.
constexpr std::uint64_t kReportLimit = 1024 * 1024;

// The time a file was last written, if it exists.
struct WriteStamp {
  bool exists = false;
  fs::file_time_type time;
};

WriteStamp StampOf(const std::string& path) {
  std::error_code failure;
  WriteStamp stamp;
  stamp.time = fs::last_write_time(path, failure);
  stamp.exists = !failure;
  return stamp;
}

// The companion's report once it was written anew since `before`; "" when none came in time.
// Stamps are compared with each other only: a file system's clock need not be the program's.
// The report's folder wakes the wait when anything in it changes; without that notification,
// or should one be missed, the folder is looked at again every kPollMilliseconds.
constexpr int kPollMilliseconds = 50;
constexpr int kWatchedPollMilliseconds = 500;

std::string WaitForReport(const std::string& path, const WriteStamp& before, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  plotfile::FolderWatch folder(plotfile::FolderOf(path));
  for (;;) {
    const WriteStamp now = StampOf(path);
    if (now.exists && (!before.exists || now.time != before.time)) {
      std::string text;
      std::string refused;
      if (ReadInputFile(path, kReportLimit, &text, &refused) && !text.empty()) return text;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    const int poll = folder.watching() ? kWatchedPollMilliseconds : kPollMilliseconds;
    folder.Wait(static_cast<int>(std::min<long long>(left.count(), poll)));
  }
}

void PrintIndented(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) std::printf("  %s\n", line.c_str());
}

}  // namespace

int RunExportCommand(const CommandLine& line) {
  int waitSeconds = kDefaultWaitSeconds;
  std::string optionError;
  if (!ReadNumberOption(line, "wait", "a number of seconds", 0, kLongestWaitSeconds, &waitSeconds, &optionError)) {
    return Fail(kExitUsage, optionError);
  }

  Placement placement;
  if (!ReadPlacement(line, &placement, &optionError)) return Fail(kExitUsage, optionError);
  // --dry-run: from here on drive C is a scratch folder, removed when the command returns.
  const bool dryRun = line.options.count("dry-run") != 0;
  DryRunDriveC scratch;
  if (dryRun && !scratch.Make(&optionError)) return Fail(kExitUsage, optionError);

  const std::string folder = LocalPath(kCompanionFolderPath);
  std::error_code failure;
  if (folder.empty() || !fs::is_directory(folder, failure)) {
    return Fail(kExitUsage, WithShownPlace(kCompanionFolderPath) + " does not exist: run 'grifonet-host setup' first");
  }

  // The fixed files are regular files or nothing: a link, a FIFO or a directory in the place of
  // one is refused before anything is written.
  const FixedFile plotFile{kPlotFileWindowsPath, LocalPath(kPlotFileWindowsPath)};
  const FixedFile reportFile{kReportWindowsPath, LocalPath(kReportWindowsPath)};
  for (const FixedFile& file : {plotFile, reportFile, FixedFile{kPreviewWindowsPath, LocalPath(kPreviewWindowsPath)}}) {
    const std::string problem = FixedFileProblem(file);
    if (!problem.empty()) return Fail(kExitUsage, problem);
  }

  Host host;
  std::string error;
  ImportSummary summary;
  SvgImportOptions importOptions;
  importOptions.keepText = line.options.count("keep-text") != 0;
  if (!ImportDocument(line.words[0], &host.document(), &summary, &error, importOptions)) return Fail(kExitUsage, error);
  for (const std::string& warning : summary.warnings) std::fprintf(stderr, "grifonet-host: warning: %s\n", warning.c_str());
  if (!PlaceAsAsked(placement, &host.document(), &error)) return Fail(kExitUsage, error);
  const std::string nothing = NothingToCut(host.document());
  if (!nothing.empty()) return Fail(kExitFailed, line.words[0] + ": " + nothing);

  int status = kExitDone;
  if (!StartModule(&host, line, &status)) return status;
  MenuItem* item = host.menus().FindItem("Print", "To Grifonet...");
  if (item == nullptr) {
    StopModule(&host);
    return Fail(kExitFailed, "the module put no \"To Grifonet...\" item into the Print menu");
  }

  const std::string& plotPath = plotFile.localPath;
  const std::string& reportPath = reportFile.localPath;
  // An old report is taken away first: file times may be too coarse to tell two reports of
  // the same second apart.
  std::error_code removal;
  fs::remove(reportPath, removal);
  const WriteStamp reportBefore = StampOf(reportPath);
  std::printf("Document: %s (%s)\n", line.words[0].c_str(), summary.text.c_str());
  if (MovesArt(placement)) std::printf("Placement: %s\n", DescribePlacement(placement).c_str());
  // The module cuts the art the host gives when no layer is named: the current layer's.
  const Document& document = host.document();
  if (document.layer_count() > 1) {
    std::printf("Layers: %zu; only the current layer, \"%s\", is cut\n", document.layer_count(),
                document.layer(document.current_layer()).name.c_str());
  }
  const std::string offPage = ArtOffPageWarning(document, document.current_layer());
  if (!offPage.empty()) std::fprintf(stderr, "grifonet-host: warning: %s\n", offPage.c_str());
  Err result = 0;
  int interruption = 0;
  {
    DeferredInterruptions deferred;
    result = host.MenuGo(reinterpret_cast<MenuItemRef>(item));
    interruption = deferred.TakeInterruption();
  }
  StopModule(&host);
  std::printf("Plot file: %s (%s%s)\n", ShownPlace(kPlotFileWindowsPath).c_str(), kPlotFileWindowsPath,
              dryRun ? " of the dry run's scratch drive C, removed afterwards" : "");
  if (interruption != 0) {
    std::printf("Module: %s\n", DescribeResult(result).c_str());
    return Fail(interruption, "interrupted: the module was let finish its export first, so that no plot file is left "
                              "cut off; the companion's report is not waited for");
  }
  // An export that failed wrote no plot file of its own: what lies there is an older job's, or
  // a part of this one's, and neither is reported as this job's cut.
  if (result != 0 && result != kCompanionErr) {
    std::printf("Commands: none written by this export\n");
    if (line.options.count("preview") != 0) std::printf("Preview: none, the export wrote no plot file\n");
    std::printf("Module: %s\n", DescribeResult(result).c_str());
    return Fail(kExitFailed, ExplainExportFailure(result, host.document(), plotFile));
  }

  plotfile::PlotReadOptions options;
  options.keepCommands = line.options.count("preview") != 0;
  // The summary gives the commands and the bytes, not the length drawn or the bounds.
  options.measure = false;
  const plotfile::PlotReadResult plot = plotfile::ReadPlotFile(plotPath, options);
  std::printf("Commands: %llu (%llu bytes)\n", static_cast<unsigned long long>(plot.report.commandCount),
              static_cast<unsigned long long>(plot.report.byteCount));
  if (!plot.ok) std::printf("Plot file check: %s\n", plotfile::DescribePlotError(plot.error).c_str());
  // --preview FILE: a picture of the cut, .svg or .png.
  std::string previewError;
  const std::string previewPath = options.keepCommands ? line.options.at("preview") : "";
  bool previewOk = true;
  if (!previewPath.empty()) {
    if (plot.commandsCut) {
      previewOk = false;
      previewError = "the plot file has more than " + std::to_string(options.maxKeptCommands) +
                     " commands, more than a preview draws";
    } else {
      const RealPoint canvas = host.document().canvas_size();
      const plotfile::PreviewPage page{true, canvas.x / kPlotPointsPerMillimetre * kPlotUnitsPerMillimetre,
                                       canvas.y / kPlotPointsPerMillimetre * kPlotUnitsPerMillimetre};
      previewOk = WritePlotPreview(plot.commands, previewPath, &previewError, page);
    }
  }
  if (!previewPath.empty()) std::printf("Preview: %s\n", previewOk ? previewPath.c_str() : previewError.c_str());
  // A dry run's scratch drive C holds no companion: none could start.
  std::printf("Module: %s\n", dryRun && result == kCompanionErr ? "done" : DescribeResult(result).c_str());

  bool companionOk = false;
  if (dryRun) {
    std::printf("Dry run: nothing was sent to the plotter; %s and the companion were not touched\n", kCompanionFolderPath);
    if (!plot.ok) return Fail(kExitFailed, "the plot file is not well formed");
    return previewOk ? kExitDone : Fail(kExitFailed, previewError);
  }
  if (result == kCompanionErr) {
    std::printf("Companion: not started (is Quillane.exe in %s? run 'grifonet-host setup')\n", kCompanionFolderPath);
  } else {
    const std::string report = WaitForReport(reportPath, reportBefore, waitSeconds);
    if (report.empty()) {
      std::printf("Companion: no report within %d s at %s\n", waitSeconds, ShownPlace(kReportWindowsPath).c_str());
    } else {
      std::printf("Companion report (%s):\n", ShownPlace(kReportWindowsPath).c_str());
      PrintIndented(report);
      companionOk = report.find("error") == std::string::npos && report.find("Error") == std::string::npos;
    }
  }
  if (result != 0) return Fail(kExitFailed, ExplainExportFailure(result, host.document(), plotFile));
  if (!plot.ok) return Fail(kExitFailed, "the plot file is not well formed");
  if (!previewOk) return Fail(kExitFailed, previewError);
  return companionOk ? kExitDone : kExitFailed;
}

}  // namespace hostsim
