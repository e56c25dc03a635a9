// The menu command "To Grifonet...", the export of the drawing to the plot file, picked as a
// person picks it, on drawings of the validator's own. Every run's plot file is held to what
// the export must leave: the whole cut of the drawing, or nothing after an error.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostsim/host_errors.h"
#include "hostsim/menus.h"
#include "hostsim/plotfile/plot_reader.h"
#include "hostsim/validate/child_process.h"
#include "hostsim/validate/cut_drawings.h"
#include "hostsim/validate/drawings.h"
#include "hostsim/validate/export_outcome.h"
#include "hostsim/validate/scenario_steps.h"

namespace hostsim {

namespace {

// The frame's suites are acquired first, so a failure in calls 1 to 18 of basic entry 0 must come
// back as the message's result. A later call of that entry falls outside the rule.
constexpr int kTableRows = 18;
// Generated drawings: objects and nesting depth, quick and long form.
constexpr int kQuickObjects = 8;
constexpr int kLongObjects = 40;
constexpr int kQuickDepth = 3;
constexpr int kLongDepth = 6;
constexpr int kQuickNesting = 1000;
constexpr int kLongNesting = 5000;

const char kFrameAcquires[] = "a suite of the frame cannot be acquired: the message does none of its work";
const char kReleaseIgnored[] = "a release error is not examined";

// Binary mode keeps the bytes as they were written, with no line end changed on Windows. A file
// that cannot be opened gives an empty string, which CheckExample reports as a wrong plot in a
// clean run.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The set-up shared by the export scenarios, with the drawing as the part that varies. The drawing
// goes into the host's document before the module starts, and the item is looked up after StartUp,
// which is when the module adds it. A failed step adds a setup problem and the later steps still
// run, so one run can collect several.
void ArrangeExport(Stage& stage, void (*draw)(Stage&), bool folder) {
  UseCompanionFolder(stage, folder);
  draw(stage);
  StartUp(stage);
  stage.item = ExportItem(*stage.host);
  if (stage.item == nullptr) stage.setupProblems.push_back("the module put no \"To Grifonet...\" item into \"Print\"");
}

void DrawExample(Stage& stage) { DrawWorkedExample(stage.host->document()); }
// The quick form asks for 8 objects at depth 3, the long form for 40 at depth 6.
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
// Draws the worked example too, so that the missing folder is the one difference from
// ArrangeExample.
void ArrangeNoFolder(Stage& stage) { ArrangeExport(stage, DrawExample, false); }

// Enough commands to pass the limit of the file's size that the write runs into.
constexpr std::size_t kWriteLimitBytes = 1000;
void DrawPastTheLimit(Stage& stage) { DrawLarge(stage.host->document(), 40, 10, stage.seed); }
void ArrangeWriteFails(Stage& stage) { ArrangeExport(stage, DrawPastTheLimit, true); }

// Sends the menu command while files are limited to 1000 bytes, and lifts the limit straight after
// it so that it covers the export and not the checks. Where no limit can be set, nothing is sent:
// the note says so and kNoErr is returned.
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
  // Read before CheckExportOutcome, because a check that opens the file for writing, as
  // CheckPlotFileClosed does, leaves it empty.
  const std::string plot = ReadWholeFile(PlotFile());
  // The exact text is asked of the clean run alone; under a fault a path may rightly be skipped
  // and the file be shorter.
  if (clean && plot != kWorkedExamplePlot) {
    problems->push_back("the plot file holds \"" + plot + "\", not \"" + kWorkedExamplePlot + "\"");
  }
  CheckExportOutcome(stage, result, clean, problems);
}

// A drawing with points that have no plotter value, or writes that fail: the export fails,
// and leaves nothing a plotter could cut half of.
void CheckFailedExport(Stage&, Err result, bool, std::vector<std::string>* problems) {
  // The order matters: CheckPlotFileClosed empties the file when it can open it, and a partial
  // plot would then go unseen.
  CheckNothingCut(("the export gave " + DescribeCode(result)).c_str(), problems);
  CheckPlotFileClosed(problems);
}

// Looks for the folder and not just the file, whatever the result: an export must not create the
// missing folder to write into it.
void CheckNoFolder(Stage&, Err, bool, std::vector<std::string>* problems) {
  std::error_code failure;
  if (std::filesystem::exists(CompanionFolder(), failure)) problems->push_back("the export made the companion's folder");
}

// The walk's rules, shared by every drawing that is swept.
std::vector<ExpectRule> WalkRules() {
  // The first rule that matches decides, so a rule for FaultKind::kEmpty stands before the general
  // one for the same entry. If art entry 11 answers with no sibling, the clean run's result is
  // expected; if it fails with an error, that rule is passed over and the next one asks for the
  // injected code. Swapped, the general rule would catch both.
  return {
      Rule("basic", 0, Injected(), kFrameAcquires).Calls(1, kTableRows),
      Rule("basic", 1, Unchanged(), kReleaseIgnored),
      Rule(kArtSuiteName, 4, Unchanged(), "no first art: an empty plot file").When(FaultKind::kEmpty),
      Rule(kArtSuiteName, 4, Injected(), "the first art's error closes the file and is returned at once"),
      Rule(kArtSuiteName, 6, Injected(), "a type error is the export's error"),
      Rule(kArtSuiteName, 10, Unchanged(), "no first child: an empty container").When(FaultKind::kEmpty),
      Rule(kArtSuiteName, 10, Injected(), "a failing container is skipped; its error is returned at the end"),
      Rule(kArtSuiteName, 11, Unchanged(), "no next sibling: the walk ends there").When(FaultKind::kEmpty),
      Rule(kArtSuiteName, 11, Injected(), "a sibling error is the export's error"),
      Rule(kPathSuiteName, 0, Unchanged(), "no segments: nothing to write").When(FaultKind::kEmpty),
      Rule(kPathSuiteName, 0, Injected(), "a failing path is skipped; its error is returned at the end"),
      Rule(kPathSuiteName, 6, Unchanged(), "a failed closed-flag query leaves the path open and is not reported"),
      Rule(kPathSuiteName, 2, Injected(), "a failing path is skipped; its error is returned at the end"),
      Rule(kPathConstructionSuiteName, 0, Unchanged(), "no points: nothing to write").When(FaultKind::kEmpty),
      Rule(kPathConstructionSuiteName, 0, Injected(), "a failing flattening skips the path; its error is returned"),
      Rule(kBlocksSuiteName, 0, Gives(kHostNoMemoryErr),
           "no block for the flattener: the host reports no memory, a flattening error"),
      Rule(kBlocksSuiteName, 1, NonZero(), "a point array the host does not take back: nothing decides the code"),
  };
}

Scenario ExportOf(const char* name, const char* about, Err baseline, bool seeded, bool swept, void (*arrange)(Stage&),
                  Err (*act)(Stage&), void (*check)(Stage&, Err, bool, std::vector<std::string>*),
                  std::vector<ExpectRule> rules) {
  // The closing 0 is keepsBasicBlocks: an export may leave no basic-suite block with the host.
  return Scenario{name, about, baseline, seeded, swept, arrange, act, check, std::move(rules), 0};
}

}  // namespace

