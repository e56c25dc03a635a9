// grifonet-host as a person runs it: what each command prints and the status it exits with.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/exclusive_file.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

// Runs the host program with one command line at a time and checks the captured text, the exit
// status and the files left on a scratch drive C. The fixture gives each test a drive of its own,
// and what the test puts there first decides the outcome: nothing, the bare companion folder, or a
// full setup. Documents are written as inline JSON, and a short plot file planted before an export
// shows afterwards whether the export touched it. Here status 2 goes with a request refused before
// the export begins, and 1 with a failed scan or an export that went wrong on the way.
const std::string kExample = Native(std::string(GRIFONET_SOURCE_DIR) + "/examples/square-and-curve.json");
const std::string kModule = Native(GRIFONET_MODULE_PATH);

class CliTest : public testing::Test {
 protected:
  // Takes the path as the host would print it, writes to its place on the scratch drive and
  // returns the form to put on a command line. A stream makes no folders, so C:\GrifonetAi must
  // already be there, through MakeCompanionFolder or the setup command.
  std::string WriteFile(const char* windowsPath, const std::string& text) {
    const std::string path = drive.Local(windowsPath);
    std::ofstream(path, std::ios::binary) << text;
    return Native(path);
  }
  // GoogleTest builds a new fixture object for each test, so no plot file or companion carries
  // over from one test to the next.
  testsupport::ScratchDriveC drive;
};

// The unnamed namespace keeps this type apart from a Refusal in another test file that is linked
// into the same program.
struct Refusal {
  const char* what;
  std::string arguments;
  int status;
  const char* message;
};

// Adds no files to the drive: the no_companion_folder case depends on finding it without
// C:\GrifonetAi.
class CliRefusalTest : public CliTest, public testing::WithParamInterface<Refusal> {};

TEST_P(CliRefusalTest, SaysWhatIsWrongAndExitsNonZero) {
  const Outcome outcome = RunHost(GetParam().arguments);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.output;
  EXPECT_NE(outcome.output.find(GetParam().message), std::string::npos) << outcome.output;
}

// Mistakes in the command line and a missing companion folder expect 2, a file that cannot be
// scanned as a module expects 1. The example drawing serves as a file that exists but is no
// module.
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
    // With standard error left out, usage text printed there would fail the checks below.
    const Outcome outcome = RunHost(asked, testsupport::Streams::kStandardOutputOnly);
    EXPECT_EQ(outcome.status, 0) << asked;
    // Searching backwards from position 0 can match at the very start alone, so this tests for a
    // prefix.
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
  // The run of blanks is part of the match: a change to the column width of the listing breaks it.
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
  // A plot that neither document below could produce, so finding it at the end shows that no
  // export wrote the file.
  drive.WritePlotFile("U1,1;");
  const std::string broken = WriteFile("C:\\GrifonetAi\\broken.json", "{\"format\": \"grifonet-document\", ");
  Outcome outcome = RunHost("export " + broken);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("broken.json: not valid JSON"), std::string::npos) << outcome.output;

  // Valid JSON this time, with a word where a number belongs. The message counts from 0:
  // segments[1][1] is the second coordinate of the second point.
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
  // The export needs the folder and the companion that setup puts in place, so the test stops here
  // if setup fails.
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  outcome = RunHost("export " + kExample + " --module " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Module: done"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("status: ok"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("VarselAi.plt"), std::string::npos);
}

TEST_F(CliTest, ExportWithoutTheCompanionSaysSoAndFails) {
  // The folder without the program in it: the export gets past the folder check and fails at
  // starting the companion.
  drive.MakeCompanionFolder();
  const Outcome outcome = RunHost("export " + kExample + " --module " + kModule);
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("companion program could not be started"), std::string::npos) << outcome.output;
  EXPECT_FALSE(drive.ReadPlotFile().empty()) << "the plot file is written all the same";
}

TEST_F(CliTest, ExportOfADocumentOfSeveralLayersSaysThatOnlyTheCurrentOneIsCut) {
  drive.MakeCompanionFolder();
  // current_layer counts from 0, so 1 is "Cut". The two layers run along different axes, so the
  // plot file tells which of them was cut.
  const std::string document = WriteFile(
      "C:\\GrifonetAi\\layers.json",
      R"({"format": "grifonet-document", "version": 1, "current_layer": 1, "layers": [)"
      R"({"name": "Sketch", "art": [{"type": "path", "segments": [[0, 0], [100, 0]]}]},)"
      R"({"name": "Cut", "art": [{"type": "path", "segments": [[0, 0], [0, 100]]}]}]})");
  // The status is not checked, since this drive has no companion and that alone makes an export
  // exit with 1.
  const Outcome outcome = RunHost("export " + document + " --module " + kModule + " --wait 1");
  EXPECT_NE(outcome.output.find("Layers: 2; only the current layer, \"Cut\", is cut"), std::string::npos)
      << outcome.output;
  // 100 points are about 1410.9 units, and the fraction is dropped. The "Sketch" layer would have
  // given D1410,0 instead.
  EXPECT_EQ(drive.ReadPlotFile(), "U0,0;D0,1410;");
}

