#include "validator/race.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

#include "hostsim/system/companion_install.h"
#include "hostsim/core/host_errors.h"
#include "plotfile/plot_reader.h"
#include "plotfile/regular_file.h"
#include "validator/child_process.h"
#include "validator/drawings.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::DescribeCode;
using hostsim::Document;
using hostsim::Host;
using hostsim::InstallCompanion;
using hostsim::LocalPath;
using hostsim::kReportWindowsPath;

namespace fs = std::filesystem;

namespace {

constexpr double kReportWaitSeconds = 20.0;
constexpr int kPollMilliseconds = 2;
// A companion that no export comes for gives up soon.
const char kCompanionTimeout[] = "10";
constexpr int kMostProblems = 10;
// The companion tells the export's plot file from the one before it by the file's time against
// its own start, which it knows to a clock tick, with two ticks of slack for the coarse clock
// that stamps files: a file written less than about 30 ms before it started looks new to it.
// A person's exports are never that close; the races are spaced beyond it.
constexpr auto kExportSpacing = std::chrono::milliseconds(50);

struct Report {
  std::string text;
  std::string status;
  unsigned long long bytes = 0;
  unsigned long long commands = 0;
};

// "name: value" lines; the numbers are the first word of their value.
Report ParseReport(const std::string& text) {
  Report report;
  report.text = text;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    const std::string name = line.substr(0, colon);
    const std::string value = line.substr(colon + 2);
    if (name == "status") report.status = value;
    if (name == "bytes") report.bytes = std::strtoull(value.c_str(), nullptr, 10);
    if (name == "commands") report.commands = std::strtoull(value.c_str(), nullptr, 10);
  }
  return report;
}

// The companion's report, once it has moved it into place; "" after the wait.
std::string WaitForReport(const std::string& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(kReportWaitSeconds);
  while (std::chrono::steady_clock::now() < deadline) {
    std::error_code failure;
    if (fs::exists(path, failure)) {
      const std::string text = plotfile::ReadWholeTextFile(path);
      if (!text.empty()) return text;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMilliseconds));
  }
  return "";
}

// From one path to a few hundred, so that some exports are over before the companion looks
// and others are still writing when it does.
void DrawRaceDrawing(Document& document, SeededNumbers& numbers) {
  const uint32_t pick = numbers.Below(4);
  const std::size_t paths = pick == 0 ? 1 : pick == 1 ? 1 + numbers.Below(20) : 20 + numbers.Below(400);
  DrawLarge(document, paths, 2 + numbers.Below(40), numbers.Next());
}

}  // namespace

void RunRaces(const RaceSettings& settings, const std::string& caseName, CaseLog& log) {
  log.Begin(caseName, settings.seed);
  std::vector<std::string> problems;
  std::string installed;
  std::string error;
  SetEnvironment("GRIFONET_COMPANION_TIMEOUT", kCompanionTimeout);
  if (!InstallCompanion(settings.companionProgram, &installed, &error)) {
    log.End({"the companion cannot be installed: " + error});
    return;
  }
  Host host;
  if (!host.LoadModule(settings.modulePath, &error)) {
    log.End({"the module cannot be loaded: " + error});
    return;
  }
  host.log().set_keep_records(false);
  const Err started = host.Startup();
  const MenuItemRef item = ExportItem(host);
  if (started != kNoErr || item == nullptr) {
    log.End({"the module did not start with its \"To Grifonet...\" item: " + DescribeCode(started)});
    return;
  }

  const std::string reportPath = LocalPath(kReportWindowsPath);
  SeededNumbers numbers(settings.seed);
  unsigned long long largest = 0;
  int wholeReports = 0;
  const auto start = std::chrono::steady_clock::now();
  auto lastExportEnd = std::chrono::steady_clock::time_point{};
  for (int race = 1; race <= settings.races && static_cast<int>(problems.size()) < kMostProblems; ++race) {
    host.document() = Document();
    DrawRaceDrawing(host.document(), numbers);
    std::error_code failure;
    fs::remove(reportPath, failure);
    std::this_thread::sleep_until(lastExportEnd + kExportSpacing);
    const Err result = host.MenuGo(item);
    lastExportEnd = std::chrono::steady_clock::now();
    plotfile::PlotReadOptions options;
    options.keepCommands = false;
    const plotfile::PlotReadResult plot = plotfile::ReadPlotFile(PlotFile(), options);
    const Report report = ParseReport(WaitForReport(reportPath));
    const std::string what = "race " + std::to_string(race);
    if (result != kNoErr) problems.push_back(what + ": the export gave " + DescribeCode(result));
    if (!plot.ok) {
      problems.push_back(what + ": the plot file is not well formed: " + plotfile::DescribePlotError(plot.error));
    }
    if (report.text.empty()) {
      problems.push_back(what + ": no report from the companion");
    } else if (report.status != "ok" || report.bytes != plot.report.byteCount ||
               report.commands != plot.report.commandCount) {
      problems.push_back(what + ": the companion read " + std::to_string(report.bytes) + " bytes, " +
                         std::to_string(report.commands) + " commands (" + report.status + ") of a file of " +
                         std::to_string(plot.report.byteCount) + " bytes, " +
                         std::to_string(plot.report.commandCount) + " commands:\n" + report.text);
    } else {
      ++wholeReports;
    }
    if (plot.report.commandCount > largest) largest = plot.report.commandCount;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  host.Shutdown();
  std::error_code failure;
  // A companion that is still exiting keeps its program file busy on Windows for a moment.
  for (int tries = 0; tries < 50 && fs::exists(installed, failure); ++tries) {
    fs::remove(installed, failure);
    if (fs::exists(installed, failure)) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  char text[160];
  std::snprintf(text, sizeof text, "%d of %d races read whole, files of up to %llu commands, %.1f s", wholeReports,
                settings.races, largest, seconds);
  log.AddFigure(caseName, text);
  log.End(problems);
}

}  // namespace validator
