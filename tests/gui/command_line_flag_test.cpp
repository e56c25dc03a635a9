// --gui on the command line where no window can be shown: the Linux build keeps answering on
// the terminal, and the Windows build without a display (Wine with no X display) can make no
// window, so each refuses the flag with a clear message and runs nothing, the same for every
// command that shows windows; commands that show no windows do not take the flag on any build.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "hostsim/gui/display_probe.h"
#include "tests/support/host_program.h"
#include "tests/support/module_fixture.h"

namespace {

using testsupport::Outcome;
using testsupport::RunHost;

struct FlagCase {
  const char* arguments;
  const char* linuxMessage;
  const char* windowsMessage;  // without a display
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.arguments; }

class GuiFlagTest : public testing::TestWithParam<FlagCase> {};

TEST_P(GuiFlagTest, IsRefusedWithAMessageAndNothingRuns) {
#ifdef _WIN32
  if (hostsim::CanMakeWindows()) GTEST_SKIP() << "there is a display here; gui_window_test works the windows";
  const char* message = GetParam().windowsMessage;
#else
  const char* message = GetParam().linuxMessage;
#endif
  const std::string document = testsupport::Native(std::string(GRIFONET_SOURCE_DIR) + "/examples/square-and-curve.json");
  std::string arguments = GetParam().arguments;
  const std::size_t at = arguments.find("DOCUMENT");
  if (at != std::string::npos) arguments.replace(at, 8, document);
  const Outcome outcome = RunHost(arguments + " --gui --module " + testsupport::Native(testsupport::ModulePath()));
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find(message), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("Startup"), std::string::npos) << "the module is not even started";
  EXPECT_EQ(outcome.output.find("Dialog"), std::string::npos) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GuiFlagTest,
    testing::Values(FlagCase{"filter DOCUMENT -o -", "--gui needs the Windows build of grifonet-host", "--gui needs a display"},
                    FlagCase{"about", "--gui needs the Windows build of grifonet-host", "--gui needs a display"},
                    FlagCase{"run", "--gui needs the Windows build of grifonet-host", "--gui needs a display"},
                    FlagCase{"export DOCUMENT", "unknown option --gui for export", "unknown option --gui for export"}));

}  // namespace