TEST_F(CliTest, AboutShowsTheBoxWithItsLines) {
  const Outcome outcome = RunHost("about --module " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("+-- About Tutorial\n| A plug-in SDK sample.\n"), std::string::npos) << outcome.output;
}

TEST_F(CliTest, ExportRefusesADrawingPastThePlotRangeBeforeTheModuleSeesIt) {
  // The companion has to be installed here: otherwise the missing report at the end would not show
  // that the host held it back.
  ASSERT_EQ(RunHost("setup").status, 0);
  drive.WritePlotFile("U1,1;");
  // The first path is within the range, so the message has to point at the second: art[1], point
  // 1, coordinate 0, which is path 1 in the host's count.
  const std::string far = WriteFile("C:\\GrifonetAi\\far.json",
                                    R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)"
                                    R"({"type": "path", "segments": [[10, 20]]},)"
                                    R"({"type": "path", "segments": [[0, 0], [2e8, 0], [0, 10]]}]}]})");
  const Outcome outcome = RunHost("export " + far + " --module " + kModule + " --wait 1");
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("far.json: layers[0].art[1].segments[1][0]: 200000000 points is past the plot range "
                                "(+-152202896 points, where the plotter's 1/40 mm units leave 32 bits) (path 1)"),
            std::string::npos)
      << outcome.output;
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;") << "the old plot file stays";
  // An empty string means that no report came within the wait.
  EXPECT_EQ(drive.WaitForReport(1), "") << "the companion was not started";
}

// Something other than a regular file in the place of a fixed file of C:\GrifonetAi.
struct ForeignEntry {
  const char* what;
  // Used twice: mapped to the scratch drive to place the entry, and as it stands in the message
  // the host must print.
  const char* windowsPath;
  enum Kind { kDirectory, kLink, kFifo } kind;
  const char* message;
};

TEST_F(CliTest, ExportRefusesWhatIsNotARegularFileInAFixedFilesPlace) {
  namespace fs = std::filesystem;
  // The link and FIFO rows are left out on Windows, where the test has no mkfifo to call.
  const ForeignEntry cases[] = {
      {"a folder as the plot file", "C:\\GrifonetAi\\VarselAi.plt", ForeignEntry::kDirectory,
       "is a directory, not a regular file"},
      {"a folder as the report", "C:\\GrifonetAi\\VarselAi.report.txt", ForeignEntry::kDirectory,
       "is a directory, not a regular file"},
#ifndef _WIN32
      {"a link as the plot file", "C:\\GrifonetAi\\VarselAi.plt", ForeignEntry::kLink,
       "is a symbolic link, not a regular file"},
      {"a FIFO as the plot file", "C:\\GrifonetAi\\VarselAi.plt", ForeignEntry::kFifo,
       "is a FIFO, not a regular file"},
      {"a link as the preview", "C:\\GrifonetAi\\VarselAi.preview.svg", ForeignEntry::kLink,
       "is a symbolic link, not a regular file"},
#endif
  };
  // One setup serves all the cases, so each turn must clear the place it used before the next
  // begins.
  ASSERT_EQ(RunHost("setup").status, 0);
  const std::string elsewhere = drive.Local("C:\\elsewhere.txt");
  for (const ForeignEntry& c : cases) {
    // Written anew on each turn, so a case that damages it does not make the following ones fail
    // as well.
    std::ofstream(elsewhere, std::ios::binary) << "untouched";
    const std::string place = drive.Local(c.windowsPath);
    std::error_code ignored;
    // A folder cannot be made over an existing file, nor a link or FIFO over any entry, so the
    // place is emptied first. For a link, remove_all deletes the link and not the file it points
    // at.
    fs::remove_all(place, ignored);
    switch (c.kind) {
      case ForeignEntry::kDirectory:
        fs::create_directory(place);
        break;
      case ForeignEntry::kLink:
        fs::create_symlink(elsewhere, place);
        break;
      // A plain open of a FIFO waits for the other end, so a host that simply opened it would hang
      // instead of refusing.
      case ForeignEntry::kFifo:
#ifndef _WIN32
        ASSERT_EQ(mkfifo(place.c_str(), 0644), 0);
#endif
        break;
    }
    const Outcome outcome = RunHost("export " + kExample + " --module " + kModule + " --wait 1");
    EXPECT_EQ(outcome.status, 2) << c.what << ":\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.what << ":\n" << outcome.output;
    EXPECT_NE(outcome.output.find(std::string("grifonet-host: ") + c.windowsPath), std::string::npos)
        << c.what << ":\n" << outcome.output;
    // Had the host written through the link, the first line would no longer be exactly this word.
    std::ifstream in(elsewhere, std::ios::binary);
    std::string left;
    std::getline(in, left);
    EXPECT_EQ(left, "untouched") << c.what;
    fs::remove_all(place, ignored);
  }
  std::error_code ignored;
  fs::remove(elsewhere, ignored);
}

