/*
 * Runs the module once for each kind of session that a selected check needs, then passes the
 * recorded session to those checks one after another and logs each as a case. A table ties the
 * case's name to its session kind and its function, so a check that is not listed there does not
 * run. Checks of one kind share the same Session object, so a change one makes to it is seen by
 * those after it.
 */
#include "validator/argument_checks.h"

#include "validator/argument_expect.h"

namespace validator {

namespace {

using namespace arguments;

struct ArgumentCheck {
  const char* name;
  SessionKind session;
  void (*check)(Session& session, Problems* problems);
};

// Within one kind the order counts: when the run cannot be made, the first selected row reports
// the failure.
const ArgumentCheck kChecks[] = {
    {"arguments/suite-table", SessionKind::kStartup, CheckSuiteTable},
    {"arguments/export-item", SessionKind::kStartup, CheckExportItem},
    {"arguments/about-item", SessionKind::kStartup, CheckAboutItem},
    {"arguments/text-encoding", SessionKind::kStartup, CheckTextEncoding},
    {"arguments/filter-registration", SessionKind::kStartup, CheckFilterRegistration},
    {"arguments/filter-menu-update", SessionKind::kStartup, CheckFilterMenuUpdate},
    {"arguments/icon-id", SessionKind::kStartup, CheckIconRequest},
    {"arguments/tool-record", SessionKind::kStartup, CheckToolRecord},
    {"arguments/action-registration", SessionKind::kStartup, CheckActionRegistration},
    {"arguments/flatness", SessionKind::kExport, CheckFlatness},
    {"arguments/longest-run", SessionKind::kExport, CheckLongestRun},
    {"arguments/first-art", SessionKind::kExport, CheckFirstArt},
    {"arguments/dialog-call", SessionKind::kFilter, CheckDialogCall},
    {"arguments/dialog-items", SessionKind::kFilter, CheckDialogItems},
    {"arguments/dialog-bounds", SessionKind::kFilter, CheckDialogBounds},
    {"arguments/filter-new-path", SessionKind::kFilter, CheckFilterNewPath},
    {"arguments/polygon", SessionKind::kFilter, CheckPolygon},
    {"arguments/record-mode", SessionKind::kFilter, CheckRecordMode},
    {"arguments/art-query", SessionKind::kTool, CheckArtQuery},
    {"arguments/tool-new-path", SessionKind::kTool, CheckNewSelectedPath},
    {"arguments/clicked-points", SessionKind::kTool, CheckClickedPoints},
};

}  // namespace

void RunArgumentChecks(const std::string& modulePath, uint64_t seed, const std::string& onlyCase, CaseLog& log) {
  for (SessionKind kind : {SessionKind::kStartup, SessionKind::kExport, SessionKind::kFilter, SessionKind::kTool}) {
    bool wanted = false;
    // Looks for a selected check before the run is made, so that choosing a single case starts one
    // session and not four.
    for (const ArgumentCheck& check : kChecks) wanted = wanted || (check.session == kind && CaseSelected(onlyCase, check.name));
    if (!wanted) continue;
    Session session = RunSession(kind, modulePath, seed);
    // A run that could not be made fails its first check; the others on it are skipped.
    std::string failedFirst;
    for (const ArgumentCheck& check : kChecks) {
      if (check.session != kind || !CaseSelected(onlyCase, check.name)) continue;
      // failedFirst is still empty at the first selected check, which therefore goes on to the
      // branch below and fails. If the export run cannot be made, arguments/flatness fails and
      // arguments/longest-run and arguments/first-art are skipped with its name.
      if (!session.unusable.empty() && !failedFirst.empty()) {
        log.Skip(check.name, seed, "the run it reads failed (" + failedFirst + ")");
        continue;
      }
      if (!session.unusable.empty()) {
        failedFirst = check.name;
        log.Begin(check.name, seed);
        log.End({"the run this check reads could not be made: " + session.unusable});
        continue;
      }
      log.Begin(check.name, seed);
      Problems problems;
      check.check(session, &problems);
      log.End(problems);
    }
  }
}

}  // namespace validator
