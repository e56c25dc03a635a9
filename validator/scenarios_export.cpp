// The menu command "To Grifonet...", the export of the drawing to the plot file, picked as a
// person picks it, on drawings of the validator's own. Every run's plot file is held to what
// the export must leave: the whole cut of the drawing, or nothing after an error.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "hostsim/system/companion_install.h"
#include "plotfile/file_entry.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/menus.h"
#include "plotfile/plot_reader.h"
#include "plotfile/regular_file.h"
#include "validator/child_process.h"
#include "validator/cut_check.h"
#include "validator/cut_drawings.h"
#include "validator/cut_paths.h"
#include "validator/drawings.h"
#include "validator/export_outcome.h"
#include "validator/frame_rules.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::DescribeCode;
using hostsim::FaultOn;
using hostsim::FaultRule;
using hostsim::LocalPath;
using hostsim::kHostInjectedErr;
using hostsim::kHostNoMemoryErr;

namespace {

// Generated drawings: objects and nesting depth, quick and long form.
constexpr int kQuickObjects = 8;
constexpr int kLongObjects = 40;
constexpr int kQuickDepth = 3;
constexpr int kLongDepth = 6;
constexpr int kQuickNesting = 1000;
constexpr int kLongNesting = 5000;


void ArrangeExport(Stage& stage, void (*draw)(Stage&), bool folder) {
  UseCompanionFolder(stage, folder);
  draw(stage);
  StartUp(stage);
  stage.item = ExportItem(*stage.host);
  if (stage.item == nullptr) stage.setupProblems.push_back("the module put no \"To Grifonet...\" item into \"Print\"");
}

void DrawExample(Stage& stage) { DrawWorkedExample(stage.host->document()); }
void DrawSeeded(Stage& stage) {
  DrawGenerated(stage.host->document(), stage.seed, stage.quick ? kQuickObjects : kLongObjects,
                stage.quick ? kQuickDepth : kLongDepth);
}
void DrawSampler(Stage& stage) { DrawCutSampler(stage.host->document()); }
void DrawCurvesOnly(Stage& stage) { DrawCurves(stage.host->document()); }
void DrawBad(Stage& stage) { DrawHostile(stage.host->document()); }
void DrawDeep(Stage& stage) { DrawDeepNesting(stage.host->document(), stage.quick ? kQuickNesting : kLongNesting); }

void ArrangeExample(Stage& stage) { ArrangeExport(stage, DrawExample, true); }
void ArrangeGenerated(Stage& stage) { ArrangeExport(stage, DrawSeeded, true); }
void ArrangeSampler(Stage& stage) { ArrangeExport(stage, DrawSampler, true); }
void ArrangeCurves(Stage& stage) { ArrangeExport(stage, DrawCurvesOnly, true); }
void ArrangeHostile(Stage& stage) { ArrangeExport(stage, DrawBad, true); }
void ArrangeDeep(Stage& stage) { ArrangeExport(stage, DrawDeep, true); }
void ArrangeNoFolder(Stage& stage) { ArrangeExport(stage, DrawExample, false); }

// Enough commands to pass the limit of the file's size that the write runs into.
constexpr std::size_t kWriteLimitBytes = 1000;
void DrawPastTheLimit(Stage& stage) { DrawLarge(stage.host->document(), 40, 10, stage.seed); }
void ArrangeWriteFails(Stage& stage) { ArrangeExport(stage, DrawPastTheLimit, true); }

Err ExportIntoFullFile(Stage& stage) {
  if (!LimitFileWrites(kWriteLimitBytes)) {
    stage.notes.push_back("the file size cannot be limited here");
    return kNoErr;
  }
  const Err result = SendMenu(stage);
  UnlimitFileWrites();
  return result;
}

void CheckExample(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  const std::string plot = plotfile::ReadWholeTextFile(PlotFile());
  if (clean && plot != kWorkedExamplePlot) {
    problems->push_back("the plot file holds \"" + plot + "\", not \"" + kWorkedExamplePlot + "\"");
  }
  CheckExportOutcome(stage, result, clean, problems);
}

// A drawing with points that have no plotter value, or writes that fail: the export fails,
// and leaves nothing a plotter could cut half of.
void CheckFailedExport(Stage&, Err result, bool, std::vector<std::string>* problems) {
  CheckNothingCut(("the export gave " + DescribeCode(result)).c_str(), problems);
  CheckPlotFileClosed(problems);
}

void CheckNoFolder(Stage&, Err, bool, std::vector<std::string>* problems) {
  std::error_code failure;
  if (std::filesystem::exists(CompanionFolder(), failure)) problems->push_back("the export made the companion's folder");
}

// The export picked while the host answers the calls that `rule` names as it says.
Err ExportWithFault(Stage& stage, const FaultRule& rule) {
  stage.host->log().AddFault(rule);
  const Err result = SendMenu(stage);
  stage.host->log().ClearFaults();
  return result;
}

// Every query of a path's closed flag fails: the export goes on and takes each path as open.
Err ExportWithoutClosedFlags(Stage& stage) {
  FaultRule rule = FaultOn(SERVED_ENTRY(PathSuite, getPathClosed));
  rule.code = kHostInjectedErr;
  return ExportWithFault(stage, rule);
}

void CheckEveryPathOpen(Stage& stage, Err result, bool, std::vector<std::string>* problems) {
  if (ExportFailed(stage, result)) {
    problems->push_back("the export gave " + DescribeCode(result) + " where only the closed flags were not known");
    return;
  }
  const plotfile::PlotReadResult plot = plotfile::ReadPlotFile(PlotFile());
  if (!plot.ok) {
    problems->push_back("the plot file is not well formed: " + plotfile::DescribePlotError(plot.error));
    return;
  }
  std::vector<PathToCut> paths = PathsInWalkOrder(stage.host->document());
  for (PathToCut& path : paths) path.closed = false;
  for (const std::string& problem : CheckCut(paths, plot.commands)) {
    problems->push_back("the cut, every path taken as open: " + problem);
  }
  CheckPlotFileClosed(problems);
}

// The host reports a count below zero for one path among good ones: the export reads no
// segments of it, and says that the file misses a path (an error, and an empty file), where a
// path left out without a word would be a silent loss of part of the drawing.
Err ExportWithANegativeCount(Stage& stage) {
  FaultRule rule = FaultOn(SERVED_ENTRY(PathSuite, getPathSegmentCount));
  rule.occurrence = 2;
  rule.givesCount = true;
  rule.count = -1;
  return ExportWithFault(stage, rule);
}

// While the export writes, no other program may read a part of the file as if it were all of
// it, nor write into it: looked at as the export asks for its first art, with the file open.
Err ExportWatchingThePlotFile(Stage& stage) {
  stage.host->log().ProbeNextCall(SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), [&stage]() {
    const std::string plot = PlotFile();
    if (plotfile::EntryAt(plot) != plotfile::FileEntry::kRegularFile) {
      stage.notes.push_back("the plot file is not there when the export asks for its first art");
    } else if (plotfile::ReadableByAnotherProcess(plot)) {
      stage.notes.push_back(
          "another program can read the plot file while the export writes it (it is shared for reading)");
    } else if (!plotfile::HeldByAnotherProcess(plot)) {
      stage.notes.push_back("another program can write the plot file while the export writes it");
    }
  });
  return SendMenu(stage);
}

