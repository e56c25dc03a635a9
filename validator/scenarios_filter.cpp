// The filter's two messages and the playback of its action, as the host's Filter menu and
// action facility send them.
#include "hostsim/core/filter_host_state.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/document/document.h"
#include "validator/frame_rules.h"
#include "validator/interface_facts.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::ActionValue;
using hostsim::Art;
using hostsim::MemoryHandles;
using hostsim::kIntegerValueType;

namespace {

// Both reason texts are shared by several rules below, so rules that ignore a call for the same
// reason read alike in a report.
const char kDialogCallsIgnored[] = "the dialog procedures' calls are not examined";
const char kNotExamined[] = "its result is not examined";

// Leaves parametersHandle alone, and CheckFirst counts on that: it passes nullptr as the handle
// the message came with. The 20 and 144 in the answer are the numbers CheckFirst looks for, so the
// two must change together.
void ArrangeFirstParameters(Stage& stage) {
  StartUp(stage);
  AnswerDialogs(stage, "corners=20,size=144,ok");
}

// The record starts as 12 and 300 while both callers' answers type 30 and 200. The pairs must stay
// different, or a check could not tell a kept record from an overwritten one.
void ArrangeKeptParameters(Stage& stage, const char* answer) {
  StartUp(stage);
  AnswerDialogs(stage, answer);
  stage.filter.parametersHandle = NewParameters(*stage.host, 12, 300);
}
void ArrangeKeptOk(Stage& stage) { ArrangeKeptParameters(stage, "corners=30,size=200,ok"); }
void ArrangeKeptCancel(Stage& stage) { ArrangeKeptParameters(stage, "corners=30,size=200,cancel"); }

Err ActParameters(Stage& stage) { return SendFilter(stage, "AI Get Parameters"); }

// The handle the message brings back: one the host made during the message, or the one it
// came with; never a new one left unmentioned.
void CheckHandedHandle(Stage& stage, Handle before, std::vector<std::string>* problems) {
  MemoryHandles& memory = stage.host->memory_handles();
  // The subtraction is unsigned, so it is a true count only while made() is not below
  // handlesBefore.
  const std::size_t made = memory.made() - stage.handlesBefore;
  const Handle returned = stage.filter.parametersHandle;
  // The three tests cover more than one, exactly one and no new handle, so a call reports at most
  // one problem.
  if (made > 1) problems->push_back(std::to_string(made) + " memory handles made for one record");
  // With before null, as in CheckFirst, a new handle that was made but not handed back leaves
  // returned null too, and the first half catches it. Holds catches a pointer that is not among
  // the host's handles.
  if (made == 1 && (returned == before || !memory.Holds(returned))) {
    problems->push_back("a memory handle was made and not handed to the host in parametersHandle");
  }
  if (made == 0 && returned != before) problems->push_back("parametersHandle holds a handle the host never made");
}

// Compares both numbers but reports them in one message: a record of 12 and 300 where 30 and 200
// are expected gives "the record holds 12 and 300, not 30 and 200". It reads the record through
// parametersHandle as the message left it, so it belongs after the act.
void ExpectRecord(Stage& stage, facts::FilterRecord expected, std::vector<std::string>* problems) {
  const facts::FilterRecord* found = facts::RecordIn(stage.filter.parametersHandle);
  // RecordIn answers null when it finds no record. The return is needed because the lines below
  // dereference the pointer.
  if (found == nullptr) {
    problems->push_back("no record in parametersHandle");
    return;
  }
  const facts::FilterRecord& record = *found;
  if (record.corners != expected.corners || record.size != expected.size) {
    problems->push_back("the record holds " + std::to_string(record.corners) + " and " + std::to_string(record.size) +
                        ", not " + std::to_string(expected.corners) + " and " + std::to_string(expected.size));
  }
}

// A dialog that ended without OK, whatever ended it (the OK button whose standard handling
// failed, so that the host closed the dialog), leaves the record as it was before the dialog.
void CheckFirst(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  // The handle is checked after every result, since a run that failed half way must not lose a
  // handle either. The record's contents are judged only for the two results that settle what it
  // should hold.
  CheckHandedHandle(stage, nullptr, problems);
  if (clean && result == kNoErr) ExpectRecord(stage, {20, 144}, problems);
  // This does not ask for a clean run: DialogRules expects kDialogCancelledErr from failed dialog
  // calls too, and the defaults must have survived those as well.
  if (result == kDialogCancelledErr) ExpectRecord(stage, {facts::kDefaultCorners, facts::kDefaultSize}, problems);
}

// Stricter than CheckHandedHandle: the message came with a record, so even one new handle is a
// problem, whatever the result. For results other than success and cancel, this count is the only
// thing checked.
void CheckKeptOk(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  if (stage.host->memory_handles().made() != stage.handlesBefore) {
    problems->push_back("a new record was made although the message carried one");
  }
  if (clean && result == kNoErr) ExpectRecord(stage, {30, 200}, problems);
  if (result == kDialogCancelledErr) ExpectRecord(stage, {12, 300}, problems);
}

void CheckKeptCancel(Stage& stage, Err result, bool, std::vector<std::string>* problems) {
  // Passing kDialogCancelledErr instead of the run's own result makes CheckKeptOk demand 12 and
  // 300 after every result, not just after a cancel. The branch that wants 30 and 200 cannot be
  // reached this way.
  CheckKeptOk(stage, kDialogCancelledErr, false, problems);
  // Whatever ended the dialog without OK, the record keeps the values it came with.
  if (result == kDialogCancelledErr) ExpectRecord(stage, {12, 300}, problems);
}

// Recording is switched on because CheckGo demands one recorded event. The record is ready
// beforehand and no dialog answer is set, as this message is meant to draw from the parameters it
// carries.
void ArrangeGo(Stage& stage) {
  StartUp(stage);
  stage.filter.parametersHandle = NewParameters(*stage.host, 7, 72);
  stage.host->actions().recording = true;
}

Err ActGo(Stage& stage) { return SendFilter(stage, "AI Go"); }

std::size_t DrawnPaths(Stage& stage) { return stage.host->document().path_count(); }

void CheckGo(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  // Other runs are not held to a finished drawing: by GoRules a segment that cannot be set leaves
  // the path open, and a path that cannot be closed leaves the run unrecorded.
  if (!clean || result != kNoErr) return;
  const std::vector<Art*> art = stage.host->document().AllArt();
  // The size test comes first so that art[0] is read only when there is one. The 7 is the corner
  // count from ArrangeGo, one segment for each corner; closing shows in the flag, not in an eighth
  // segment.
  if (art.size() != 1 || art[0]->segments.size() != 7 || !art[0]->closed) {
    problems->push_back("not one closed path of 7 segments drawn");
  }
  if (stage.host->actions().recorded.size() != 1) problems->push_back("the run was not recorded once");
}

// The most corners a path holds (its segment index is 16 bits wide), and one more.
constexpr int32_t kMostCorners = 32767;

// Only the corner count varies; the size stays 72. Unlike ArrangeGo this does not turn recording
// on, and the two checks that go with it look only at the art.
void ArrangeGoWith(Stage& stage, int32_t corners) {
  StartUp(stage);
  stage.filter.parametersHandle = NewParameters(*stage.host, corners, 72);
}
void ArrangeGoMostCorners(Stage& stage) { ArrangeGoWith(stage, kMostCorners); }
// The sum is 32,768, the first value a signed 16-bit index cannot hold. It is computed in 32 bits,
// so it reaches the record as a positive number and does not wrap to -32,768.
void ArrangeGoPastMostCorners(Stage& stage) { ArrangeGoWith(stage, kMostCorners + 1); }

void CheckGoMostCorners(Stage& stage, Err result, bool, std::vector<std::string>* problems) {
  if (result != kNoErr) return;
  const std::vector<Art*> art = stage.host->document().AllArt();
  // The cast keeps the comparison between unsigned values of the same type. Asking for the full
  // count shows a path that was cut short, even by a single segment.
  if (art.size() != 1 || art[0]->segments.size() != static_cast<std::size_t>(kMostCorners) || !art[0]->closed) {
    problems->push_back("not one closed path of " + std::to_string(kMostCorners) + " segments drawn");
  }
}

void CheckGoPastMostCorners(Stage& stage, Err, bool, std::vector<std::string>* problems) {
  // The result is left unnamed because it does not matter here: even a run that reports its error
  // must not leave art behind, and an unfinished path counts as art.
  if (!stage.host->document().AllArt().empty()) {
    problems->push_back("art was drawn for more corners than a path holds");
  }
}

// The event carries 9 and 144, while the dialog answer types 12 and 200. The corner counts differ
// on purpose of the checks: 9 segments mean the recorded values were used, 12 mean the dialog's
// were.
void ArrangePlay(Stage& stage, bool dialog) {
  StartUp(stage);
  stage.host->actions().recording = true;
  stage.event.action = "AISDK_Tutorial";
  stage.event.mode = 1;
  stage.event.dialog = dialog;
  stage.event.values = {ActionValue{facts::kCornersParameter, kIntegerValueType, 9},
                        ActionValue{facts::kSizeParameter, kIntegerValueType, 144}};
  // An answer is set only when the event asks for the dialog.
  if (dialog) AnswerDialogs(stage, "corners=12,size=200,ok");
}
void ArrangePlayQuietly(Stage& stage) { ArrangePlay(stage, false); }
void ArrangePlayWithDialog(Stage& stage) { ArrangePlay(stage, true); }

// The caller passes the expected corner count, so one check serves both playbacks. It looks at the
// drawing alone, although ArrangePlay turns recording on.
void CheckPlay(Stage& stage, Err result, bool clean, std::vector<std::string>* problems, std::size_t corners) {
  // One path is tolerated after an error, because a path may have been created before a later call
  // failed; GoRules describes one left open that way. Two would mean that something was drawn
  // twice.
  if (result != kNoErr && DrawnPaths(stage) > 1) problems->push_back("more than one path drawn");
  if (!clean || result != kNoErr) return;
  const std::vector<Art*> art = stage.host->document().AllArt();
  if (art.size() != 1 || art[0]->segments.size() != corners || !art[0]->closed) {
    problems->push_back("not one closed path of " + std::to_string(corners) + " segments drawn");
  }
}
void CheckPlayQuietly(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  CheckPlay(stage, result, clean, problems, 9);
}
void CheckPlayWithDialog(Stage& stage, Err result, bool clean, std::vector<std::string>* problems) {
  CheckPlay(stage, result, clean, problems, 12);
}

// What the dialog calls decide: only the modal call's answer and the OK button's standard
// handling, which ends the dialog with OK.
std::vector<ExpectRule> DialogRules() {
  // The rules for single entries stand ahead of the two with -1, which take in the whole suite and
  // so would cover modal and defaultNotify as well. Keep that order when adding a rule.
  return {
      Rule(SERVED_ENTRY(AdmDialogSuite, modal), Gives(kDialogCancelledErr), "a dialog that did not end with OK is 'STOP'"),
      Rule(SERVED_ENTRY(AdmItemSuite, defaultNotify), Gives(kDialogCancelledErr),
           "without the standard handling the OK button does not end the dialog: the host closes it as Cancel"),
      Rule(kAdmDialogSuiteName, -1, Unchanged(), kDialogCallsIgnored),
      Rule(kAdmItemSuiteName, -1, Unchanged(), kDialogCallsIgnored),
  };
}

// What the drawing and the recording decide.
std::vector<ExpectRule> GoRules() {
  // newValueBlock appears twice: an empty answer leaves the result as it was, any other fault
  // passes its error on. The narrower rule, limited by When, comes first.
  return {
      Rule(SERVED_ENTRY(ArtSuite, newArt), Injected(), "no new path: its error, nothing drawn"),
      Rule(SERVED_ENTRY(DocumentViewSuite, getViewCenter), Injected(), "no view centre: its error"),
      Rule(SERVED_ENTRY(RandomSuite, nextFloat), Unchanged(), "0 is a random number like any other"),
      Rule(SERVED_ENTRY(RealMathSuite, multiply), Unchanged(), "a product of 0 puts the corner on the centre"),
      Rule(SERVED_ENTRY(PathSuite, setPathSegments), Injected(), "a segment that cannot be set: its error, the path stays open"),
      Rule(SERVED_ENTRY(PathSuite, setPathClosed), Injected(), "the path cannot be closed: its error, the run is not recorded"),
      Rule(SERVED_ENTRY(ActionManagerSuite, isRecording), Unchanged(), "not recording: nothing is recorded"),
      Rule(SERVED_ENTRY(ActionManagerSuite, newValueBlock), Unchanged(), "no value block: nothing is recorded").When(FaultKind::kEmpty),
      Rule(SERVED_ENTRY(ActionManagerSuite, newValueBlock), Injected(), "no value block: its error is the run's"),
      Rule(SERVED_ENTRY(ActionManagerSuite, setInteger), Unchanged(), kNotExamined),
      Rule(SERVED_ENTRY(ActionManagerSuite, recordEvent), Unchanged(), kNotExamined),
      Rule(SERVED_ENTRY(ActionManagerSuite, disposeValueBlock), Unchanged(), kNotExamined),
  };
}

// An empty newHandle answer carries no error of its own, so the expected result is named outright
// as kOutOfMemoryErr; other faults are expected to come back as injected.
std::vector<ExpectRule> ParametersRules() {
  return Join(
      FrameRulesThen({
          Rule(SERVED_ENTRY(MdMemorySuite, newHandle), Gives(kOutOfMemoryErr), "a handle without a block is no memory").When(FaultKind::kEmpty),
          Rule(SERVED_ENTRY(MdMemorySuite, newHandle), Injected(), "no record: its error, no dialog"),
      }),
      DialogRules());
}

// The playback's frame and its own calls; nested frames are those of the filter's handlers.
std::vector<ExpectRule> PlayRules(int frames) {
  // The same pair of newHandle rules as in ParametersRules, but worded for the playback, which
  // needs its own record before it can read the event's values.
  const std::vector<ExpectRule> own = {
      Rule(SERVED_ENTRY(MdMemorySuite, newHandle), Gives(kOutOfMemoryErr), "a handle without a block is no memory").When(FaultKind::kEmpty),
      Rule(SERVED_ENTRY(MdMemorySuite, newHandle), Injected(), "no record for the playback: its error"),
      Rule(SERVED_ENTRY(ActionManagerSuite, getInteger), Injected(), "a recorded value that cannot be read: its error"),
  };
  // Join takes two lists, hence the nesting. The dialog rules are joined for the quiet playback
  // too; only the frame count, 2 or 3, differs between the two scenarios.
  return Join(Join(Join(FrameRules("a suite of the playback's frame or of a filter handler's frame", frames), own),
                   DialogRules()),
              GoRules());
}

}  // namespace

