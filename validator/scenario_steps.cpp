/*
 * Turns calls on the simulated host and the file system into steps that share one Stage. The
 * set-up steps return no result: they add to stage.setupProblems, which the caller must read
 * before it trusts a run. The senders return the message's own result and work on the item,
 * filter, tool or event already placed in the stage. The plot file checks append to the caller's
 * list instead.
 */
#include "validator/scenario_steps.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "hostsim/actions/playback.h"
#include "hostsim/core/filter_host_state.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/menus.h"
#include "hostsim/dialog/dialog_script.h"
#include "hostsim/system/companion_install.h"
#include "plotfile/file_entry.h"
#include "plotfile/plot_reader.h"
#include "validator/interface_facts.h"

namespace validator {

using namespace hostsim;

namespace fs = std::filesystem;

namespace {

const char kCompanionProgramName[] = "Quillane.exe";

// A null from FindItem stays null through the cast, and callers test for that.
MenuItemRef ItemRef(Host& host, const char* group, const char* text) {
  return reinterpret_cast<MenuItemRef>(host.menus().FindItem(group, text));
}

}  // namespace

void StartUp(Stage& stage) {
  const Err result = stage.host->Startup();
  if (result != kNoErr) stage.setupProblems.push_back("Startup gave " + DescribeCode(result));
}

MenuItemRef ExportItem(Host& host) { return ItemRef(host, "Print", "To Grifonet..."); }
MenuItemRef AboutItem(Host& host) { return ItemRef(host, "SDKAboutPluginsGroupName", "Tutorial..."); }

std::string CompanionFolder() { return LocalPath(kCompanionFolderPath); }
std::string PlotFile() { return LocalPath(kPlotFileWindowsPath); }

void UseCompanionFolder(Stage& stage, bool present) {
  const std::string folder = CompanionFolder();
  // With an empty folder the test below would look for the program in the working directory.
  if (folder.empty()) {
    stage.setupProblems.push_back("drive C is not mapped (GRIFONET_DRIVE_C)");
    return;
  }
  std::error_code failure;
  // This must come before the removals: remove_all would delete the program along with its folder.
  if (fs::exists(fs::path(folder) / kCompanionProgramName, failure)) {
    stage.setupProblems.push_back(folder + " holds the companion program, which every export would start: "
                                  "run the validator where the folder holds none");
    return;
  }
  if (present) {
    fs::create_directories(folder, failure);
    // A plot file left by an earlier run could otherwise pass for this one's.
    fs::remove(PlotFile(), failure);
    // Success is judged by what is on disk, not by `failure`, which each call overwrites.
    if (!fs::is_directory(folder, failure)) stage.setupProblems.push_back("cannot make " + folder);
  } else {
    fs::remove_all(folder, failure);
    if (fs::exists(folder, failure)) stage.setupProblems.push_back("cannot remove " + folder);
  }
}

void AnswerDialogs(Stage& stage, const std::string& script) {
  std::vector<DialogAnswer> answers;
  std::string error;
  // A script that does not parse leaves the host's answerer as it was.
  if (!ParseDialogScript(script, &answers, &error)) {
    stage.setupProblems.push_back("dialog script \"" + script + "\": " + error);
    return;
  }
  stage.host->AnswerDialogsWith(std::make_shared<ScriptAnswerer>(std::move(answers)));
}

Handle NewParameters(Host& host, int32_t corners, int32_t size) {
  Handle handle = host.memory_handles().New(sizeof(facts::FilterRecord));
  facts::FilterRecord* record = facts::RecordIn(handle);
  // Without a record to write to, the handle is returned unfilled.
  if (record != nullptr) *record = facts::FilterRecord{corners, size};
  return handle;
}

Err SendMenu(Stage& stage) { return stage.host->MenuGo(stage.item); }

Err SendFilter(Stage& stage, const char* selector) {
  // Only the head is renewed; the other fields stay, so messages sent one after another from a
  // stage share them.
  stage.filter.head = stage.host->NewHead();
  return stage.host->Send("AI Filter", selector, &stage.filter.head);
}

Err SendTool(Stage& stage) {
  stage.tool.head = stage.host->NewHead();
  return stage.host->Send("AI Tool", "AI Mouse Down", &stage.tool.head);
}

Err PlayStageEvent(Stage& stage) {
  // Stays kNoErr if PlayEvent fails without setting it, so the result means something only when no
  // note was added.
  Err result = kNoErr;
  std::string error;
  if (!PlayEvent(*stage.host, stage.event, &result, &error)) stage.notes.push_back(error);
  return result;
}

void CheckPlotFile(std::vector<std::string>* problems) {
  std::error_code failure;
  // No file is no problem here, since an export may rightly leave none; a caller that needs one
  // must test for it.
  if (!fs::exists(PlotFile(), failure)) return;
  plotfile::PlotReadOptions options;
  // Only the reader's verdict is used, so the commands need not be kept.
  options.keepCommands = false;
  const plotfile::PlotReadResult plot = plotfile::ReadPlotFile(PlotFile(), options);
  if (!plot.ok) problems->push_back("the plot file is not well formed: " + plotfile::DescribePlotError(plot.error));
  CheckPlotFileClosed(problems);
}

void CheckPlotFileClosed(std::vector<std::string>* problems) {
  // A file the export still holds would keep the companion out for good. The host's probe
  // neither creates nor empties the file, so that what the export left is still there to read.
  if (plotfile::HeldByAnotherProcess(PlotFile())) problems->push_back("the plot file is still held after the message");
}

}  // namespace validator
