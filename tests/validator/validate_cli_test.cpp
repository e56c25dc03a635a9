// grifonet-host validate as a person runs it: the report, the exit status, a crashing child
// reported with its case and the command that replays it, and the replay itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"

namespace {

using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

// These tests run the validate command on a sound module, on one that crashes at Startup and on a
// file that is no module, and read the printed report. Status 0 means that nothing failed, 1 that
// a case failed, and 2 that the command itself was refused. For a crash, the replay command is cut
// out of the report and run again, so the report is tested as something a person can act on. Two
// tables supply the crash and refusal cases.
const std::string kModule = Native(GRIFONET_MODULE_PATH);
// This module loads normally and crashes only on the Startup call, so a failure here belongs to a
// running case and not to loading.
const std::string kCrashingModule = Native(GRIFONET_CRASHING_MODULE_PATH);

bool Has(const Outcome& outcome, const std::string& text) { return outcome.output.find(text) != std::string::npos; }

// The replay command the report printed for its first failure.
std::string ReplayArguments(const Outcome& outcome) {
  // The marker includes the program's name because RunHost takes only the arguments. From "replay:
  // grifonet-host validate m --case x" the function returns "validate m --case x", and without a
  // marker an empty string.
  const std::string marker = "replay: grifonet-host ";
  const std::size_t start = outcome.output.find(marker);
  if (start == std::string::npos) return "";
  const std::size_t end = outcome.output.find('\n', start);
  return outcome.output.substr(start + marker.size(), end - start - marker.size());
}

// No test body in this file uses the drive directly; it exists for as long as each test runs.
class ValidateCommand : public testing::Test {
 protected:
  testsupport::ScratchDriveC drive;
};

TEST_F(ValidateCommand, AGroupThatPassesExitsZeroWithItsFigures) {
  const Outcome outcome = RunHost("validate " + kModule + " --quick --seed 3 --case startup");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(Has(outcome, "seed 3, quick form")) << outcome.output;
  EXPECT_TRUE(Has(outcome, "calls swept")) << outcome.output;
  // The number of passed cases is left open, so the group can gain cases without breaking this
  // test.
  EXPECT_TRUE(Has(outcome, " passed, 0 failed, 0 skipped\n")) << outcome.output;
  EXPECT_TRUE(Has(outcome, "PASSED: ")) << outcome.output;
}

TEST_F(ValidateCommand, TheStaticChecksMeasureTheScan) {
  const Outcome outcome = RunHost("validate " + kModule + " --case static");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(Has(outcome, "scan of the module: ")) << outcome.output;
}

// A module that writes through a null pointer at Startup, validated by one scenario or group: the
// case whose run it ended fails, with how the child ended and the command that replays that case
// alone, which fails the same way.
struct Crash {
  // Becomes the last part of the test's name, so it must be unique in its table and made of
  // letters, digits or underscores.
  const char* what;
  const char* selection;  // --seed and --case as given
  // Must repeat the seed in selection; it is text because it is pasted into the expected report
  // and replay command.
  const char* seed;
  // The full name of the case that dies, which is narrower than the scenario or group selected.
  const char* crashedCase;
};

// GoogleTest finds this function by the type of its argument and prints the row's name instead of
// its raw bytes.
void PrintTo(const Crash& value, std::ostream* out) { *out << value.what; }

class ValidateCrash : public ValidateCommand, public testing::WithParamInterface<Crash> {};

TEST_P(ValidateCrash, IsAFailureOfTheCaseThatRanWithTheCommandThatReplaysIt) {
  // For the first row this reads "startup/shutdown@base (seed 9)", then the line about the
  // process. It stops before the way the child ended, which differs by platform and is checked
  // separately.
  const std::string reported = std::string(GetParam().crashedCase) + " (seed " + GetParam().seed +
                               ")\n    the process died during this case: the child ";
  const Outcome outcome = RunHost("validate " + kCrashingModule + " " + GetParam().selection);
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_TRUE(Has(outcome, reported)) << outcome.output;
#ifdef _WIN32
  EXPECT_TRUE(Has(outcome, "0xC0000005 (access violation)")) << outcome.output;
#else
  EXPECT_TRUE(Has(outcome, "signal 11 (SIGSEGV)") || Has(outcome, "exited with status")) << outcome.output;
#endif
  const std::string replay = ReplayArguments(outcome);
  // The command must name the crashed case, not repeat the selection: "--case startup/shutdown" in
  // the first row comes back as "--case startup/shutdown@base".
  EXPECT_EQ(replay, "validate " + kCrashingModule + " --seed " + GetParam().seed + " --case " + GetParam().crashedCase);

  const Outcome again = RunHost(replay);
  EXPECT_EQ(again.status, 1) << again.output;
  EXPECT_TRUE(Has(again, reported)) << again.output;
  // Exactly one case in the replay proves that it ran the crashed case and nothing beside it.
  EXPECT_TRUE(Has(again, "FAILED: 0 passed, 1 failed, 0 skipped")) << again.output;
}

// One row selects a scenario and the other a whole group, so the crash has to be traced to a
// single case from both.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidateCrash,
    testing::Values(Crash{"InTheSweepsRunWithoutAFault", "--seed 9 --case startup/shutdown", "9", "startup/shutdown@base"},
                    Crash{"InACaseOfItsOwn", "--seed 4 --case reload", "4", "reload/unload-and-reload"}),
    [](const testing::TestParamInfo<Crash>& param) { return std::string(param.param.what); });

