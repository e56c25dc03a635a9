/*
 * Runs the groups of checks on one module and turns what their processes recorded into a report
 * and an exit code. RunValidation picks the groups, RunGroup splits each into units, and RunUnits
 * starts the program again for each unit, named on the command line. There RunValidationChild
 * looks the group up in kGroups, the table both sides share, and calls its run function with a
 * CaseLog mirrored to a report file. Collect reads that file back once the process has ended, and
 * the logs add up to GroupTotals. The static group's load check decides whether the other groups
 * run at all.
 */
#include "validator/validation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <thread>

#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/text/whole_number.h"
#include "plotfile/regular_file.h"
#include "validator/argument_checks.h"
#include "validator/child_process.h"
#include "validator/dialog_checks.h"
#include "validator/fault_sweep.h"
#include "validator/large_work.h"
#include "validator/out_of_order.h"
#include "validator/companion_order.h"
#include "validator/race.h"
#include "validator/reload_cycles.h"
#include "validator/static_checks.h"

namespace validator {

using hostsim::FileNameOf;
using hostsim::ReadWholeNumber;

namespace {

constexpr double kQuickChildSeconds = 600;
constexpr double kLongChildSeconds = 4 * 3600;

#ifdef _WIN32
// Every process of the Windows build shares the one drive C: one unit after the other.
constexpr bool kUnitsTogether = false;
constexpr int kRaceUnits = 1;
constexpr int kQuickRaces = 20;
#else
// Every child has a drive C of its own.
constexpr bool kUnitsTogether = true;
// The race totals are divided among the units, so they should stay multiples of this number: 100
// quick races make 25 for each of four units, and a remainder would be dropped.
constexpr int kRaceUnits = 4;
constexpr int kQuickRaces = 100;
#endif
constexpr int kLongRaces = 1000;

const char kLargeComparison[] = "large/growth";
const char kStaticGroup[] = "static";
// Must equal the name static_checks.cpp gives the load check: the probe selects it by this string
// and LoadFailure searches the records for it.
const char kLoadCase[] = "static/load";

SweepSettings SweepSettingsOf(const ValidateOptions& options) {
  SweepSettings settings;
  settings.modulePath = options.modulePath;
  settings.quick = options.quick;
  settings.onlyCase = options.onlyCase;
  return settings;
}

void RunStatic(const ValidateOptions& options, const std::string&, CaseLog& log) {
  RunStaticChecks(options.modulePath, options.onlyCase, options.seed, log);
}

// A sweep's unit is one scenario with one seed, "<scenario>#<seed>": each child loads the
// module afresh for every run, and a process can load some modules only so many times (a
// module built with the posix-threads run-time keeps one of the process's TLS slots for good
// at every load), so no child takes more than one scenario's runs.
template <std::vector<Scenario> (*List)()>
std::vector<std::string> SweepUnits(const ValidateOptions& options) {
  // The filter is applied here in the parent, so an unselected scenario costs no process. A
  // scenario with seeds 1 and 2 gives two units that differ only after the '#'.
  std::vector<std::string> units;
  const SweepSettings settings = SweepSettingsOf(options);
  for (const Scenario& scenario : List()) {
    if (!ScenarioSelected(options.onlyCase, scenario.name)) continue;
    for (uint64_t seed : SeedsFor(scenario, settings, options.seed)) {
      units.push_back(std::string(scenario.name) + "#" + std::to_string(seed));
    }
  }
  return units;
}

// The number in a unit's name, as the parent wrote it into the child's command line.
uint64_t UnitNumber(const std::string& text) {
  uint64_t number = 0;
  std::string error;
  if (!ReadWholeNumber(text, &number, &error)) {
    // Thrown in the child, where RunValidationChild turns it into a failed case.
    throw std::invalid_argument("a unit of the validator: " + error);
  }
  return number;
}

// The scenario list is a template argument so that each instance is a plain function of the type
// ValidationGroup::run holds. The list is built again in the child, which finds its scenario by
// name.
template <std::vector<Scenario> (*List)()>
void RunSweep(const ValidateOptions& options, const std::string& unit, CaseLog& log) {
  // The last '#' divides name and seed, so "abc#7" runs abc with seed 7. An empty unit has no '#':
  // it runs every scenario with the seed of the options.
  const std::size_t hash = unit.rfind('#');
  const std::string name = unit.substr(0, hash);
  const uint64_t seed = hash == std::string::npos ? options.seed : UnitNumber(unit.substr(hash + 1));
  for (const Scenario& scenario : List()) {
    if (unit.empty() || name == scenario.name) SweepScenario(scenario, SweepSettingsOf(options), seed, log);
  }
}

void RunArguments(const ValidateOptions& options, const std::string&, CaseLog& log) {
  RunArgumentChecks(options.modulePath, options.seed, options.onlyCase, log);
}

void RunDialog(const ValidateOptions& options, const std::string&, CaseLog& log) {
  RunDialogChecks(options.modulePath, options.seed, options.onlyCase, log);
}

void RunReload(const ValidateOptions& options, const std::string&, CaseLog& log) {
  RunReloadCycles(options.modulePath, options.seed, options.onlyCase, log);
}

void RunOrder(const ValidateOptions& options, const std::string&, CaseLog& log) {
  OrderSettings settings;
  settings.modulePath = options.modulePath;
  settings.quick = options.quick;
  settings.onlyCase = options.onlyCase;
  RunOutOfOrder(settings, options.seed, log);
}

std::vector<std::string> RaceUnits(const ValidateOptions&) {
  std::vector<std::string> units;
  for (int unit = 1; unit <= kRaceUnits; ++unit) units.push_back(std::to_string(unit));
  return units;
}

void RunRace(const ValidateOptions& options, const std::string& unit, CaseLog& log) {
  const std::string name = "race/exports-" + unit;
  if (!CaseSelected(options.onlyCase, name)) return;
  RaceSettings settings;
  settings.modulePath = options.modulePath;
  settings.companionProgram = options.companionProgram;
  settings.races = (options.quick ? kQuickRaces : kLongRaces) / kRaceUnits;
  // Each unit gets a seed of its own: seed 1 gives 7920 to unit 1 and 7923 to unit 4. The factor
  // is far above the number of units, so neighbouring seeds of the command do not share values
  // either.
  settings.seed = options.seed * 7919u + UnitNumber(unit);
  RunRaces(settings, name, log);
}

void RunCompanion(const ValidateOptions& options, const std::string&, CaseLog& log) {
  const char name[] = "companion/started-first";
  if (CaseSelected(options.onlyCase, name)) RunCompanionOrder(options.modulePath, options.companionProgram, options.seed, name, log);
}

std::vector<std::string> LargeUnits(const ValidateOptions& options) {
  if (options.quick) return {"25000", "50000", "100000"};
  return {"250000", "500000", "1000000"};
}

void RunLarge(const ValidateOptions& options, const std::string& unit, CaseLog& log) {
  const std::string name = "large/" + unit + "-segments";
  if (!CaseSelected(options.onlyCase, name)) return;
  RunLargeExport(options.modulePath, static_cast<std::size_t>(UnitNumber(unit)), options.seed, name, log);
}

void SummarizeLarge(const ValidateOptions& options, const std::vector<CaseLog>& units, CaseLog& log) {
  if (CaseSelected(options.onlyCase, kLargeComparison)) CompareLargeExports(units, kLargeComparison, options.seed, log);
}

// The order counts: static stands first so that a full run knows the load's verdict before a group
// needs it. A name is matched against a filter up to its '/' and against the child's argument up
// to its ':', so it may hold neither character. GroupTotals keeps pointers to these entries, and
// RunValidation relies on an entry called static being there.
const std::vector<ValidationGroup> kGroups = {
    {"static", "the module file: property list, export, libraries, scan time, load", nullptr, false, RunStatic, nullptr},
    {"startup", "Startup and Shutdown, every host call failing in turn", SweepUnits<StartupScenarios>, kUnitsTogether,
     RunSweep<StartupScenarios>, nullptr},
    {"menus", "the About item, every host call failing in turn", SweepUnits<MenuScenarios>, kUnitsTogether,
     RunSweep<MenuScenarios>, nullptr},
    {"export", "\"To Grifonet...\", every host call failing in turn; hostile drawings", SweepUnits<ExportScenarios>,
     kUnitsTogether, RunSweep<ExportScenarios>, nullptr},
    {"filter", "the filter's parameters, dialog and drawing, every host call failing in turn", SweepUnits<FilterScenarios>,
     kUnitsTogether, RunSweep<FilterScenarios>, nullptr},
    {"action", "the action's playback, every host call failing in turn", SweepUnits<ActionScenarios>, kUnitsTogether,
     RunSweep<ActionScenarios>, nullptr},
    {"tool", "the line tool's click, every host call failing in turn", SweepUnits<ToolScenarios>, kUnitsTogether,
     RunSweep<ToolScenarios>, nullptr},
    {"arguments", "what the module asks the host for, wherever the interface fixes it", nullptr, false, RunArguments,
     nullptr},
    {"dialog", "the filter's dialog: the values it shows, what OK and Cancel leave, its bounds", nullptr, false,
     RunDialog, nullptr},
    {"order", "messages out of order, and sequences drawn from the seed", nullptr, false, RunOrder, nullptr},
    {"reload", "the code unloaded and loaded again 1100 times", nullptr, false, RunReload, nullptr},
    {"race", "the export against the companion, again and again", RaceUnits, kUnitsTogether, RunRace, nullptr},
    {"companion", "the companion started before the export writes the plot file", nullptr, false, RunCompanion,
     nullptr},
    {"large", "large drawings: the export's memory beyond the document", LargeUnits, false, RunLarge, SummarizeLarge},
};

// hardware_concurrency may return 0 when it cannot tell, and two units are started then, as on a
// single core. Above eight cores the number stays at eight, so 4 gives 4 and 16 gives 8.
std::size_t UnitsAtOnce() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores < 2 ? 2 : cores > 8 ? 8 : cores;
}

struct UnitRun {
  std::string unit;
  std::string reportPath;
  std::string driveC;
  ChildProcess child;
  bool started = false;
  std::string startError;
  CaseLog log;
};

std::string UnitArgument(const ValidationGroup& group, const std::string& unit) {
  return unit.empty() ? group.name : std::string(group.name) + ":" + unit;
}

// The child learns the parent's options from these arguments, so an option that changes what a
// group does has to be added here too.
std::vector<std::string> ChildArguments(const ValidateOptions& options, const ValidationGroup& group,
                                        const UnitRun& run) {
  std::vector<std::string> arguments = {"validate", options.modulePath, "--child", UnitArgument(group, run.unit),
                                        "--report", run.reportPath,     "--seed",  std::to_string(options.seed),
                                        "--companion", options.companionProgram};
  if (!run.driveC.empty()) {
    arguments.push_back("--drive-c");
    arguments.push_back(run.driveC);
  }
  if (options.quick) arguments.push_back("--quick");
  if (!options.onlyCase.empty()) {
    arguments.push_back("--case");
    arguments.push_back(options.onlyCase);
  }
  return arguments;
}

// What the child's file says, and a failed case for a child that did not get through.
void Collect(const ValidateOptions& options, UnitRun& run, const ValidationGroup& group, const ChildEnding& ending) {
  run.log = CaseLog::Parse(plotfile::ReadWholeTextFile(run.reportPath));
  std::remove(run.reportPath.c_str());
  // All three have to hold: a process can exit with 0 in the middle of a case, by a call of exit
  // in the module, and then only the missing done mark shows it.
  const bool clean = ending.exited && ending.exitCode == 0 && run.log.done();
  if (clean) return;
  std::string what = "the child " + ending.text;
  if (!run.log.crash().empty() && !ending.crashed) what += " after the exception " + run.log.crash();
  // A case left open takes the blame, which keeps its name for the replay. With none open, say
  // after a crash between two cases, a new case named after the unit carries the failure, so that
  // the report does not pass it over.
  if (run.log.Unfinished() != nullptr) {
    run.log.End({"the process died during this case: " + what});
  } else {
    run.log.Begin(UnitArgument(group, run.unit), options.seed);
    run.log.End({"the group's process did not get through: " + what});
  }
}

void RunUnits(const ValidateOptions& options, const std::string& program, const ValidationGroup& group,
              std::vector<UnitRun>& runs) {
  const double limit = options.quick ? kQuickChildSeconds : kLongChildSeconds;
  auto start = [&](UnitRun& run) {
    run.reportPath = NewReportFile();
    if (run.reportPath.empty()) {
      run.startError = "no file for the child's report";
      return;
    }
    // Success is judged by the error text, not by the path: an empty path without an error is
    // accepted, and the child then gets no --drive-c.
    run.driveC = NewDriveCFolder(&run.startError);
    if (!run.startError.empty()) return;
    run.started = run.child.Start(program, ChildArguments(options, group, run), &run.startError);
  };
  // The child's files go with it, whether it ended well, crashed or was killed.
  auto finish = [&](UnitRun& run) {
    if (!run.started) {
      std::remove(run.reportPath.c_str());
      RemoveDriveCFolder(run.driveC);
      // A child that did not start still has to appear as a failed case, or the group would seem
      // to have had nothing to do.
      run.log.Begin(UnitArgument(group, run.unit), options.seed);
      run.log.End({"the group's process could not be started: " + run.startError});
      return;
    }
    Collect(options, run, group, run.child.Wait(limit));
    RemoveDriveCFolder(run.driveC);
  };
  // A few units at a time where they may run together, each waited for in turn.
  const std::size_t together = group.parallelUnits ? UnitsAtOnce() : 1;
  std::size_t next = 0;
  // The window moves with the unit waited for. With five units, two together, units 0 and 1 start,
  // 0 is awaited, then 2 starts, and so on; a unit that ends early frees its place only when its
  // turn comes.
  for (std::size_t done = 0; done < runs.size(); ++done) {
    while (next < runs.size() && next < done + together) start(runs[next++]);
    finish(runs[done]);
  }
}

struct GroupTotals {
  const ValidationGroup* group = nullptr;
  std::size_t cases = 0;
  std::size_t passed = 0;
  std::size_t failed = 0;
  std::size_t skipped = 0;
  std::size_t swept = 0;
  double seconds = 0;
  std::vector<CaseLog> logs;