// A symbolic link in the plot file's place, to a file elsewhere on drive C: the export refuses
// it and neither follows nor replaces it.
const char kElsewhereWindowsPath[] = "C:\\GrifonetAi-elsewhere.plt";
const char kUntouched[] = "untouched";

void ArrangeLinkedPlotFile(Stage& stage) {
  ArrangeExport(stage, DrawExample, true);
  const std::string elsewhere = LocalPath(kElsewhereWindowsPath);
  std::ofstream(elsewhere, std::ios::binary | std::ios::trunc) << kUntouched;
  std::error_code failure;
  std::filesystem::create_symlink(elsewhere, PlotFile(), failure);
  if (failure) stage.setupProblems.push_back("cannot make a symbolic link at the plot file's place: " + failure.message());
}

void CheckLinkLeftAlone(Stage&, Err, bool, std::vector<std::string>* problems) {
  const std::string elsewhere = LocalPath(kElsewhereWindowsPath);
  const std::string left = plotfile::ReadWholeTextFile(elsewhere);
  if (left != kUntouched) {
    problems->push_back("the file the link points at now holds " + std::to_string(left.size()) +
                        " bytes: the export wrote through the link");
  }
  if (plotfile::EntryAt(PlotFile()) != plotfile::FileEntry::kLink) {
    problems->push_back("the link in the plot file's place was replaced");
  }
  std::error_code failure;
  std::filesystem::remove(PlotFile(), failure);
  std::filesystem::remove(elsewhere, failure);
}

