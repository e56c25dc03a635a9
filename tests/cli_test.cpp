// grifonet-host as a person runs it: what each command prints and the status it exits with.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"


namespace {

using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

const std::string kExample = Native(std::string(GRIFONET_SOURCE_DIR) + "/examples/square-and-curve.json");
const std::string kModule = Native(GRIFONET_MODULE_PATH);

class CliTest : public testing::Test {
 protected:
  std::string WriteFile(const char* windowsPath, const std::string& text) {
    const std::string path = drive.Local(windowsPath);
    std::ofstream(path, std::ios::binary) << text;
    return Native(path);
  }
  testsupport::ScratchDriveC drive;
};

struct Refusal {
  const char* what;
  std::string arguments;
  int status;
  const char* message;
};

class CliRefusalTest : public CliTest, public testing::WithParamInterface<Refusal> {};

TEST_P(CliRefusalTest, SaysWhatIsWrongAndExitsNonZero) {
  const Outcome outcome = RunHost(GetParam().arguments);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.output;
  EXPECT_NE(outcome.output.find(GetParam().message), std::string::npos) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CliRefusalTest,
    testing::Values(Refusal{"no_command", "", 2, "usage: grifonet-host"},
                    Refusal{"unknown_command", "cut", 2, "unknown command \"cut\""},
                    Refusal{"unknown_option", "run --fast", 2, "unknown option --fast"},
                    Refusal{"missing_word", "scan", 2, "usage: grifonet-host scan"},
                    Refusal{"missing_module", "scan no-such.aip", 1, "no-such.aip"},
                    Refusal{"not_a_module", "scan " + kExample, 1, "square-and-curve.json"},
                    Refusal{"no_companion_folder", "export " + kExample, 2, "run 'grifonet-host setup' first"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.what); });

TEST_F(CliTest, HelpPrintsTheUsageOnStandardOutputAndSucceeds) {
  for (const char* asked : {"--help", "-h", "help", "export --help"}) {
    const Outcome outcome = RunHost(asked, testsupport::Streams::kStandardOutputOnly);
    EXPECT_EQ(outcome.status, 0) << asked;
    EXPECT_EQ(outcome.output.rfind("usage: grifonet-host COMMAND", 0), 0u) << asked << ": " << outcome.output;
    EXPECT_NE(outcome.output.find("validate MODULE"), std::string::npos) << asked;
  }
  const Outcome bare = RunHost("", testsupport::Streams::kStandardOutputOnly);
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.output, "") << "without a command the usage is an error message";
}

TEST_F(CliTest, ScanPrintsThePropertyList) {
  const Outcome outcome = RunHost("scan " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("'SPEA'"), std::string::npos);
  EXPECT_NE(outcome.output.find("entry point        PluginMain"), std::string::npos);
}

TEST_F(CliTest, RunListsTheMenuItems) {
  const Outcome outcome = RunHost("run " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("\"To Grifonet...\" in group \"Print\""), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("warning"), std::string::npos) << outcome.output;
}

TEST_F(CliTest, ExportRefusesABrokenDocumentAndLeavesThePlotFileAlone) {
  drive.MakeCompanionFolder();
  drive.WritePlotFile("U1,1;");
  const std::string broken = WriteFile("C:\\GrifonetAi\\broken.json", "{\"format\": \"grifonet-document\", ");
  Outcome outcome = RunHost("export " + broken);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("broken.json: not valid JSON"), std::string::npos) << outcome.output;

  const std::string wrong = WriteFile("C:\\GrifonetAi\\wrong.json",
                                      R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)"
                                      R"({"type": "path", "segments": [[0, 0], [1, "two"]]}]}]})");
  outcome = RunHost("export " + wrong);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("layers[0].art[0].segments[1][1]: expected a number"), std::string::npos)
      << outcome.output;
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;");
}

TEST_F(CliTest, SetupThenExportCutsTheDrawingAndShowsTheCompanionsReport) {
  Outcome outcome = RunHost("setup");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  outcome = RunHost("export " + kExample + " --module " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Module: done"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("status: ok"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("VarselAi.plt"), std::string::npos);
}

TEST_F(CliTest, ExportWithoutTheCompanionSaysSoAndFails) {
  drive.MakeCompanionFolder();
  const Outcome outcome = RunHost("export " + kExample + " --module " + kModule);
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("companion program could not be started"), std::string::npos) << outcome.output;
  EXPECT_FALSE(drive.ReadPlotFile().empty()) << "the plot file is written all the same";
}

TEST_F(CliTest, AboutShowsTheBoxWithItsLines) {
  const Outcome outcome = RunHost("about --module " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("+-- About Tutorial\n| A plug-in SDK sample.\n"), std::string::npos) << outcome.output;
}

}  // namespace