  // Starts from zero, so it can be called again after logs has changed. Passed is what is left: 10
  // cases with 2 failed and 1 skipped give 7, which needs failed and skipped cases to be disjoint.
  void Count() {
    cases = passed = failed = skipped = swept = 0;
    for (const CaseLog& log : logs) {
      cases += log.cases().size();
      failed += log.failures();
      skipped += log.skips();
      swept += log.swept();
    }
    passed = cases - failed - skipped;
  }
};

// The record's own seed is used, not the command's: a sweep can try a scenario with several seeds,
// and the replay has to hit the one that failed.
std::string ReplayCommand(const ValidateOptions& options, const CaseRecord& record) {
  std::string command = "grifonet-host validate " + options.modulePath + " --seed " + std::to_string(record.seed);
  if (options.quick) command += " --quick";
  return command + " --case " + record.name;
}

bool IsData(const Figure& figure) { return figure.name.compare(0, 5, "data:") == 0; }

void PrintFailures(const ValidateOptions& options, const std::vector<GroupTotals>& totals, std::FILE* out) {
  for (const GroupTotals& group : totals) {
    for (const CaseLog& log : group.logs) {
      for (const CaseRecord& record : log.cases()) {
        if (!record.failed()) continue;
        std::fprintf(out, "  %s (seed %llu)\n", record.name.c_str(), static_cast<unsigned long long>(record.seed));
        for (const std::string& problem : record.problems) std::fprintf(out, "    %s\n", problem.c_str());
        if (record.problems.empty()) std::fprintf(out, "    the case did not finish\n");
        std::fprintf(out, "    replay: %s\n", ReplayCommand(options, record).c_str());
      }
    }
  }
}

// The skipped cases under each reason, once.
void PrintSkips(const std::vector<GroupTotals>& totals, std::FILE* out) {
  std::vector<std::pair<std::string, std::string>> reasons;  // reason, the cases skipped for it
  for (const GroupTotals& group : totals) {
    for (const CaseLog& log : group.logs) {
      for (const CaseRecord& record : log.cases()) {
        if (!record.skipped) continue;
        const std::string why = record.problems.empty() ? "" : record.problems.front();
        // A linear search keeps the reasons in the order they first came up; a second case with
        // the same reason only lengthens that entry's list.
        auto found = std::find_if(reasons.begin(), reasons.end(), [&](const auto& entry) { return entry.first == why; });
        if (found == reasons.end()) {
          reasons.emplace_back(why, record.name);
        } else {
          found->second += ", " + record.name;
        }
      }
    }
  }
  for (const auto& entry : reasons) std::fprintf(out, "  %s\n    %s\n", entry.second.c_str(), entry.first.c_str());
}

// The row "all" adds up the counts, but its time is the caller's wall clock, which also covers a
// successful load probe that has no row.
void PrintReport(const ValidateOptions& options, const std::vector<GroupTotals>& totals, double seconds,
                 std::FILE* out) {
  GroupTotals all;
  std::fprintf(out, "\n  %-12s %7s %7s %7s %8s %12s %8s\n", "group", "cases", "passed", "failed", "skipped",
               "calls swept", "time");
  for (const GroupTotals& group : totals) {
    std::fprintf(out, "  %-12s %7zu %7zu %7zu %8zu %12zu %7.1fs  %s\n", group.group->name, group.cases, group.passed,
                 group.failed, group.skipped, group.swept, group.seconds, group.group->about);
    all.cases += group.cases;
    all.passed += group.passed;
    all.failed += group.failed;
    all.skipped += group.skipped;
    all.swept += group.swept;
  }
  std::fprintf(out, "  %-12s %7zu %7zu %7zu %8zu %12zu %7.1fs\n", "all", all.cases, all.passed, all.failed,
               all.skipped, all.swept, seconds);

  bool anyFigure = false;
  for (const GroupTotals& group : totals) {
    for (const CaseLog& log : group.logs) {
      for (const Figure& figure : log.figures()) {
        if (IsData(figure)) continue;
        if (!anyFigure) std::fprintf(out, "\nFigures:\n");
        anyFigure = true;
        std::fprintf(out, "  %s: %s\n", figure.name.c_str(), figure.value.c_str());
      }
    }
  }
  if (all.skipped != 0) {
    std::fprintf(out, "\nSkipped:\n");
    PrintSkips(totals, out);
  }
  if (all.failed != 0) {
    std::fprintf(out, "\nFailures:\n");
    PrintFailures(options, totals, out);
  }
  std::fprintf(out, "\n%zu cases, %zu host calls swept\n%s: %zu passed, %zu failed, %zu skipped\n", all.cases, all.swept,
               all.failed == 0 ? "PASSED" : "FAILED", all.passed, all.failed, all.skipped);
}

// The group's units, each in a child process, and what they found.
GroupTotals RunGroup(const ValidateOptions& options, const std::string& program, const ValidationGroup& group) {
  const auto groupStart = std::chrono::steady_clock::now();
  // A null units function means one unit with an empty name. A function that returns no units, as
  // when the filter matches no scenario, starts no process and leaves a total of zero cases.
  const std::vector<std::string> units = group.units != nullptr ? group.units(options) : std::vector<std::string>{""};
  // Sized once, since each element holds its ChildProcess and is used by reference while the
  // children run.
  std::vector<UnitRun> runs(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) runs[i].unit = units[i];
  RunUnits(options, program, group, runs);
  GroupTotals total;
  total.group = &group;
  for (UnitRun& run : runs) total.logs.push_back(run.log);
  if (group.summarize != nullptr) {
    CaseLog summary;
    group.summarize(options, total.logs, summary);
    total.logs.push_back(summary);
  }
  total.Count();
  total.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - groupStart).count();
  return total;
}

