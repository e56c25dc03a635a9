#include "validator/fault_sweep.h"

#include <exception>

#include "hostsim/core/filter_host_state.h"
#include "hostsim/core/host_errors.h"
#include "validator/host_books.h"

namespace validator {

using hostsim::DescribeCode;
using hostsim::FaultRule;
using hostsim::Host;
using hostsim::HostCall;
using hostsim::kHostInjectedErr;

namespace {

constexpr int kLongFormExtraSeeds = 4;

struct PlannedFault {
  std::size_t callNumber = 0;  // from 1, among the message's calls
  std::size_t callCount = 0;   // calls of the run without a fault
  int occurrence = 0;          // among the clean run's calls of the same entry, from 1
  int occurrences = 0;
  FaultKind kind = FaultKind::kError;
  HostCall call;               // the clean run's call that fails here
  const EntryInfo* entry = nullptr;
};

struct RunResult {
  bool setUp = false;
  Err result = 0;
  std::vector<HostCall> calls;
  std::vector<std::string> problems;
};

FaultRule RuleFor(const PlannedFault& fault) {
  FaultRule rule;
  rule.callNumber = fault.callNumber;
  rule.code = kHostInjectedErr;
  if (fault.kind == FaultKind::kEmpty) rule.code = kNoErr;
  rule.nullValue = fault.kind == FaultKind::kNull || fault.kind == FaultKind::kNothing;
  return rule;
}

// What the failed entry must have answered.
long long HonouredResult(FaultKind kind) { return kind == FaultKind::kError ? kHostInjectedErr : 0; }

std::string CallText(const HostCall& call) {
  return call.suite + "#" + std::to_string(call.entry) + " " + call.name + "(" + call.args + ")";
}

std::string FaultText(const PlannedFault& fault) {
  return "call " + std::to_string(fault.callNumber) + " of " + std::to_string(fault.callCount) + ", " +
         CallText(fault.call) + " (call " + std::to_string(fault.occurrence) + " of " +
         std::to_string(fault.occurrences) + " to this entry), failing with '" + FaultKindName(fault.kind) + "'";
}

std::string ExpectationText(const Expectation& expect, Err unchanged) {
  switch (expect.what) {
    case Expected::kUnchanged:
      return "the result without the fault, " + DescribeCode(unchanged);
    case Expected::kInjected:
      return "the host's code " + DescribeCode(kHostInjectedErr);
    case Expected::kCode:
      return DescribeCode(expect.code);
    case Expected::kNonZero:
      return "any non-zero code";
  }
  return "?";
}

bool Meets(const Expectation& expect, Err result, Err unchanged) {
  switch (expect.what) {
    case Expected::kUnchanged:
      return result == unchanged;
    case Expected::kInjected:
      return result == kHostInjectedErr;
    case Expected::kCode:
      return result == expect.code;
    case Expected::kNonZero:
      return result != kNoErr;
  }
  return false;
}

const ExpectRule* RuleOf(const Scenario& scenario, const PlannedFault& fault) {
  for (const ExpectRule& rule : scenario.rules) {
    if (rule.suite != nullptr && fault.call.suite != rule.suite) continue;
    if (rule.entry >= 0 && fault.call.entry != rule.entry) continue;
    if (rule.firstOccurrence != 0 && fault.occurrence < rule.firstOccurrence) continue;
    if (rule.lastOccurrence != 0 && fault.occurrence > rule.lastOccurrence) continue;
    if (rule.argsContain != nullptr && fault.call.args.find(rule.argsContain) == std::string::npos) continue;
    if (!rule.anyKind && rule.kind != fault.kind) continue;
    return &rule;
  }
  return nullptr;
}

// The books after the message: suites all released, and no more objects kept than the
// message may keep; a failed give-back is the host's doing and may leave its one object.
void CheckBooks(const char* when, const BookCounts& before, const BookCounts& after, long keepsBasicBlocks,
                const PlannedFault* fault, Host& host, std::vector<std::string>* problems) {
  std::string kept;
  for (int index = 1; index < kBookKinds; ++index) {
    const Books kind = static_cast<Books>(index);
    long allowed = kind == Books::kBasicBlocks ? keepsBasicBlocks : 0;
    if (fault != nullptr && fault->entry->givesBack == kind) ++allowed;
    const long grown = after[kind] - before[kind];
    const bool wrong = kind == Books::kSuites ? after[kind] != allowed : grown > allowed;
    if (!wrong) continue;
    if (!kept.empty()) kept += "; ";
    kept += std::to_string(kind == Books::kSuites ? after[kind] : grown) + " " + BooksName(kind) + " (" +
            std::to_string(allowed) + " allowed)";
  }
  if (!kept.empty()) problems->push_back(std::string(when) + " the host's books show " + kept + ":\n" + host.Leaks());
}

void CheckCalls(const RunResult& run, const PlannedFault* fault, std::vector<std::string>* problems) {
  for (std::size_t i = 0; i < run.calls.size(); ++i) {
    const HostCall& call = run.calls[i];
    const EntryInfo* entry = FindEntry(call.suite, call.entry);
    if (entry == nullptr) {
      problems->push_back("the module called an entry this host does not serve: " + CallText(call));
      continue;
    }
    // A give-back the host refused: something it never handed out, or took back already.
    if (entry->givesBack != Books::kNone && call.result != kNoErr && !call.faulted) {
      problems->push_back("call " + std::to_string(i + 1) + " gave back what the host did not hold: " +
                          CallText(call) + " -> " + DescribeCode(static_cast<Err>(call.result)));
    }
  }
  if (fault == nullptr) return;
  if (run.calls.size() < fault->callNumber) {
    problems->push_back("the run made only " + std::to_string(run.calls.size()) + " calls: the message's calls differ from run to run");
    return;
  }
  const HostCall& failed = run.calls[fault->callNumber - 1];
  if (failed.suite != fault->call.suite || failed.entry != fault->call.entry || !failed.faulted) {
    problems->push_back("call " + std::to_string(fault->callNumber) + " was " + CallText(failed) + ", not " +
                        CallText(fault->call) + ": the message's calls differ from run to run");
  } else if (failed.result != HonouredResult(fault->kind)) {
    problems->push_back("the host's entry " + failed.suite + "#" + std::to_string(failed.entry) +
                        " did not honour the fault: it gave " + std::to_string(failed.result));
  }
}

RunResult RunHostOnce(const Scenario& scenario, const SweepSettings& settings, uint64_t seed, const PlannedFault* fault);

// An exception of the host's own (the module's never leave its entry point) ends the run, not
// the validator.
RunResult RunOnce(const Scenario& scenario, const SweepSettings& settings, uint64_t seed, const PlannedFault* fault) {
  try {
    return RunHostOnce(scenario, settings, seed, fault);
  } catch (const std::exception& exception) {
    RunResult run;
    run.problems.push_back(std::string("the run ended with an exception of the host: ") + exception.what());
    return run;
  }
}

RunResult RunHostOnce(const Scenario& scenario, const SweepSettings& settings, uint64_t seed, const PlannedFault* fault) {
  RunResult run;
  Host host;
  std::string error;
  if (!host.LoadModule(settings.modulePath, &error)) {
    run.problems.push_back("the module cannot be loaded: " + error);
    return run;
  }
  host.random().Seed(seed);
  Stage stage;
  stage.host = &host;
  stage.seed = seed;
  stage.quick = settings.quick;
  stage.baseline = scenario.baseline;
  scenario.arrange(stage);
  if (!stage.setupProblems.empty()) {
    for (const std::string& problem : stage.setupProblems) run.problems.push_back("setting up: " + problem);
    return run;
  }
  run.setUp = true;
  const BookCounts before = CountBooks(host);
  stage.handlesBefore = host.memory_handles().made();

  host.log().Clear();
  if (fault != nullptr) host.log().AddFault(RuleFor(*fault));
  run.result = scenario.act(stage);
  host.log().ClearFaults();
  run.calls = host.log().calls();
  run.problems.insert(run.problems.end(), stage.notes.begin(), stage.notes.end());

  CheckCalls(run, fault, &run.problems);
  CheckBooks("after the message", before, CountBooks(host), scenario.keepsBasicBlocks, fault, host, &run.problems);
  if (scenario.check != nullptr) scenario.check(stage, run.result, fault == nullptr, &run.problems);

  // Shutdown without a fault: after it the module must have given back everything.
  if (host.code_loaded()) {
    const Err down = host.Shutdown();
    if (down != kNoErr) run.problems.push_back("Shutdown afterwards gave " + DescribeCode(down));
    CheckBooks("after Shutdown", BookCounts{}, CountBooks(host), 0, fault, host, &run.problems);
  }
  return run;
}

int CountOccurrence(const std::vector<HostCall>& calls, std::size_t upTo, const HostCall& call) {
  int count = 0;
  for (std::size_t i = 0; i < upTo && i < calls.size(); ++i) {
    count += calls[i].suite == call.suite && calls[i].entry == call.entry ? 1 : 0;
  }
  return count;
}

}  // namespace

bool ScenarioSelected(const std::string& filter, const std::string& name) {
  if (CaseSelected(filter, name)) return true;
  return filter.size() > name.size() && filter.compare(0, name.size(), name) == 0 && filter[name.size()] == '@';
}

std::vector<uint64_t> SeedsFor(const Scenario& scenario, const SweepSettings& settings, uint64_t seed) {
  std::vector<uint64_t> seeds = {seed};
  if (!scenario.seeded || settings.quick || !settings.onlyCase.empty()) return seeds;
  for (int extra = 1; extra <= kLongFormExtraSeeds; ++extra) seeds.push_back(seed + static_cast<uint64_t>(extra));
  return seeds;
}

void SweepScenario(const Scenario& scenario, const SweepSettings& settings, uint64_t seed, CaseLog& log) {
  const std::string name = scenario.name;
  if (!ScenarioSelected(settings.onlyCase, name)) return;

  // The run without a fault is a case of its own, begun before it runs: a module that crashes
  // in it is reported with it.
  const std::string cleanName = name + "@base";
  const bool cleanSelected = CaseSelected(settings.onlyCase, cleanName);
  if (cleanSelected) log.Begin(cleanName, seed);
  const RunResult clean = RunOnce(scenario, settings, seed, nullptr);
  std::vector<std::string> cleanProblems = clean.problems;
  if (clean.setUp && clean.result != scenario.baseline) {
    cleanProblems.insert(cleanProblems.begin(), "without a fault the message gave " + DescribeCode(clean.result) +
                                                    ", expected " + DescribeCode(scenario.baseline));
  }
  if (cleanSelected) log.End(cleanProblems);
  if (!scenario.swept || !clean.setUp) return;

  for (std::size_t number = 1; number <= clean.calls.size(); ++number) {
    PlannedFault fault;
    fault.callNumber = number;
    fault.callCount = clean.calls.size();
    fault.call = clean.calls[number - 1];
    fault.occurrence = CountOccurrence(clean.calls, number, fault.call);
    fault.occurrences = CountOccurrence(clean.calls, clean.calls.size(), fault.call);
    fault.entry = FindEntry(fault.call.suite, fault.call.entry);
    if (fault.entry == nullptr) continue;  // the clean run reported it
    bool swept = false;
    for (FaultKind kind : FaultKindsOf(*fault.entry)) {
      fault.kind = kind;
      const std::string caseName = name + "@" + std::to_string(number) + "-" + FaultKindName(kind);
      if (!CaseSelected(settings.onlyCase, caseName)) continue;
      swept = true;
      log.Begin(caseName, seed);
      const RunResult run = RunOnce(scenario, settings, seed, &fault);
      std::vector<std::string> problems = run.problems;
      const ExpectRule* rule = RuleOf(scenario, fault);
      const Expectation expect = rule != nullptr ? rule->expect : NonZero();
      if (run.setUp && !Meets(expect, run.result, clean.result)) {
        problems.insert(problems.begin(),
                        FaultText(fault) + ": the message gave " + DescribeCode(run.result) + ", expected " +
                            ExpectationText(expect, clean.result) + " (" +
                            (rule != nullptr ? rule->why : "where nothing decides, any failure will do") + ")");
      } else if (!problems.empty()) {
        problems.insert(problems.begin(), FaultText(fault) + ":");
      }
      log.End(problems);
    }
    if (swept) log.AddSwept(1);
  }
}

void SweepScenarios(const std::vector<Scenario>& scenarios, const SweepSettings& settings, uint64_t seed,
                    CaseLog& log) {
  for (const Scenario& scenario : scenarios) {
    for (uint64_t each : SeedsFor(scenario, settings, seed)) SweepScenario(scenario, settings, each, log);
  }
}

}  // namespace validator
