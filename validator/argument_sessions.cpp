/*
 * Runs the module in a fresh simulated host and keeps the calls it makes for later checks.
 * RunSession loads the module, seeds the generator, starts the module up and copies those calls,
 * then hands over to one scenario chosen by the kind. Each scenario clears the log before its
 * first message, so a completed run's second copy holds that scenario's calls alone. A step that
 * fails leaves its reason in `unusable`.
 */
#include "validator/argument_sessions.h"

#include "hostsim/actions/action_host.h"
#include "hostsim/core/filter_host_state.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/document/document.h"
#include "validator/cut_drawings.h"
#include "validator/interface_facts.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::DescribeCode;
using hostsim::Host;
using hostsim::HostCall;
using hostsim::RandomGenerator;

namespace {

// Must agree with kSessionCorners and kSessionSize in the header.
const char kDialogAnswer[] = "corners=20,size=144,ok";

// The host's generator as it stands, run ahead: the numbers the drawing will be given.
std::vector<float> NextDraws(const RandomGenerator& generator, int32_t count) {
  // Works on a copy, so the host's generator stays where it is and later deals out these same
  // numbers.
  RandomGenerator ahead = generator;
  std::vector<float> draws;
  for (int32_t i = 0; i < count; ++i) draws.push_back(ahead.NextFloat());
  return draws;
}

void Export(Session& session, Stage& stage) {
  UseCompanionFolder(stage, true);
  DrawCutSampler(stage.host->document());
  DrawCurves(stage.host->document());
  if (!stage.setupProblems.empty()) return;
  const MenuItemRef item = ExportItem(*stage.host);
  if (item == nullptr) {
    session.unusable = "the module put no \"To Grifonet...\" item into \"Print\"";
    return;
  }
  // Cleared only after the drawing is set up, so the recorded calls begin with the export.
  stage.host->log().Clear();
  stage.host->MenuGo(item);
}

void Filter(Session& session, Stage& stage) {
  Host& host = *stage.host;
  AnswerDialogs(stage, kDialogAnswer);
  if (!stage.setupProblems.empty()) return;
  host.log().Clear();
  const Err parameters = SendFilter(stage, "AI Get Parameters");
  session.parameters = stage.filter.parametersHandle;
  if (parameters != kNoErr || facts::RecordIn(session.parameters) == nullptr) {
    session.unusable = "\"AI Get Parameters\" gave " + DescribeCode(parameters) + " and no record";
    return;
  }
  host.document().set_view_center(kSessionViewCentre);
  host.actions().recording = true;
  // The drawing's numbers: what the record holds after the dialog, whatever that is.
  session.draws = NextDraws(host.random(), 2 * facts::RecordIn(session.parameters)->corners);
  SendFilter(stage, "AI Go");
}

void Tool(Session&, Stage& stage) {
  stage.host->log().Clear();
  for (const RealPoint& click : kSessionClicks) {
    stage.tool.cursorX = click.x;
    stage.tool.cursorY = click.y;
    SendTool(stage);
  }
}

}  // namespace

Session RunSession(SessionKind kind, const std::string& modulePath, uint64_t seed) {
  Session session;
  session.kind = kind;
  session.seed = seed;
  session.host = std::make_unique<Host>();
  std::string error;
  if (!session.host->LoadModule(modulePath, &error)) {
    session.unusable = "the module cannot be loaded: " + error;
    return session;
  }
  session.host->random().Seed(seed);
  Stage stage;
  stage.host = session.host.get();
  stage.seed = seed;
  session.host->log().Clear();
  StartUp(stage);
  // A copy, since the scenarios clear the log.
  session.startupCalls = session.host->log().calls();
  if (stage.setupProblems.empty()) {
    if (kind == SessionKind::kExport) Export(session, stage);
    if (kind == SessionKind::kFilter) Filter(session, stage);
    if (kind == SessionKind::kTool) Tool(session, stage);
  }
  // A reason the scenario already gave is kept; otherwise the first setup problem is used.
  if (!stage.setupProblems.empty() && session.unusable.empty()) session.unusable = stage.setupProblems.front();
  if (kind != SessionKind::kStartup) session.messageCalls = session.host->log().calls();
  return session;
}

std::vector<std::string> ArgumentsOf(const HostCall& call) {
  std::vector<std::string> arguments;
  std::string current;
  bool quoted = false;
  for (std::size_t i = 0; i < call.args.size(); ++i) {
    const char c = call.args[i];
    if (c == '"') quoted = !quoted;
    // Only a comma followed by a blank, outside quotes, separates arguments: "a, b", 3 gives two
    // texts, the first with its comma.
    if (!quoted && c == ',' && i + 1 < call.args.size() && call.args[i + 1] == ' ') {
      arguments.push_back(current);
      current.clear();
      ++i;
      continue;
    }
    current += c;
  }
  // The last argument has no separator after it. An empty text gives no arguments at all, not one
  // empty one.
  if (!call.args.empty()) arguments.push_back(current);
  return arguments;
}

}  // namespace validator
