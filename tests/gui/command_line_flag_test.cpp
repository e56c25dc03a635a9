// --gui on the command line of a build without windows: the Linux build keeps answering on
// the terminal, so it refuses the flag with a clear message and runs nothing; commands that
// show no windows do not take the flag on any build.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include "tests/support/module_fixture.h"

namespace {

struct Outcome {
  int status = -1;
  std::string output;  // standard output and error together
};

#ifndef _WIN32
Outcome RunHost(const std::string& arguments) {
  const std::string command = std::string(GRIFONET_BUILD_DIR) + "/grifonet-host " + arguments + " < /dev/null 2>&1";
  Outcome outcome;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, read);
  const int wait = pclose(pipe);
  outcome.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  return outcome;
}
#endif

struct FlagCase {
  const char* arguments;
  const char* message;
};

void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.arguments; }

class GuiFlagTest : public testing::TestWithParam<FlagCase> {};

TEST_P(GuiFlagTest, IsRefusedWithAMessageAndNothingRuns) {
#ifdef _WIN32
  GTEST_SKIP() << "the Windows build shows its windows; gui_window_test works them";
#else
  const std::string document = std::string(GRIFONET_SOURCE_DIR) + "/examples/square-and-curve.json";
  std::string arguments = GetParam().arguments;
  const std::size_t at = arguments.find("DOCUMENT");
  if (at != std::string::npos) arguments.replace(at, 8, document);
  const Outcome outcome = RunHost(arguments + " --gui --module " + testsupport::ModulePath());
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find(GetParam().message), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("Startup"), std::string::npos) << "the module is not even started";
  EXPECT_EQ(outcome.output.find("Dialog"), std::string::npos) << outcome.output;
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GuiFlagTest,
    testing::Values(FlagCase{"filter DOCUMENT -o -", "--gui needs the Windows build of grifonet-host"},
                    FlagCase{"about", "--gui needs the Windows build of grifonet-host"},
                    FlagCase{"run", "--gui needs the Windows build of grifonet-host"},
                    FlagCase{"export DOCUMENT", "unknown option --gui for export"}));

}  // namespace