std::vector<Scenario> ExportScenarios() {
  // Exports that write their plot still have kCompanionErr as baseline, since the folder holds no
  // program to start; kPlotFileErr is for the cases where the plot itself fails. The scenarios
  // that are not swept meet no faults and so pass an empty rule list. The generated drawing is the
  // one marked as seeded, so the long form repeats it with several seeds.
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
               {
                   Rule("basic", 0, Injected(), kFrameAcquires).Calls(1, kTableRows),
                   Rule("basic", 1, Unchanged(), kReleaseIgnored),
               }),
      ExportOf("export/hostile-drawing",
               "points without plotter values among good paths: '!plt' and an empty plot file", kPlotFileErr, false,
               false, ArrangeHostile, SendMenu, CheckFailedExport, {}),
      ExportOf("export/deep-nesting", "one path at the bottom of deeply nested groups and compound paths",
               kCompanionErr, false, false, ArrangeDeep, SendMenu, CheckExportOutcome, {}),
  };
  // Where the limit cannot be set, the scenario is left out of the list and does not count as a
  // failure.
  if (FileWritesCanBeLimited()) {
    scenarios.push_back(ExportOf("export/write-fails",
                                 "\"To Grifonet...\" whose writes run into a limit of the file's size: '!plt', empty",
                                 kPlotFileErr, false, false, ArrangeWriteFails, ExportIntoFullFile, CheckFailedExport,
                                 {}));
  }
  return scenarios;
}

}  // namespace hostsim
