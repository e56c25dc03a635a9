/*
 * Exports one generated drawing while measuring its memory, time and held blocks, then judges
 * several such runs against each other. RunLargeExport puts its results into its CaseLog twice, as
 * a readable line and as figures prefixed with "data:"; CompareLargeExports later finds the latter
 * by name, so the two share nothing but the finished logs and the spelling of those names. Memory
 * growth is judged in the comparison alone, while a single export reports a wrong result code, a
 * malformed plot file, too many held blocks or leftovers after Shutdown.
 */
#include "validator/large_work.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "hostsim/core/host_errors.h"
#include "plotfile/plot_reader.h"
#include "validator/child_process.h"
#include "validator/drawings.h"
#include "validator/host_books.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::DescribeCode;
using hostsim::Host;

namespace {

// The flattening's point arrays: given back path by path, so only the path's run and its
// closing run are ever held at once.
constexpr std::size_t kMostSpBlocksHeld = 4;
// What the export may take beyond the document: the allocator's own slack, plus a share of
// the document's growth for the allocator's bookkeeping.
constexpr double kAllowanceBytes = 4.0 * 1024 * 1024;
constexpr double kAllowanceShareOfDocument = 0.05;

// Figures that the comparison reads back; not meant for people.
const char kDataPrefix[] = "data:";

double Megabytes(double bytes) { return bytes / (1024.0 * 1024.0); }

// Leaves *value untouched when no figure has the name, so callers must test the result first.
bool FindData(const CaseLog& log, const std::string& name, double* value) {
  for (const Figure& figure : log.figures()) {
    if (figure.name == kDataPrefix + name) {
      *value = std::strtod(figure.value.c_str(), nullptr);
      return true;
    }
  }
  return false;
}

void AddData(CaseLog& log, const std::string& name, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  log.AddFigure(kDataPrefix + name, text);
}

}  // namespace

void RunLargeExport(const std::string& modulePath, std::size_t segments, uint64_t seed, const std::string& caseName,
                    CaseLog& log) {
  log.Begin(caseName, seed);
  std::vector<std::string> problems;
  Host host;
  std::string error;
  Stage stage;
  stage.host = &host;
  UseCompanionFolder(stage, true);
  // With setup problems the load is never tried and error stays empty, so the log shows one kind
  // of failure or the other.
  if (!stage.setupProblems.empty() || !host.LoadModule(modulePath, &error)) {
    problems = stage.setupProblems;
    if (!error.empty()) problems.push_back("the module cannot be loaded: " + error);
    log.End(problems);
    return;
  }
  // The host's record of every call would grow with the drawing: only the counts are kept.
  host.log().set_keep_records(false);
  StartUp(stage);
  stage.item = ExportItem(host);

  // Read after StartUp, so that what the module took there is not charged to the document.
  const std::size_t before = CurrentMemory();
  DrawLarge(host.document(), segments / kLargeSegmentsPerPath, kLargeSegmentsPerPath, seed);
  const std::size_t withDocument = CurrentMemory();
  const bool reset = ResetPeakMemory();
  // Where the peak cannot be reset, an older one may lie above the present use, and only what
  // rises beyond it counts. With an old peak of 300 MB, 200 MB in use and 320 MB reached, the
  // growth is 20 MB.
  const std::size_t peakBefore = reset ? withDocument : std::max(PeakMemory(), withDocument);

  const auto start = std::chrono::steady_clock::now();
  const Err result = host.MenuGo(stage.item);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Must be read before the plot file is parsed, or the reader's memory would count as the
  // export's.
  const std::size_t peakAfter = PeakMemory();
  // The readings are unsigned: a lower second one would wrap to a huge number, so it counts as
  // zero.
  const double growth = peakAfter > peakBefore ? static_cast<double>(peakAfter - peakBefore) : 0.0;
  const double document = withDocument > before ? static_cast<double>(withDocument - before) : 0.0;
  const std::size_t spHeld = host.sp_blocks().peak();

  plotfile::PlotReadOptions options;
  options.keepCommands = false;
  const plotfile::PlotReadResult plot = plotfile::ReadPlotFile(PlotFile(), options);
  // The list was empty at the check above, so its entries are newer, and problems is still empty
  // and loses nothing.
  if (!stage.setupProblems.empty()) problems = stage.setupProblems;
  if (result != kCompanionErr) problems.push_back("the export gave " + DescribeCode(result) + ", expected '!cmp'");
  if (!plot.ok) problems.push_back("the plot file is not well formed: " + plotfile::DescribePlotError(plot.error));
  if (spHeld > kMostSpBlocksHeld) {
    problems.push_back("the host held " + std::to_string(spHeld) + " of its blocks for the module at once");
  }
  host.Shutdown();
  const BookCounts books = CountBooks(host);
  if (DescribeCounts(books) != "nothing") problems.push_back("after Shutdown the host holds " + DescribeCounts(books));

  char text[256];
  std::snprintf(text, sizeof text,
                "%zu paths: document %.1f MB, the export's peak beyond it %.1f MB%s, at most %zu flattener blocks "
                "held, %llu commands (%.1f MB), %.2f s",
                segments / kLargeSegmentsPerPath, Megabytes(document), Megabytes(growth),
                reset ? "" : " (peak not resettable here)", spHeld,
                static_cast<unsigned long long>(plot.report.commandCount),
                Megabytes(static_cast<double>(plot.report.byteCount)), seconds);
  log.AddFigure(caseName, text);
  // Written even when problems were found, so a failed export still takes part in the comparison;
  // one that returned early does not.
  AddData(log, "segments", static_cast<double>(segments));
  AddData(log, "document", document);
  AddData(log, "growth", growth);
  log.End(problems);
}

void CompareLargeExports(const std::vector<CaseLog>& exports, const std::string& caseName, uint64_t seed, CaseLog& log) {
  log.Begin(caseName, seed);
  struct Size {
    double segments, document, growth;
  };
  std::vector<Size> sizes;
  for (const CaseLog& each : exports) {
    Size size{};
    if (FindData(each, "segments", &size.segments) && FindData(each, "document", &size.document) &&
        FindData(each, "growth", &size.growth)) {
      sizes.push_back(size);
    }
  }
  std::vector<std::string> problems;
  if (sizes.size() < 2) {
    problems.push_back("fewer than two sizes were measured");
    log.End(problems);
    return;
  }
  std::sort(sizes.begin(), sizes.end(), [](const Size& a, const Size& b) { return a.segments < b.segments; });
  const Size& smallest = sizes.front();
  const Size& largest = sizes.back();
  // Growth of 2 MB at the smallest size, with documents of 10 MB and 110 MB, allows 2 + 4 + 0.05 *
  // 100 = 11 MB at the largest. Sizes in between are not judged.
  const double allowed = smallest.growth + kAllowanceBytes +
                         kAllowanceShareOfDocument * std::max(0.0, largest.document - smallest.document);
  char text[200];
  std::snprintf(text, sizeof text, "%.0fx the segments: the export's peak beyond the document %.1f MB -> %.1f MB "
                "(%.1f MB allowed)", largest.segments / smallest.segments, Megabytes(smallest.growth),
                Megabytes(largest.growth), Megabytes(allowed));
  log.AddFigure("growth with the drawing", text);
  if (largest.growth > allowed) problems.push_back(std::string("the export's memory grows with the drawing: ") + text);
  log.End(problems);
}

}  // namespace validator
