// The fault sweep of Startup, Shutdown and the line tool's click: each host call of each
// message failing in turn, in every way it can fail, must give the result the rules prescribe
// and leave the host's books balanced.
// Each run loads the module afresh, and a Windows process can load it only so many times (see
// the validator's reload group): the handlers are swept by three programs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "validator/fault_sweep.h"
#include "tests/support/module_fixture.h"

namespace {

struct SweptGroup {
  const char* name;
  std::vector<hostsim::Scenario> (*scenarios)();
};

void PrintTo(const SweptGroup& value, std::ostream* out) { *out << value.name; }

class HandlerSweep : public testing::TestWithParam<SweptGroup> {};

TEST_P(HandlerSweep, EveryFailedCallGivesWhatTheRulesPrescribeAndLeavesNothingBehind) {
  hostsim::SweepSettings settings;
  settings.modulePath = testsupport::ModulePath();
  settings.quick = true;
  hostsim::CaseLog log;
  hostsim::SweepScenarios(GetParam().scenarios(), settings, 1, log);
  EXPECT_GT(log.swept(), 0u);
  EXPECT_EQ(hostsim::FailuresText(log), "");
}

INSTANTIATE_TEST_SUITE_P(EveryHandler, HandlerSweep,
                         testing::Values(SweptGroup{"Startup", hostsim::StartupScenarios},
                                         SweptGroup{"Tool", hostsim::ToolScenarios}),
                         [](const testing::TestParamInfo<SweptGroup>& param) { return std::string(param.param.name); });

}  // namespace