// Each row ties a name and an expected result to an arrange, an act and a check function, followed
// by the rules for failed host calls. The second flag is true just for the rows that have rules;
// the two corner-limit rows have neither. A new row needs an arrange and a check that agree on the
// same numbers.
std::vector<Scenario> FilterScenarios() {
  return {
      {"filter/first-parameters",
       "\"AI Get Parameters\" without a record: a new one with the defaults, OK after typing 20 and 144",
       kNoErr,
       false,
       true,
       ArrangeFirstParameters,
       ActParameters,
       CheckFirst,
       ParametersRules(),
       0},
      {"filter/kept-parameters",
       "\"AI Get Parameters\" with the host's record 12 and 300, OK after typing 30 and 200",
       kNoErr,
       false,
       true,
       ArrangeKeptOk,
       ActParameters,
       CheckKeptOk,
       ParametersRules(),
       0},
      {"filter/cancelled-parameters",
       "\"AI Get Parameters\" with the host's record, Cancel: 'STOP' and the record as it was",
       kDialogCancelledErr,
       false,
       true,
       ArrangeKeptCancel,
       ActParameters,
       CheckKeptCancel,
       ParametersRules(),
       0},
      {"filter/go",
       "\"AI Go\" with 7 corners of size 72 while the host records: a closed path, one event",
       kNoErr,
       false,
       true,
       ArrangeGo,
       ActGo,
       CheckGo,
       FrameRulesThen(GoRules()),
       0},
      {"filter/go-most-corners",
       "\"AI Go\" with 32,767 corners, the most a path holds: one closed path of them all",
       kNoErr,
       false,
       false,
       ArrangeGoMostCorners,
       ActGo,
       CheckGoMostCorners,
       {},
       0},
      {"filter/go-past-most-corners",
       "\"AI Go\" with 32,768 corners, more than a path holds: '!prm', nothing drawn",
       kNoParametersErr,
       false,
       false,
       ArrangeGoPastMostCorners,
       ActGo,
       CheckGoPastMostCorners,
       {},
       0},
  };
}

// Both rows play through PlayStageEvent and differ in the arranged event, the corner count checked
// and the number of frames. The dialog row has one frame more.
std::vector<Scenario> ActionScenarios() {
  return {
      {"action/play",
       "\"Do Action\" with 'crnr' 9 and 'size' 144, no dialog, while the host records",
       kNoErr,
       false,
       true,
       ArrangePlayQuietly,
       PlayStageEvent,
       CheckPlayQuietly,
       PlayRules(2),
       0},
      {"action/play-with-dialog",
       "\"Do Action\" through the dialog, OK after typing 12 and 200",
       kNoErr,
       false,
       true,
       ArrangePlayWithDialog,
       PlayStageEvent,
       CheckPlayWithDialog,
       PlayRules(3),
       0},
  };
}

}  // namespace validator
