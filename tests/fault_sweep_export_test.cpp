// The fault sweep of every handler of this build's module, "To Grifonet..." among them: each
// host call of each message failing in turn, in every way it can fail, must give the result
// the rules prescribe and leave the host's books balanced.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "hostsim/validate/fault_sweep.h"
#include "tests/support/drive_c.h"
#include "tests/support/module_fixture.h"

namespace {

struct SweptGroup {
  const char* name;
  std::vector<hostsim::Scenario> (*scenarios)();
};

void PrintTo(const SweptGroup& value, std::ostream* out) { *out << value.name; }

class HandlerSweep : public testing::TestWithParam<SweptGroup> {
 protected:
  testsupport::ScratchDriveC drive;
};

TEST_P(HandlerSweep, EveryFailedCallGivesWhatTheRulesPrescribeAndLeavesNothingBehind) {
  hostsim::SweepSettings settings;
  settings.modulePath = testsupport::ModulePath();
  settings.quick = true;
  hostsim::CaseLog log;
  hostsim::SweepScenarios(GetParam().scenarios(), settings, 1, log);
  EXPECT_GT(log.swept(), 0u);
  for (const hostsim::CaseRecord& record : log.cases()) {
    if (record.passed()) continue;
    std::string problems;
    for (const std::string& problem : record.problems) problems += "  " + problem + "\n";
    ADD_FAILURE() << record.name << ":\n" << problems;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryHandler, HandlerSweep,
                         testing::Values(SweptGroup{"Startup", hostsim::StartupScenarios},
                                         SweptGroup{"Menus", hostsim::MenuScenarios},
                                         SweptGroup{"Export", hostsim::ExportScenarios},
                                         SweptGroup{"Filter", hostsim::FilterScenarios},
                                         SweptGroup{"Action", hostsim::ActionScenarios},
                                         SweptGroup{"Tool", hostsim::ToolScenarios}),
                         [](const testing::TestParamInfo<SweptGroup>& param) { return std::string(param.param.name); });

}  // namespace