// A FIFO in the plot file's place, with no reader: the export refuses it at once. An export
// that waits in its open for a reader is let go after a bounded wait, by a reader of the
// validator's own, and named.
constexpr auto kFifoWait = std::chrono::seconds(2);

void ArrangeFifoPlotFile(Stage& stage) {
  ArrangeExport(stage, DrawExample, true);
  if (!MakeFifo(PlotFile())) stage.setupProblems.push_back("cannot make a FIFO at the plot file's place");
}

Err ExportIntoFifo(Stage& stage) {
  std::mutex guard;
  std::condition_variable ended;
  bool done = false;
  int reader = -1;
  std::thread watch([&]() {
    std::unique_lock<std::mutex> lock(guard);
    if (ended.wait_for(lock, kFifoWait, [&]() { return done; })) return;
    reader = OpenFifoReader(PlotFile());
  });
  const Err result = SendMenu(stage);
  {
    std::lock_guard<std::mutex> lock(guard);
    done = true;
  }
  ended.notify_all();
  watch.join();
  if (reader >= 0) {
    stage.notes.push_back("the export waited on the FIFO at the plot file's place until a reader came (2 s): it "
                          "must refuse what is not a regular file at once");
  }
  CloseFifoReader(reader);
  return result;
}

void CheckFifoLeftAlone(Stage&, Err, bool, std::vector<std::string>* problems) {
  if (plotfile::EntryAt(PlotFile()) != plotfile::FileEntry::kFifo) {
    problems->push_back("the FIFO in the plot file's place was replaced");
  }
  std::error_code failure;
  std::filesystem::remove(PlotFile(), failure);
}

// The walk's rules, shared by every drawing that is swept.
std::vector<ExpectRule> WalkRules() {
  return FrameRulesThen({
      Rule(SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), Unchanged(), "no first art: an empty plot file").When(FaultKind::kEmpty),
      Rule(SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), Injected(), "the first art's error closes the file and is returned at once"),
      Rule(SERVED_ENTRY(ArtSuite, getArtType), Injected(), "a type error is the export's error"),
      Rule(SERVED_ENTRY(ArtSuite, getArtFirstChild), Unchanged(), "no first child: an empty container").When(FaultKind::kEmpty),
      Rule(SERVED_ENTRY(ArtSuite, getArtFirstChild), Injected(), "a failing container is skipped; its error is returned at the end"),
      Rule(SERVED_ENTRY(ArtSuite, getArtSibling), Unchanged(), "no next sibling: the walk ends there").When(FaultKind::kEmpty),
      Rule(SERVED_ENTRY(ArtSuite, getArtSibling), Injected(), "a sibling error is the export's error"),
      Rule(SERVED_ENTRY(PathSuite, getPathSegmentCount), Unchanged(), "no segments: nothing to write").When(FaultKind::kEmpty),
      Rule(SERVED_ENTRY(PathSuite, getPathSegmentCount), Injected(), "a failing path is skipped; its error is returned at the end"),
      Rule(SERVED_ENTRY(PathSuite, getPathClosed), Unchanged(), "a failed closed-flag query leaves the path open and is not reported"),
      Rule(SERVED_ENTRY(PathSuite, getPathSegments), Injected(), "a failing path is skipped; its error is returned at the end"),
      Rule(SERVED_ENTRY(PathConstructionSuite, curvesToPoints), Unchanged(), "no points: nothing to write").When(FaultKind::kEmpty),
      Rule(SERVED_ENTRY(PathConstructionSuite, curvesToPoints), Injected(), "a failing flattening skips the path; its error is returned"),
      Rule(SERVED_ENTRY(BlocksSuite, allocateBlock), Gives(kHostNoMemoryErr),
           "no block for the flattener: the host reports no memory, a flattening error"),
      Rule(SERVED_ENTRY(BlocksSuite, freeBlock), NonZero(), "a point array the host does not take back: nothing decides the code"),
  });
}