TEST_F(ValidateCommand, AModuleThatCannotBeLoadedIsOneFailureWithTheLoadersReasonAndTheRestIsSkipped) {
  // The file exists and has a module's extension, so the command is accepted and the failure comes
  // from loading it.
  const std::string path = std::string(GRIFONET_BUILD_DIR) + "/not-a-module.aip";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("not a module", file);
  std::fclose(file);
  const Outcome outcome = RunHost("validate " + Native(path) + " --quick");
  std::remove(path.c_str());
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  // No --seed was given, so the report shows seed 1.
  EXPECT_TRUE(Has(outcome, "static/load (seed 1)\n    the module cannot be loaded: ")) << outcome.output;
  EXPECT_TRUE(Has(outcome, "    the group needs a loaded module: the module cannot be loaded: ")) << outcome.output;
  EXPECT_TRUE(Has(outcome, "FAILED: 0 passed, 1 failed, ")) << outcome.output;
  // The export group was skipped, not failed, so the report must offer no replay command for it.
  EXPECT_FALSE(Has(outcome, "replay: grifonet-host validate " + Native(path) + " --seed 1 --quick --case export"))
      << outcome.output;
}

#ifndef _WIN32
// Every child's drive C and report go when the child does, also when it crashed.
TEST_F(ValidateCommand, NoFileOfAChildIsLeftBehindEvenAfterACrash) {
  // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/grifonet-validate-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string folder = pattern;
  const char* before = std::getenv("TMPDIR");
  // Copied at once, because the setenv below may invalidate the pointer that getenv returned.
  const std::string saved = before != nullptr ? before : "";
  // Child processes inherit the environment, so temporary files placed by TMPDIR land in this
  // empty folder, where leftovers can be listed.
  setenv("TMPDIR", folder.c_str(), 1);
  const Outcome crashed = RunHost("validate " + kCrashingModule + " --case startup/shutdown");
  const Outcome swept = RunHost("validate " + kModule + " --quick --case startup/shutdown");
  // Restored before any check. A variable that was not set is removed again, since an empty value
  // is not the same as none.
  if (before != nullptr) setenv("TMPDIR", saved.c_str(), 1); else unsetenv("TMPDIR");
  EXPECT_EQ(crashed.status, 1) << crashed.output;
  EXPECT_EQ(swept.status, 0) << swept.output;
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().string());
  std::filesystem::remove_all(folder);
  // The text after the check is evaluated only when it fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(left.empty()) << left.front();
}
#endif

// The full name of one case in a sweep must run just that case, hence the exact counts of one case
// and one host call.
TEST_F(ValidateCommand, OneCaseRunsAlone) {
  const Outcome outcome = RunHost("validate " + kModule + " --quick --case startup/registrations@19-empty");
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_TRUE(Has(outcome, "1 cases, 1 host calls swept\nPASSED: 1 passed, 0 failed, 0 skipped")) << outcome.output;
}

struct Refusal {
  const char* what;
  // The rows build this text at run time from kModule, so the row must own it; a plain pointer to
  // the temporary string would dangle.
  std::string arguments;
  const char* message;
};

void PrintTo(const Refusal& value, std::ostream* out) { *out << value.what; }

class ValidateRefusal : public ValidateCommand, public testing::WithParamInterface<Refusal> {};

// Status 2 keeps a command that could not be carried out apart from a validation that found
// failures, which ends with 1.
TEST_P(ValidateRefusal, SaysWhatIsWrongAndExitsWithTwo) {
  const Outcome outcome = RunHost(GetParam().arguments);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_TRUE(Has(outcome, GetParam().message)) << outcome.output;
}

// The last two rows differ in how far the name leads: "nothing" matches no group, while "export"
// is a group without a case called "nothing". Each has its own message.
INSTANTIATE_TEST_SUITE_P(
    Table, ValidateRefusal,
    testing::Values(Refusal{"NoModule", "validate", "usage: grifonet-host validate"},
                    Refusal{"MissingModule", "validate " + Native("/no/such/module.aip"), "no such module file"},
                    Refusal{"BadSeed", "validate " + kModule + " --seed many", "--seed needs a whole number"},
                    Refusal{"UnknownGroup", "validate " + kModule + " --case nothing/here", "No group has a case"},
                    Refusal{"UnknownCase", "validate " + kModule + " --case export/nothing", "No case \"export/nothing\""}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.what); });

}  // namespace
