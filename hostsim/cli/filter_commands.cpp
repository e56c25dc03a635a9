// grifonet-host filter and play: the module's filter as the host's Filter menu runs it, and the
// playback of recorded actions; both say what the dialogs showed, what was drawn and what was
// recorded.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/actions/action_file.h"
#include "hostsim/actions/filter_run.h"
#include "hostsim/actions/playback.h"
#include "hostsim/cli/commands.h"
#include "hostsim/cli/document_out.h"
#include "hostsim/cli/option_values.h"
#include "hostsim/dialog/dialog_script.h"
#include "hostsim/dialog/terminal_form.h"
#include "hostsim/document/document_file.h"
#include "hostsim/document/document_import.h"
#include "hostsim/gui/window_dialog.h"
#include "hostsim/gui/windows_shown.h"
#include "hostsim/core/host_state.h"

namespace hostsim {

namespace {

// Anchors listed one by one up to this many; longer paths show only their bounds.
constexpr std::size_t kListedAnchors = 16;

// Ends the messages of both commands when a dialog would have nobody to answer it.
const char kDialogHelp[] =
    "answer it with --dialog, for example --dialog \"corners=20,size=144,ok\" or --dialog cancel, or run on a terminal";

// Who answers the dialogs: the script, else a person at the terminal, else no one (null).
// A script's value that its field refuses is a mistake of the command line: the answer fails
// there, before the filter draws with another value.
bool ChooseAnswerer(const CommandLine& line, std::shared_ptr<DialogAnswerer>* answerer,
                    std::shared_ptr<ScriptAnswerer>* script, std::string* error) {
  answerer->reset();
  script->reset();
  if (line.options.count("dialog") != 0) {
    std::vector<DialogAnswer> answers;
    if (!ParseDialogScript(OptionValue(line, "dialog"), &answers, error)) {
      *error = "--dialog: " + *error;
      return false;
    }
    *script = std::make_shared<ScriptAnswerer>(std::move(answers), ScriptAnswerer::RefusedValue::kFailTheAnswer);
    *answerer = *script;
  } else if (WindowsShown()) {
    *answerer = MakeWindowAnswerer();  // --gui: the dialog in a real window
  } else if (StandardInputIsTerminal()) {
    *answerer = std::make_shared<TerminalForm>(std::cin, std::cout);
  }
  return true;
}

std::string Number(double value) {
  // Very large values do not fit in 32 characters; snprintf then cuts the text short instead of
  // writing past the array.
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::string PointText(RealPoint point) { return "(" + Number(point.x) + ", " + Number(point.y) + ")"; }

std::string ValuesText(const std::vector<ActionValue>& values) {
  std::string text;
  for (const ActionValue& value : values) {
    if (!text.empty()) text += ", ";
    // The key is shown as its four characters and the value as a whole number, the only member of
    // the value that is printed.
    text += "'" + FourCharText(value.key) + "' " + std::to_string(value.integer);
  }
  return text.empty() ? "no values" : text;
}

std::string FieldsText(const std::vector<FieldState>& fields) {
  std::string text;
  for (const FieldState& field : fields) {
    if (!text.empty()) text += ", ";
    text += field.name + " " + std::to_string(field.value);
  }
  return text;
}

// The host's list of shown dialogs keeps growing during playback, so the caller passes the length
// it had before. If it held 2 entries and an event added one, only index 2 is printed.
void PrintDialogs(const std::vector<ShownDialog>& dialogs, std::size_t from) {
  for (std::size_t i = from; i < dialogs.size(); ++i) {
    const ShownDialog& dialog = dialogs[i];
    std::printf("Dialog \"%s\" (%d):", dialog.caption.empty() ? dialog.name.c_str() : dialog.caption.c_str(),
                static_cast<int>(dialog.resourceId));
    // These are the values and ranges the dialog opened with; fieldsLeft further down holds what
    // the answer made of them.
    for (const FieldState& field : dialog.fieldsShown) {
      std::printf(" %s %d (%d to %d)", field.name.c_str(), static_cast<int>(field.value),
                  static_cast<int>(field.minimum), static_cast<int>(field.maximum));
    }
    std::printf("\n");
    for (const std::string& message : dialog.messages) std::printf("  refused: %s\n", message.c_str());
    // This test comes before the one on the result, as a dialog that never appeared has an error
    // to report and no answer.
    if (!dialog.shown) {
      std::printf("  not shown: %s\n", dialog.error.c_str());
    } else if (dialog.result == 1) {
      std::printf("  OK with %s\n", FieldsText(dialog.fieldsLeft).c_str());
    } else {
      std::printf("  closed with item %d (Cancel)\n", static_cast<int>(dialog.result));
    }
  }
}

// What the module drew since the document held `artBefore` art objects: the work is that of
// the new art alone, so that playing many events costs no more per event as the drawing grows.
void PrintDrawn(const Document& document, std::size_t artBefore) {
  const std::vector<const Art*> drawn = document.ArtMadeSince(artBefore);
  if (drawn.empty()) {
    std::printf("Drawn: nothing\n");
    return;
  }
  for (const Art* art : drawn) {
    const char* type = ArtTypeName(art->type);
    std::printf("Drawn: a %s%s with %zu segment(s)\n", art->closed ? "closed " : "", type != nullptr ? type : "art",
                art->segments.size());
    if (art->segments.empty()) continue;
    // Both corners of the box start at the first anchor, which is why art without segments is
    // skipped above. The box covers anchors only, so a curve may bulge beyond it.
    RealPoint low = art->segments[0].anchor;
    RealPoint high = low;
    std::size_t corners = 0;
    for (const SegmentRecord& segment : art->segments) {
      low = RealPoint{std::min(low.x, segment.anchor.x), std::min(low.y, segment.anchor.y)};
      high = RealPoint{std::max(high.x, segment.anchor.x), std::max(high.y, segment.anchor.y)};
      corners += segment.corner != 0;
    }
    std::printf("  bounding box %s to %s, %zu corner point(s)\n", PointText(low).c_str(), PointText(high).c_str(),
                corners);
    // A path of 20 anchors lists 16 of them, numbered from 1, and then says "... and 4 more".
    for (std::size_t i = 0; i < art->segments.size() && i < kListedAnchors; ++i) {
      std::printf("  %zu %s\n", i + 1, PointText(art->segments[i].anchor).c_str());
    }
    if (art->segments.size() > kListedAnchors) {
      std::printf("  ... and %zu more\n", art->segments.size() - kListedAnchors);
    }
  }
}

// Turns recording on when --record names a file.
void StartRecording(Host& host, const CommandLine& line) {
  // Called after the module has started, so Startup itself runs before this switch is set.
  if (line.options.count("record") != 0) host.state().filters.actions.recording = true;
}

// Writes what was recorded to the --record file; false when it cannot be written.
bool SaveRecording(Host& host, const CommandLine& line, std::string* error) {
  ActionHost& actions = host.state().filters.actions;
  if (line.options.count("record") == 0) return true;
  actions.recording = false;
  const std::string path = OptionValue(line, "record");
  if (!SaveActionFile(path, actions.recorded, error)) return false;
  std::printf("Recorded: %zu event(s) into %s\n", actions.recorded.size(), path.c_str());
  for (const RecordedEvent& event : actions.recorded) {
    std::printf("  \"%s\" with %s\n", event.action.c_str(), ValuesText(event.values).c_str());
  }
  return true;
}

bool SaveOut(Host& host, const CommandLine& line, std::string* error) {
  const std::string target = OptionValue(line, "out");
  if (!SaveDocumentTo(target, host.document(), error)) return false;
  std::printf("Saved: %s\n", TargetName(target).c_str());
  return true;
}

// What both commands share: the options read, the document loaded, the module started.
struct Session {
  std::shared_ptr<DialogAnswerer> answerer;
  std::shared_ptr<ScriptAnswerer> script;  // the answerer when --dialog gave one
  uint64_t seed = RandomGenerator::kDefaultSeed;
  ImportSummary summary;
};

bool ReadOptions(const CommandLine& line, Session* session, int* status) {
  std::string error;
  if (!ReadSeedOption(line, &session->seed, &error)) {
    *status = Fail(kExitUsage, error);
    return false;
  }
  if (!ChooseAnswerer(line, &session->answerer, &session->script, &error)) {
    *status = Fail(kExitUsage, error);
    return false;
  }
  return true;
}

bool StartSession(Host& host, const CommandLine& line, const std::string& document, Session* session, int* status) {
  std::string error;
  if (!ImportDocument(document, &host.document(), &session->summary, &error)) {
    *status = Fail(kExitUsage, error);
    return false;
  }
  if (!StartModule(&host, line, status)) return false;
  host.state().filters.random.Seed(session->seed);
  host.state().filters.dialogs.answerer = session->answerer;
  std::printf("Document: %s (%s)\n", document.c_str(), session->summary.text.c_str());
  return true;
}

// Saves the recording and the document, stops the module; the exit status. A dialog script
// that did not fit its dialog saves nothing: the job did not run as the line asked.
int EndSession(Host& host, const CommandLine& line, const Session& session, bool succeeded) {
  std::string error;
  if (session.script != nullptr && !session.script->mistake().empty()) {
    ForgetFilterParameters(host);
    StopModule(&host);
    return Fail(kExitUsage, "--dialog: " + session.script->mistake());
  }
  const bool recorded = SaveRecording(host, line, &error);
  const bool saved = recorded && succeeded && SaveOut(host, line, &error);
  ForgetFilterParameters(host);
  StopModule(&host);
  if (!recorded || (succeeded && !saved)) return Fail(kExitFailed, error);
  return succeeded ? kExitDone : kExitFailed;
}

}  // namespace

// filter DOCUMENT [--dialog SCRIPT] [--record ACTIONS] [--seed N] --out DOCUMENT
int RunFilterCommand(const CommandLine& line) {
  Session session;
  int status = kExitDone;
  if (!ReadOptions(line, &session, &status)) return status;
  if (session.answerer == nullptr) return Fail(kExitUsage, std::string("the filter shows a dialog: ") + kDialogHelp);

  Host host;
  if (!StartSession(host, line, line.words[0], &session, &status)) return status;
  HostFilter* filter = FindModuleFilter(host);
  if (filter == nullptr) {
    StopModule(&host);
    return Fail(kExitFailed, "the module registered no filter");
  }
  std::printf("Filter: \"%s\" (\"%s\" in category \"%s\"), seed %llu\n", filter->name.c_str(),
              filter->title.c_str(), filter->category.c_str(), static_cast<unsigned long long>(session.seed));
  StartRecording(host, line);

  const std::size_t artBefore = host.document().art_count();
  const FilterRun run = RunFilter(host, *filter);
  PrintDialogs(host.state().filters.dialogs.shown, 0);
  std::printf("Get Parameters: %s\n", DescribeResult(run.parametersResult).c_str());
  if (run.wentOn) std::printf("Go: %s\n", DescribeResult(run.goResult).c_str());
  PrintDrawn(host.document(), artBefore);
  return EndSession(host, line, session, run.result == kNoErr);
}

// play ACTIONS DOCUMENT [--dialog SCRIPT] [--record ACTIONS] [--seed N] --out DOCUMENT
int RunPlayCommand(const CommandLine& line) {
  std::vector<RecordedEvent> events;
  std::string error;
  if (!LoadActionFile(line.words[0], &events, &error)) return Fail(kExitUsage, error);
  Session session;
  int status = kExitDone;
  if (!ReadOptions(line, &session, &status)) return status;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (events[i].dialog && session.answerer == nullptr) {
      return Fail(kExitUsage, "event " + std::to_string(i + 1) + " shows its dialog: " + kDialogHelp);
    }
  }

  Host host;
  if (!StartSession(host, line, line.words[1], &session, &status)) return status;
  std::printf("Actions: %s (%zu event(s))\n", line.words[0].c_str(), events.size());
  StartRecording(host, line);

  bool succeeded = true;
  for (std::size_t i = 0; i < events.size() && succeeded; ++i) {
    const RecordedEvent& event = events[i];
    std::printf("Event %zu: \"%s\" with %s%s\n", i + 1, event.action.c_str(), ValuesText(event.values).c_str(),
                event.dialog ? ", through its dialog" : "");
    const std::size_t artBefore = host.document().art_count();
    const std::size_t dialogsBefore = host.state().filters.dialogs.shown.size();
    Err result = kNoErr;
    if (!PlayEvent(host, event, &result, &error)) {
      std::printf("  not played: %s\n", error.c_str());
      succeeded = false;
      break;
    }
    PrintDialogs(host.state().filters.dialogs.shown, dialogsBefore);
    std::printf("Do Action: %s\n", DescribeResult(result).c_str());
    PrintDrawn(host.document(), artBefore);
    succeeded = result == kNoErr && (session.script == nullptr || session.script->mistake().empty());
  }
  return EndSession(host, line, session, succeeded);
}

}  // namespace hostsim