// Every group but the module file's own checks runs the module's code.
bool NeedsLoadedModule(const ValidationGroup& group) { return std::string(group.name) != kStaticGroup; }

// Why the module cannot be loaded, from the static group's load check; "" when it can.
std::string LoadFailure(const GroupTotals& total) {
  // A child that died while loading counts as well, because Collect closes the open case with a
  // problem. Only the first problem is returned, as it becomes the skip reason of the groups that
  // need the module.
  for (const CaseLog& log : total.logs) {
    for (const CaseRecord& record : log.cases()) {
      if (record.name != kLoadCase || !record.failed()) continue;
      return record.problems.empty() ? "the load did not finish" : record.problems.front();
    }
  }
  return "";
}

// Stands in for a run: one skipped case named after the group, so its row shows 1 case and 0
// failed, and the reason appears under Skipped.
GroupTotals SkippedGroup(const ValidationGroup& group, uint64_t seed, const std::string& why) {
  GroupTotals total;
  total.group = &group;
  total.logs.emplace_back();
  total.logs.back().Skip(group.name, seed, "the group needs a loaded module: " + why);
  total.Count();
  return total;
}

}  // namespace

const std::vector<ValidationGroup>& ValidationGroups() { return kGroups; }

const ValidationGroup* FindValidationGroup(const std::string& name) {
  for (const ValidationGroup& group : kGroups) {
    if (name == group.name) return &group;
  }
  return nullptr;
}