Scenario ExportOf(const char* name, const char* about, Err baseline, bool seeded, bool swept, void (*arrange)(Stage&),
                  Err (*act)(Stage&), void (*check)(Stage&, Err, bool, std::vector<std::string>*),
                  std::vector<ExpectRule> rules) {
  return Scenario{name, about, baseline, seeded, swept, arrange, act, check, std::move(rules), 0};
}

}  // namespace

std::vector<Scenario> ExportScenarios() {
  std::vector<Scenario> scenarios = {
      ExportOf("export/worked-example", "\"To Grifonet...\" on the plot format's worked example, without the companion",
               kCompanionErr, false, true, ArrangeExample, SendMenu, CheckExample, WalkRules()),
      ExportOf("export/generated", "\"To Grifonet...\" on a drawing generated from the seed", kCompanionErr, true, true,
               ArrangeGenerated, SendMenu, CheckExportOutcome, WalkRules()),
      ExportOf("export/cut-sampler",
               "every kind of path and container, art that is not cut, coordinates that tell the units apart",
               kCompanionErr, false, false, ArrangeSampler, SendMenu, CheckExportOutcome, {}),
      ExportOf("export/curves", "wide arcs, hairpins, loops and cusps, against the flatness", kCompanionErr, false,
               false, ArrangeCurves, SendMenu, CheckExportOutcome, {}),
      ExportOf("export/no-folder", "\"To Grifonet...\" without the companion's folder: no plot file, '!plt'",
               kPlotFileErr, false, true, ArrangeNoFolder, SendMenu, CheckNoFolder,
               FrameRules()),
      ExportOf("export/hostile-drawing",
               "points without plotter values among good paths: '!plt' and an empty plot file", kPlotFileErr, false,
               false, ArrangeHostile, SendMenu, CheckFailedExport, {}),
      ExportOf("export/deep-nesting", "one path at the bottom of deeply nested groups and compound paths",
               kCompanionErr, false, false, ArrangeDeep, SendMenu, CheckExportOutcome, {}),
      ExportOf("export/closed-flags-unknown",
               "every query of a closed flag fails: each path of the cut sampler is cut as open", kCompanionErr, false,
               false, ArrangeSampler, ExportWithoutClosedFlags, CheckEveryPathOpen, {}),
      ExportOf("export/negative-segment-count",
               "the host reports -1 segments for the second path: '!plt' and an empty plot file", kPlotFileErr, false,
               false, ArrangeSampler, ExportWithANegativeCount, CheckFailedExport, {}),
      ExportOf("export/plot-file-held",
               "while the export writes, the plot file is held against other readers and writers", kCompanionErr,
               false, false, ArrangeExample, ExportWatchingThePlotFile, CheckExample, {}),
  };
  if (SpecialFilesCanBeMade()) {
    scenarios.push_back(ExportOf("export/linked-plot-file",
                                 "a symbolic link in the plot file's place: '!plt', the link and its target untouched",
                                 kPlotFileErr, false, false, ArrangeLinkedPlotFile, SendMenu, CheckLinkLeftAlone, {}));
    scenarios.push_back(ExportOf("export/fifo-plot-file",
                                 "a FIFO with no reader in the plot file's place: '!plt' at once, the FIFO left",
                                 kPlotFileErr, false, false, ArrangeFifoPlotFile, ExportIntoFifo, CheckFifoLeftAlone,
                                 {}));
  }
  if (FileWritesCanBeLimited()) {
    scenarios.push_back(ExportOf("export/write-fails",
                                 "\"To Grifonet...\" whose writes run into a limit of the file's size: '!plt', empty",
                                 kPlotFileErr, false, false, ArrangeWriteFails, ExportIntoFullFile, CheckFailedExport,
                                 {}));
  }
  return scenarios;
}

}  // namespace validator
