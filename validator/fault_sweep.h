// The fault sweep: a scenario's message is sent once without a fault, recording its host
// calls; then once more for every way each of those calls can fail. Every run is checked:
// the result the scenario's rules prescribe, every suite released, every object the module
// was handed given back (or kept by the host where the module may leave it there), and after
// Shutdown nothing left at all.
#ifndef VALIDATOR_FAULT_SWEEP_H
#define VALIDATOR_FAULT_SWEEP_H

#include <cstdint>
#include <string>
#include <vector>

#include "validator/case_log.h"
#include "validator/scenario.h"

namespace validator {

struct SweepSettings {
  std::string modulePath;
  bool quick = true;
  std::string onlyCase;  // the --case filter; empty: every case
};

// One case per run, named "<scenario>@base" and "<scenario>@<call>-<fault kind>".
void SweepScenario(const Scenario& scenario, const SweepSettings& settings, uint64_t seed, CaseLog& log);

// The seeds a scenario runs with: the given one, and in the long form four more for those
// whose set-up the seed decides (unless one case is asked for).
std::vector<uint64_t> SeedsFor(const Scenario& scenario, const SweepSettings& settings, uint64_t seed);

// True when the filter selects the scenario or one of its cases.
bool ScenarioSelected(const std::string& filter, const std::string& scenarioName);

// Sweeps every scenario of the list that the filter selects.
void SweepScenarios(const std::vector<Scenario>& scenarios, const SweepSettings& settings, uint64_t seed,
                    CaseLog& log);

}  // namespace validator

#endif
