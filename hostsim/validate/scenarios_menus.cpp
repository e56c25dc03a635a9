// The menu command "To Grifonet..." (the export of the drawing to the plot file) and the About
// item, picked as a person picks them.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostsim/host_errors.h"
#include "hostsim/menus.h"
#include "hostsim/plotfile/plot_reader.h"
#include "hostsim/validate/child_process.h"
#include "hostsim/validate/drawings.h"
#include "hostsim/validate/scenario_steps.h"

namespace hostsim {

namespace {

// Builds the scenarios that pick the export item and the About item from the menu. Each scenario
// joins an arranging function, an action and a check with the result code it expects and its fault
// rules. The arranging function prepares the folder and drawing, starts the module and leaves the
// menu item in stage.item. The action then gives a result code, and the check looks at what is
// left on disk or in the host, adding a line to problems for each mismatch. The export checks rely
// on the one path that PlotFile() gives.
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

// Binary mode keeps line ends as they are on disk, so the worked example is compared byte for
// byte. A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The item is looked up after StartUp because the module itself puts it into the menu. A missing
// item is recorded as a setup problem and stage.item stays null.
void ArrangeExport(Stage& stage, void (*draw)(Stage&), bool folder) {
  UseCompanionFolder(stage, folder);
  draw(stage);
  StartUp(stage);
  stage.item = ExportItem(*stage.host);
  if (stage.item == nullptr) stage.setupProblems.push_back("the module put no \"To Grifonet...\" item into \"Print\"");
}

void DrawExample(Stage& stage) { DrawWorkedExample(stage.host->document()); }
// The seed comes from the stage, so a run can be repeated with the same drawing arguments: 8
// objects at depth 3 in quick form, 40 at depth 6 otherwise.
void DrawSeeded(Stage& stage) {
  DrawGenerated(stage.host->document(), stage.seed, stage.quick ? kQuickObjects : kLongObjects,
                stage.quick ? kQuickDepth : kLongDepth);
}
void DrawBad(Stage& stage) { DrawHostile(stage.host->document()); }
void DrawDeep(Stage& stage) { DrawDeepNesting(stage.host->document(), stage.quick ? kQuickNesting : kLongNesting); }

// These wrappers fix the drawing and the folder choice, so that the scenario table can name a
// function that takes the stage alone.
void ArrangeExample(Stage& stage) { ArrangeExport(stage, DrawExample, true); }
void ArrangeGenerated(Stage& stage) { ArrangeExport(stage, DrawSeeded, true); }
void ArrangeHostile(Stage& stage) { ArrangeExport(stage, DrawBad, true); }
void ArrangeDeep(Stage& stage) { ArrangeExport(stage, DrawDeep, true); }
void ArrangeNoFolder(Stage& stage) { ArrangeExport(stage, DrawExample, false); }

// Enough commands to pass the limit of the file's size that the write runs into.
constexpr std::size_t kWriteLimitBytes = 1000;
// The plot of this drawing has to exceed kWriteLimitBytes. With a smaller drawing or a higher
// limit the export could finish, and the scenario would no longer reach the write error.
void DrawPastTheLimit(Stage& stage) { DrawLarge(stage.host->document(), 40, 10, stage.seed); }
void ArrangeWriteFails(Stage& stage) { ArrangeExport(stage, DrawPastTheLimit, true); }

// Sends the menu command while file writes are limited to 1000 bytes. If the limit cannot be set,
// it leaves a note and the command is not sent.
Err ExportIntoFullFile(Stage& stage) {
  if (!LimitFileWrites(kWriteLimitBytes)) {
    stage.notes.push_back("the file size cannot be limited here");
    return kNoErr;
  }
  // The result is held so that the limit can be lifted before returning; otherwise later writes of
  // this process would run into it too.
  const Err result = SendMenu(stage);
  UnlimitFileWrites();
  return result;
}

// The write stops partway, so the contents are not judged here, only that the file was closed.
void CheckWriteFails(Stage&, Err, bool, std::vector<std::string>* problems) { CheckPlotFileClosed(problems); }

void ArrangeAbout(Stage& stage) {
  UseCompanionFolder(stage, true);
  StartUp(stage);
  stage.item = AboutItem(*stage.host);
  if (stage.item == nullptr) stage.setupProblems.push_back("the module put no About item into the shared group");
}

// Only the count is wanted, so the reader is told not to keep the commands. A malformed file adds
// a problem but the reader's count is still returned, so the caller's own test runs as well.
std::size_t PlotCommands(std::vector<std::string>* problems) {
  PlotReadOptions options;
  options.keepCommands = false;
  const PlotReadResult plot = ReadPlotFile(PlotFile(), options);
  if (!plot.ok) problems->push_back("the plot file is not well formed: " + DescribePlotError(plot.error));
  return static_cast<std::size_t>(plot.report.commandCount);
}

// The exact text is demanded of a clean run only. Under a fault the walk may skip a path and still
// write the others, so such a run is held to CheckPlotFile alone.
void CheckExample(Stage&, Err, bool clean, std::vector<std::string>* problems) {
  const std::string plot = ReadWholeFile(PlotFile());
  if (clean && plot != kWorkedExamplePlot) {
    problems->push_back("the plot file holds \"" + plot + "\", not \"" + kWorkedExamplePlot + "\"");
  }
  CheckPlotFile(problems);
}

// A generated drawing has no fixed text to compare with, so the general plot file check has to do.
void CheckWellFormed(Stage&, Err, bool, std::vector<std::string>* problems) { CheckPlotFile(problems); }

void CheckHostile(Stage&, Err, bool, std::vector<std::string>* problems) {
  const std::size_t commands = PlotCommands(problems);
  CheckPlotFileClosed(problems);
  // The export fails on the paths that cannot be cut and leaves the file empty, so that no
  // companion cuts the others as if they were the whole job.
  if (commands != 0) {
    problems->push_back("the plot file holds " + std::to_string(commands) +
                        " commands of a drawing that the export failed on, not none");
  }
}

// The count must be exactly 2 at either nesting, 1000 or 5000, because the groups and compound
// paths around the path add no commands. Both a lost path and extra output are reported.
void CheckDeep(Stage&, Err, bool, std::vector<std::string>* problems) {
  const std::size_t commands = PlotCommands(problems);
  CheckPlotFileClosed(problems);
  if (commands != 2) problems->push_back("the deepest path's 2 commands are not in the plot file");
}

void CheckNoFolder(Stage&, Err, bool, std::vector<std::string>* problems) {
  std::error_code failure;
  // The error_code form does not throw; if the query itself fails it gives false, and the folder
  // counts as absent.
  if (std::filesystem::exists(CompanionFolder(), failure)) problems->push_back("the export made the companion's folder");
}

void CheckAbout(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  std::error_code failure;
  if (std::filesystem::exists(PlotFile(), failure)) problems->push_back("the About item wrote the plot file");
  // The plot file test above holds for every run, but the box is demanded only of a clean,
  // successful one: the rules let a fault suppress the box while the result stays kNoErr.
  if (!clean || result != kNoErr) return;
  const std::vector<AboutBox>& boxes = stage.host->menus().about_boxes();
  // The size is tested first, so boxes[0] is not touched when no box was shown.
  if (boxes.size() != 1 || boxes[0].title != "About Tutorial") problems->push_back("no About box \"About Tutorial\"");
}

// The walk's rules, shared by every drawing that is swept.
std::vector<ExpectRule> WalkRules() {
  // Where a function has two rules, the one for FaultKind::kEmpty stands before the general one.
  // For example, an empty answer from art function 10 leaves the result unchanged, while an error
  // from it becomes the export's result once the walk has ended.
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

}  // namespace

// Scenarios whose plot file is written in full still expect kCompanionErr, since no companion is
// there to take it. kPlotFileErr is expected where the folder is absent, the drawing has paths
// that cannot be cut, or the writes are cut short.
std::vector<Scenario> ExportScenarios() {
  // The entries are positional, and the two flags side by side have the same type, so swapping
  // them would still compile.
  std::vector<Scenario> scenarios = {
      {"export/worked-example",
       "\"To Grifonet...\" on the plot format's worked example, without the companion",
       kCompanionErr,
       false,
       true,
       ArrangeExample,
       SendMenu,
       CheckExample,
       WalkRules(),
       0},
      {"export/generated",
       "\"To Grifonet...\" on a drawing generated from the seed",
       kCompanionErr,
       true,
       true,
       ArrangeGenerated,
       SendMenu,
       CheckWellFormed,
       WalkRules(),
       0},
      {"export/no-folder",
       "\"To Grifonet...\" without the companion's folder: no plot file, '!plt'",
       kPlotFileErr,
       false,
       true,
       ArrangeNoFolder,
       SendMenu,
       CheckNoFolder,
       {
           Rule("basic", 0, Injected(), kFrameAcquires).Calls(1, kTableRows),
           Rule("basic", 1, Unchanged(), kReleaseIgnored),
       },
       0},
      {"export/hostile-drawing",
       "points without plotter values, an empty closed path, a closed path of one segment",
       kPlotFileErr,
       false,
       false,
       ArrangeHostile,
       SendMenu,
       CheckHostile,
       {},
       0},
      {"export/deep-nesting",
       "one path at the bottom of deeply nested groups and compound paths",
       kCompanionErr,
       false,
       false,
       ArrangeDeep,
       SendMenu,
       CheckDeep,
       {},
       0},
  };
  // The list has six scenarios where writes can be limited and five elsewhere.
  if (FileWritesCanBeLimited()) {
    scenarios.push_back({"export/write-fails",
                         "\"To Grifonet...\" whose writes run into a limit of the file's size: '!plt'",
                         kPlotFileErr,
                         false,
                         false,
                         ArrangeWriteFails,
                         ExportIntoFullFile,
                         CheckWriteFails,
                         {},
                         0});
  }
  return scenarios;
}

std::vector<Scenario> MenuScenarios() {
  // The first rule covers calls 1 to 18 of the acquire function, those of the frame. A fault on
  // call 5 must therefore come back as the result, while one on call 19 belongs to the About
  // helper and leaves the result at kNoErr. kTableRows has to match the number of suites the frame
  // acquires, or the two cases blur.
  return {
      {"menus/about",
       "the About item: the About box, no export",
       kNoErr,
       false,
       true,
       ArrangeAbout,
       SendMenu,
       CheckAbout,
       {
           Rule("basic", 0, Injected(), kFrameAcquires).Calls(1, kTableRows),
           Rule("basic", 0, Unchanged(), "the About helper's own suite: no box, and nothing reported"),
           Rule("basic", 1, Unchanged(), kReleaseIgnored),
           Rule(kAdmBasicSuiteName, 47, Unchanged(), "the About box gives nothing back"),
       },
       0},
  };
}

}  // namespace hostsim