#ifndef _WIN32
// A file-size limit ends a write as a full disk does: the export is reported as failed and the
// plot file left empty, where the limit's signal would end the host with half a file written.
TEST_F(CliTest, AnExportPastTheFileSizeLimitFailsAndEmptiesThePlotFile) {
  ASSERT_EQ(RunHost("setup").status, 0);
  std::string segments;
  for (int i = 0; i < 2000; ++i) {
    // Gives "[100, 100], [101, 101]" and so on, x running from 100 to 399 and y from 100 to 106.
    // Both come to four digits in plot units, so a command such as D1410,1410; takes 11 bytes and
    // 2000 of them about 22000.
    segments += (i == 0 ? "[" : ", [") + std::to_string(100 + i % 300) + ", " + std::to_string(100 + i % 7) + "]";
  }
  // The test writes this document itself before the limited run, so it may be larger than the
  // limit.
  const std::string large = WriteFile("C:\\GrifonetAi\\large.json",
                                      R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)"
                                      R"({"type": "path", "segments": [)" + segments + "]}]}]}");
  const long limit = 4096;  // the commands take about five times that
  const Outcome outcome = testsupport::RunHostWithFileLimit(limit, "export " + large + " --module " + kModule + " --wait 1");
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("could not open or write the plot file C:\\GrifonetAi\\VarselAi.plt"), std::string::npos)
      << outcome.output;
  // The file must still exist: ReadPlotFile's empty result alone could also come from a missing
  // one.
  EXPECT_TRUE(drive.PlotFileExists());
  EXPECT_EQ(drive.ReadPlotFile().size(), 0u) << "bytes left in the plot file";
}
#endif

// The module's export failed: the message says why, as far as the host can tell.
TEST_F(CliTest, AFailedExportIsExplainedByWhatTheHostKnows) {
  // No companion: one started by the first export would go on probing the plot file that the
  // test made a moment before it, and could take its lock just as the second export opens it.
  drive.MakeCompanionFolder();
  {
    // Another program holds the plot file, as the export itself does while it writes.
    std::FILE* held = nullptr;
    // Opened in the test's own process, so the host, a separate one, meets a file that is already
    // held.
    ASSERT_EQ(OpenFileExclusive(&held, "C:\\GrifonetAi\\VarselAi.plt", "w"), 0);
    const Outcome outcome = RunHost("export " + kExample + " --module " + kModule + " --wait 1");
    // Released only after the host has ended, and before the second part, whose export needs the
    // same file.
    std::fclose(held);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("grifonet-host: another program holds the plot file C:\\GrifonetAi\\VarselAi.plt"),
              std::string::npos)
        << outcome.output;
  }
  {
    // A path of runs 300 million points long: more points than the host's flattener hands out.
    std::string segments;
    // x swings between 1.5e8 and -1.5e8 while y climbs by 10. Both ends lie inside the plot range
    // of 152202896 points, so the document passes the host's range check and the failure comes
    // from the module's export.
    for (int i = 0; i < 200; ++i) segments += std::string(i == 0 ? "" : ",") + (i % 2 != 0 ? "[-1.5e8, " : "[1.5e8, ") +
                                              std::to_string(i * 10) + "]";
    // The short first path is harmless and makes the long one path 1, so the message has to name
    // the path that failed and not just the first.
    const std::string zigzag =
        WriteFile("C:\\GrifonetAi\\zigzag.json", R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)"
                                                   R"({"type": "path", "segments": [[1, 1], [2, 2]]},)"
                                                   R"({"type": "path", "segments": [)" + segments + "]}]}]}");
    const Outcome outcome = RunHost("export " + zigzag + " --module " + kModule + " --wait 1");
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("grifonet-host: the module's export failed with '!mem' (0x216D656D) at path 1: its "
                                  "curves flatten into more than 4194304 points"),
              std::string::npos)
        << outcome.output;
  }
}

}  // namespace
