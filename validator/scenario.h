// A scenario of the fault sweep, as data: how the host is set up, the message under test, the
// result it gives without a fault, and what result each failing host call must give instead.
#ifndef VALIDATOR_SCENARIO_H
#define VALIDATOR_SCENARIO_H

#include <cstdint>
#include <string>
#include <vector>

#include "host/host.h"
#include "hostsim/actions/action_host.h"
#include "hostsim/core/host.h"
#include "validator/entry_table.h"

namespace validator {

// What one run of a scenario works on. `arrange` fills it, `act` sends the message, `check`
// reads what came of it.
struct Stage {
  hostsim::Host* host = nullptr;
  uint64_t seed = 1;
  bool quick = true;
  Err baseline = 0;  // the scenario's result without a fault

  MenuItemRef item = nullptr;  // the menu item the menu message names
  FilterMessage filter{};      // the filter message, whose parameters handle the host keeps
  ToolMessage tool{};
  hostsim::RecordedEvent event;  // the action event that is played back
  std::size_t handlesBefore = 0;  // memory handles the host had made before the message

  // What went wrong while the host was set up: the run proves nothing then.
  std::vector<std::string> setupProblems;
  // What the message's own steps found wrong (an event the host could not play, ...).
  std::vector<std::string> notes;
};

enum class Expected {
  kUnchanged,  // the result of the run without a fault
  kInjected,   // the code the host gave for the failed call
  kCode,       // a code of its own
  kNonZero,    // any failure
};

struct Expectation {
  Expected what = Expected::kNonZero;
  Err code = 0;
};

inline Expectation Unchanged() { return {Expected::kUnchanged, 0}; }
inline Expectation Injected() { return {Expected::kInjected, 0}; }
inline Expectation Gives(Err code) { return {Expected::kCode, code}; }
inline Expectation NonZero() { return {Expected::kNonZero, 0}; }

// Which failed calls a rule speaks of, and the result they must give. The first rule of a
// scenario that matches a call decides.
struct ExpectRule {
  const char* suite = nullptr;  // as the call log names it; null: any suite
  int entry = -1;               // -1: any entry
  int firstOccurrence = 0;      // among the message's calls of that entry, from 1; 0: from the first
  int lastOccurrence = 0;       // 0: to the last
  const char* argsContain = nullptr;  // the call's arguments hold this text
  bool anyKind = true;
  FaultKind kind = FaultKind::kError;
  Expectation expect;
  const char* why = "";

  ExpectRule Calls(int first, int last) const {
    ExpectRule rule = *this;
    rule.firstOccurrence = first;
    rule.lastOccurrence = last;
    return rule;
  }
  ExpectRule When(FaultKind faultKind) const {
    ExpectRule rule = *this;
    rule.anyKind = false;
    rule.kind = faultKind;
    return rule;
  }
  ExpectRule ArgsWith(const char* text) const {
    ExpectRule rule = *this;
    rule.argsContain = text;
    return rule;
  }
};

inline ExpectRule Rule(const char* suite, int entry, Expectation expect, const char* why) {
  ExpectRule rule;
  rule.suite = suite;
  rule.entry = entry;
  rule.expect = expect;
  rule.why = why;
  return rule;
}

inline ExpectRule Rule(const hostsim::EntryId& entry, Expectation expect, const char* why) {
  return Rule(entry.suite, entry.index, expect, why);
}

struct Scenario {
  const char* name;   // "<group>/<what>"
  const char* about;  // one line for people
  Err baseline;       // the message's result without a fault
  bool seeded;        // the set-up depends on the seed: the long form runs it with several
  bool swept;         // false: the run without a fault alone
  void (*arrange)(Stage& stage);
  Err (*act)(Stage& stage);
  // Optional: what must hold after the message; `clean` is true for the run without a fault.
  void (*check)(Stage& stage, Err result, bool clean, std::vector<std::string>* problems);
  std::vector<ExpectRule> rules;
  long keepsBasicBlocks;  // basic-suite blocks the message may leave with the host
};

// The scenarios of each group of the sweep.
std::vector<Scenario> StartupScenarios();
std::vector<Scenario> MenuScenarios();
std::vector<Scenario> ExportScenarios();
std::vector<Scenario> FilterScenarios();
std::vector<Scenario> ActionScenarios();
std::vector<Scenario> ToolScenarios();

}  // namespace validator

#endif