// The part before the first '/' has to equal a group's name: "race/exports-2" gives race, and a
// filter without a slash is compared whole. An unknown name leaves the list empty, which
// RunValidation answers with 2.
std::vector<const ValidationGroup*> GroupsFor(const std::string& onlyCase) {
  std::vector<const ValidationGroup*> groups;
  const std::string wanted = onlyCase.substr(0, onlyCase.find('/'));
  for (const ValidationGroup& group : kGroups) {
    if (onlyCase.empty() || wanted == group.name) groups.push_back(&group);
  }
  return groups;
}

void RunGroupUnit(const ValidationGroup& group, const ValidateOptions& options, const std::string& unit,
                  CaseLog& log) {
  group.run(options, unit, log);
}

// Returns 1 when a case failed and 2 when nothing could be judged: no such group, no program for
// the children, or a filter that matched no case.
int RunValidation(const ValidateOptions& options, std::FILE* out) {
  const std::vector<const ValidationGroup*> groups = GroupsFor(options.onlyCase);
  std::fprintf(out, "Validating %s (seed %llu, %s form)\n", FileNameOf(options.modulePath).c_str(),
               static_cast<unsigned long long>(options.seed), options.quick ? "quick" : "long");
  if (groups.empty()) {
    std::fprintf(out, "No group has a case \"%s\".\n", options.onlyCase.c_str());
    return 2;
  }
  std::string error;
  const std::string program = PrepareChildProgram(&error);
  if (program.empty()) {
    std::fprintf(out, "The children cannot be started: %s\n", error.c_str());
    return 2;
  }
  std::vector<GroupTotals> totals;
  const auto start = std::chrono::steady_clock::now();
  // loadKnown separates "not tried yet" from "loads", which both leave this text empty.
  std::string loadFailure;
  bool loadKnown = false;
  for (const ValidationGroup* group : groups) {
    if (NeedsLoadedModule(*group) && !loadKnown) {
      // The module's load is tried once before any group runs its code; its failure is reported
      // once, and the groups that need the module are skipped.
      ValidateOptions probe = options;
      probe.onlyCase = kLoadCase;
      GroupTotals load = RunGroup(probe, program, *FindValidationGroup(kStaticGroup));
      loadFailure = LoadFailure(load);
      // A probe that loads is dropped, as the filter did not ask for that case; a failed one goes
      // into the totals and makes the exit code 1, although the wanted group itself is only
      // skipped.
      if (!loadFailure.empty()) totals.push_back(std::move(load));
      loadKnown = true;
    }
    GroupTotals total = NeedsLoadedModule(*group) && !loadFailure.empty()
                            ? SkippedGroup(*group, options.seed, loadFailure)
                            : RunGroup(options, program, *group);
    // Where static ran with its load case, that result serves the later groups and spares the
    // probe.
    if (std::string(group->name) == kStaticGroup && CaseSelected(options.onlyCase, kLoadCase)) {
      loadFailure = LoadFailure(total);
      loadKnown = true;
    }
    std::fprintf(out, "  %-12s %zu cases, %zu failed, %zu skipped\n", group->name, total.cases, total.failed,
                 total.skipped);
    std::fflush(out);
    totals.push_back(std::move(total));
  }
  ForgetChildProgram();
  std::size_t cases = 0;
  for (const GroupTotals& total : totals) cases += total.cases;
  // A filter can name a real group and still no case in it, such as "race/exports-9"; without this
  // test the report would say PASSED with zero cases.
  if (cases == 0 && !options.onlyCase.empty()) {
    std::fprintf(out, "No case \"%s\".\n", options.onlyCase.c_str());
    return 2;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  PrintReport(options, totals, seconds, out);
  for (const GroupTotals& total : totals) {
    if (total.failed != 0) return 1;
  }
  return 0;
}

// Returns 0 even when cases failed, since the report carries them: to the parent, any other code
// means the process itself went wrong.
int RunValidationChild(const ValidateOptions& options, const std::string& groupAndUnit, const std::string& reportPath) {
  const std::size_t colon = groupAndUnit.find(':');
  const std::string groupName = groupAndUnit.substr(0, colon);
  const std::string unit = colon == std::string::npos ? "" : groupAndUnit.substr(colon + 1);
  const ValidationGroup* group = FindValidationGroup(groupName);
  if (group == nullptr) {
    std::fprintf(stderr, "grifonet-host: no validation group \"%s\"\n", groupName.c_str());
    return 2;
  }
  std::FILE* report = std::fopen(reportPath.c_str(), "wb");
  if (report == nullptr) {
    std::fprintf(stderr, "grifonet-host: cannot write the report %s\n", reportPath.c_str());
    return 2;
  }
  CaseLog log;
  // The mirror and the crash handler are set up before the group runs module code, so that a crash
  // can leave its trace in the report.
  log.MirrorTo(report);
  ReportCrashesTo(&log);
  std::string error;
  if (!UsePrivateDriveC(options.driveC, &error)) {
    log.Begin(groupAndUnit, options.seed);
    log.End({error});
  } else {
    try {
      group->run(options, unit, log);
    } catch (const std::exception& exception) {
      // End needs an open case: one is begun here only if the exception came between cases,
      // otherwise the interrupted case takes the error.
      if (log.Unfinished() == nullptr) log.Begin(groupAndUnit, options.seed);
      log.End({std::string("an exception of the host ended the group: ") + exception.what()});
    }
    ForgetPrivateDriveC();
  }
  // The mark follows the last case, and Collect fails a child without it. The crash handler is
  // detached before the file closes, because both log and report are about to go.
  log.MarkDone();
  ReportCrashesTo(nullptr);
  std::fclose(report);
  return 0;
}

}  // namespace validator
