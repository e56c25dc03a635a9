/*
 * Runs the filter's dialog once for each selected row of a table and compares what it showed, and
 * what it left behind, with the row. RunCase loads the module into a host of its own, starts it
 * up, queues the scripted answers, and lets Open send the message that brings the dialog up. The
 * shown fields, the result code and the final values are then read back from the host and the
 * stage, and differences are gathered as problem texts for the log.
 */
#include "validator/dialog_checks.h"

#include "hostsim/actions/action_host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/dialog/dialog_host.h"
#include "validator/interface_facts.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::ActionValue;
using hostsim::DescribeCode;
using hostsim::FieldState;
using hostsim::Host;
using hostsim::RecordedEvent;
using hostsim::ShownDialog;

namespace {

// The record the host hands the dialog, unless a case says otherwise.
constexpr facts::FilterRecord kKeptRecord = {12, 300};
// Both differ from the kept record's 12 and 300, so a playback that showed the wrong source would
// be noticed.
constexpr int32_t kRecordedCorners = 9;
constexpr int32_t kRecordedSize = 144;

enum class Opening {
  kNoRecord,  // "AI Get Parameters" without a record: the defaults
  kKept,      // with the host's record kKeptRecord
  kPlayback,  // "Do Action" with the dialog, values kRecordedCorners and kRecordedSize
};

// One row is one run. The values shown and the values left are separate expectations, because the
// answer is typed after the dialog has come up: with "corners=20,size=144,ok" the dialog shows 12
// and 300 and the record ends as 20 and 144.
struct DialogCase {
  const char* name;
  Opening opening;
  const char* answer;       // the dialog script
  Err result;               // what the message must give
  facts::FilterRecord shown;   // the values the dialog must show
  facts::FilterRecord record;  // the record after the message (the playback's: what it drew with)
};

// Each bound at its end (taken) and one past it (refused: the field keeps the record's value).
const DialogCase kCases[] = {
    {"dialog/defaults", Opening::kNoRecord, "ok", kNoErr, {facts::kDefaultCorners, facts::kDefaultSize},
     {facts::kDefaultCorners, facts::kDefaultSize}},
    {"dialog/kept-record", Opening::kKept, "ok", kNoErr, kKeptRecord, kKeptRecord},
    {"dialog/ok-writes-back", Opening::kKept, "corners=20,size=144,ok", kNoErr, kKeptRecord, {20, 144}},
    {"dialog/cancel-keeps-the-record", Opening::kKept, "corners=20,size=144,cancel", kDialogCancelledErr, kKeptRecord, kKeptRecord},
    {"dialog/playback-shows-the-recorded-values", Opening::kPlayback, "ok", kNoErr, {kRecordedCorners, kRecordedSize},
     {kRecordedCorners, kRecordedSize}},
    {"dialog/corners-at-least-1", Opening::kKept, "corners=1,ok", kNoErr, kKeptRecord, {facts::kCornersMinimum, kKeptRecord.size}},
    {"dialog/corners-not-0", Opening::kKept, "corners=0,ok", kNoErr, kKeptRecord, kKeptRecord},
    {"dialog/corners-at-most-100", Opening::kKept, "corners=100,ok", kNoErr, kKeptRecord, {facts::kCornersMaximum, kKeptRecord.size}},
    {"dialog/corners-not-101", Opening::kKept, "corners=101,ok", kNoErr, kKeptRecord, kKeptRecord},
    {"dialog/size-at-least-72", Opening::kKept, "size=72,ok", kNoErr, kKeptRecord, {kKeptRecord.corners, facts::kSizeMinimum}},
    {"dialog/size-not-71", Opening::kKept, "size=71,ok", kNoErr, kKeptRecord, kKeptRecord},
    {"dialog/size-at-most-7200", Opening::kKept, "size=7200,ok", kNoErr, kKeptRecord, {kKeptRecord.corners, facts::kSizeMaximum}},
    {"dialog/size-not-7201", Opening::kKept, "size=7201,ok", kNoErr, kKeptRecord, kKeptRecord},
};

std::string Pair(const facts::FilterRecord& values) {
  return std::to_string(values.corners) + " corners, size " + std::to_string(values.size);
}

// One wrong number is enough for a problem, and the text gives both pairs in full.
void Expect(std::vector<std::string>* problems, const std::string& what, const facts::FilterRecord& expected,
            const facts::FilterRecord& seen) {
  if (expected.corners == seen.corners && expected.size == seen.size) return;
  problems->push_back(what + ": expected " + Pair(expected) + ", seen " + Pair(seen));
}

// A field that is not among those shown leaves its value at 0, which then appears as a mismatch,
// for example against 12 corners.
facts::FilterRecord FieldValues(const std::vector<FieldState>& fields) {
  facts::FilterRecord values{0, 0};
  for (const FieldState& field : fields) {
    if (field.id == facts::kCornersItem) values.corners = field.value;
    if (field.id == facts::kSizeItem) values.size = field.value;
  }
  return values;
}

// The values the playback ran the filter with, as the run recorded them (the host keeps no copy
// of the playback's own record).
facts::FilterRecord PlayedValues(Host& host) {
  const std::vector<RecordedEvent>& recorded = host.actions().recorded;
  facts::FilterRecord values{0, 0};
  // With nothing recorded the pair stays 0 and 0, which cannot match the expected 9 and 144.
  if (recorded.empty()) return values;
  // Only the last recorded event is read, the one the playback has just added.
  for (const ActionValue& value : recorded.back().values) {
    if (value.key == facts::kCornersParameter) values.corners = value.integer;
    if (value.key == facts::kSizeParameter) values.size = value.integer;
  }
  return values;
}

Err Open(Stage& stage, Opening opening) {
  if (opening == Opening::kPlayback) {
    // Recording has to be on before the event is played: PlayedValues finds its numbers only in
    // what the host recorded.
    stage.host->actions().recording = true;
    stage.event.action = facts::kActionName;
    stage.event.mode = facts::kRecordMode;
    stage.event.dialog = true;
    stage.event.values = {ActionValue{facts::kCornersParameter, facts::kIntegerType, kRecordedCorners},
                          ActionValue{facts::kSizeParameter, facts::kIntegerType, kRecordedSize}};
    return PlayStageEvent(stage);
  }
  // Only kKept makes a record; for kNoRecord the handle stays as the stage has it, and the
  // defaults are expected.
  if (opening == Opening::kKept) stage.filter.parametersHandle = NewParameters(*stage.host, kKeptRecord.corners, kKeptRecord.size);
  return SendFilter(stage, "AI Get Parameters");
}

// Gives the problems of one case, empty when it passed. A failed load or setup ends the case early
// with just that problem, since later comparisons would say nothing about the dialog.
std::vector<std::string> RunCase(const std::string& modulePath, uint64_t seed, const DialogCase& dialog) {
  std::vector<std::string> problems;
  Host host;
  std::string error;
  if (!host.LoadModule(modulePath, &error)) return {"the module cannot be loaded: " + error};
  Stage stage;
  stage.host = &host;
  stage.seed = seed;
  StartUp(stage);
  // The answers must be in place before Open, because the dialog is shown and closed while the
  // message is being handled.
  AnswerDialogs(stage, dialog.answer);
  if (!stage.setupProblems.empty()) return stage.setupProblems;
  const Err result = Open(stage, dialog.opening);
  // Notes the stage took during the message count as problems, even when the result code is the
  // expected one.
  problems.insert(problems.end(), stage.notes.begin(), stage.notes.end());
  if (result != dialog.result) {
    problems.push_back("the message gave " + DescribeCode(result) + ", expected " + DescribeCode(dialog.result));
  }
  const std::vector<ShownDialog>& shown = host.shown_dialogs();
  // The return also guards front() below, which needs at least one dialog.
  if (shown.size() != 1) {
    problems.push_back(std::to_string(shown.size()) + " dialogs shown, not 1");
    return problems;
  }
  Expect(&problems, "the values the dialog showed", dialog.shown, FieldValues(shown.front().fieldsShown));
  if (dialog.opening == Opening::kPlayback) {
    Expect(&problems, "the values the playback drew and recorded", dialog.record, PlayedValues(host));
  } else if (facts::RecordIn(stage.filter.parametersHandle) == nullptr) {
    problems.push_back("no record in the message after the dialog");
  } else {
    // Checked after Cancel as well: "corners=20,size=144,cancel" must leave 12 and 300.
    Expect(&problems, "the record after the dialog", dialog.record, *facts::RecordIn(stage.filter.parametersHandle));
  }
  // Comes after the comparisons, so the record and the recorded events are read while the module
  // is still up.
  if (host.code_loaded()) host.Shutdown();
  return problems;
}

}  // namespace

void RunDialogChecks(const std::string& modulePath, uint64_t seed, const std::string& onlyCase, CaseLog& log) {
  for (const DialogCase& dialog : kCases) {
    // Cases that are not selected leave no trace in the log.
    if (!CaseSelected(onlyCase, dialog.name)) continue;
    log.Begin(dialog.name, seed);
    log.End(RunCase(modulePath, seed, dialog));
  }
}

}  // namespace validator
