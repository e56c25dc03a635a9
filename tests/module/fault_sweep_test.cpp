// The fault sweep of every handler of this build's module (Startup and Shutdown, the About item,
// "To Grifonet...", the filter's two messages, the action's playback, the line tool's click): each
// host call of each message failing in turn, in every way it can fail, must give the result the
// rules prescribe and leave the host's books balanced.
// Each run loads the module afresh, and a Windows process can load it only so many times (see the
// validator's reload group): under Wine the handlers are swept two at a time, each pair in a
// process of its own (tests/CMakeLists.txt).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/drive_c.h"
#include "tests/support/module_fixture.h"
#include "validator/fault_sweep.h"

namespace {

struct SweptHandler {
  const char* name;
  std::vector<validator::Scenario> (*scenarios)();
  bool usesDriveC;  // the companion's folder: a drive C of the test's own
};

void PrintTo(const SweptHandler& value, std::ostream* out) { *out << value.name; }

class HandlerSweep : public testing::TestWithParam<SweptHandler> {};

TEST_P(HandlerSweep, EveryFailedCallGivesWhatTheRulesPrescribeAndLeavesNothingBehind) {
  std::unique_ptr<testsupport::ScratchDriveC> drive;
  if (GetParam().usesDriveC) drive = std::make_unique<testsupport::ScratchDriveC>();
  validator::SweepSettings settings;
  settings.modulePath = testsupport::ModulePath();
  settings.quick = true;
  validator::CaseLog log;
  validator::SweepScenarios(GetParam().scenarios(), settings, 1, log);
  EXPECT_GT(log.swept(), 0u);
  EXPECT_EQ(validator::FailuresText(log), "");
}

INSTANTIATE_TEST_SUITE_P(EveryHandler, HandlerSweep,
                         testing::Values(SweptHandler{"Startup", validator::StartupScenarios, false},
                                         SweptHandler{"Tool", validator::ToolScenarios, false},
                                         SweptHandler{"Export", validator::ExportScenarios, true},
                                         SweptHandler{"Menus", validator::MenuScenarios, true},
                                         SweptHandler{"Filter", validator::FilterScenarios, false},
                                         SweptHandler{"Action", validator::ActionScenarios, false}),
                         [](const testing::TestParamInfo<SweptHandler>& param) { return std::string(param.param.name); });

}  // namespace
