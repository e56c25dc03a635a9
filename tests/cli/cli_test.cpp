// grifonet-host as a person runs it: what each command prints and the status it exits with.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/project_version.h"
#include "platform/exclusive_file.h"
#include "tests/support/documents.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

// Gives a test a scratch drive C, puts documents and plot files on it, runs the host program
// through RunHost and checks the exit status, the printed text and the files left behind. Several
// export tests plant the plot file "U1,1;" first and read it back at the end, which shows that a
// refusal came before the module wrote anything. The drive is the state that test and host share,
// and its companion folder has to be made, by the fixture or by the setup command, before a file
// is written into it. A table of refused command lines covers the simpler mistakes.
const std::string kExample = testsupport::ExampleDocument();
const std::string kModule = Native(GRIFONET_MODULE_PATH);

// Googletest builds a new fixture object for each test, so a test starts with a drive of its own
// and has to prepare whatever folder, companion or plot file it relies on.
class CliTest : public testing::Test {
 protected:
  // Returns the path in the form the host's command line takes. The folder has to exist already,
  // since an ofstream makes none and the result of the write is not checked. Binary mode keeps the
  // bytes as given on Windows too, and the stream is a temporary that closes at the end of its
  // statement, so the file is complete before the host reads it. A second call with the same name
  // replaces the file, which the loops over cases rely on.
  std::string WriteFile(const char* windowsPath, const std::string& text) {
    const std::string path = drive.Local(windowsPath);
    std::ofstream(path, std::ios::binary) << text;
    return Native(path);
  }
  testsupport::ScratchDriveC drive;
};

// One refused command line with the status and the piece of the message expected for it. The
// arguments are a std::string because several rows are put together from kExample or kModule, and
// a plain pointer would outlive the text it points to.
struct Refusal {
  const char* what;
  std::string arguments;
  int status;
  const char* message;
};

// Joins the drive fixture to the table, so each row runs as a test of its own with a fresh drive;
// the row about the missing companion folder depends on that.
class CliRefusalTest : public CliTest, public testing::WithParamInterface<Refusal> {};

// Looks for the message as a part of the output, so a row pins down only the words that matter and
// the rest of the text may change.
TEST_P(CliRefusalTest, SaysWhatIsWrongAndExitsNonZero) {
  const Outcome outcome = RunHost(GetParam().arguments);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.output;
  EXPECT_NE(outcome.output.find(GetParam().message), std::string::npos) << outcome.output;
}

// Status 2 goes with a command line or a setup refused before the job, and status 1 with a file
// that scan cannot open or does not accept as a module. The number rows sit at the edge of their
// ranges: the seed 18446744073709551616 is 2^64, one more than the largest 64-bit value, and -1 is
// one below the lowest wait. The text in the first column becomes part of the test's name, so it
// has to be unique and made of letters, digits and underscores; spaces, as the other tables here
// use, would be rejected by googletest.
INSTANTIATE_TEST_SUITE_P(
    Table, CliRefusalTest,
    testing::Values(Refusal{"no_command", "", 2, "usage: grifonet-host"},
                    Refusal{"unknown_command", "cut", 2, "unknown command \"cut\""},
                    Refusal{"unknown_option", "run --fast", 2, "unknown option --fast"},
                    Refusal{"unknown_option_with_value", "export d.json --preveiw=p.svg", 2,
                            "unknown option --preveiw for export"},
                    Refusal{"unknown_short_option", "select d.json all -x", 2, "unknown option -x for select"},
                    Refusal{"option_without_value", "export d.json --wait", 2, "--wait"},
                    Refusal{"option_before_command", "--module m.aip run", 2, "the command comes first"},
                    Refusal{"word_too_many", "scan a.aip b.aip", 2, "one word too many: \"b.aip\""},
                    Refusal{"missing_word", "scan", 2, "usage: grifonet-host scan"},
                    Refusal{"missing_module", "scan no-such.aip", 1, "no-such.aip"},
                    Refusal{"path_from_the_root", "scan /no-such/m.aip", 1, "cannot open /no-such/m.aip"},
                    Refusal{"not_a_module", "scan " + kExample, 1, "square-and-curve.json"},
                    Refusal{"no_companion_folder", "export " + kExample, 2, "run 'grifonet-host setup' first"},
                    // A number option takes its whole value or nothing, before the job starts.
                    Refusal{"wait_with_a_suffix", "export " + kExample + " --wait 5abc", 2,
                            "--wait needs a number of seconds: \"5abc\" is not a whole number"},
                    Refusal{"wait_below_zero", "export " + kExample + " --wait=-1", 2,
                            "--wait needs a number of seconds: -1 is outside 0 to 2147483647"},
                    Refusal{"seed_past_64_bits", "validate " + kModule + " --seed 18446744073709551616", 2,
                            "--seed needs a whole number from 0 on: 18446744073709551616 is outside 0 to "
                            "18446744073709551615"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.what); });

// Help that was asked for is a result and belongs on standard output, while the same usage after
// an empty command line is an error. Capturing standard output alone tells the two apart: the bare
// run has to leave it empty.
TEST_F(CliTest, HelpPrintsTheUsageOnStandardOutputAndSucceeds) {
  for (const char* asked : {"--help", "-h", "help"}) {
    const Outcome outcome = RunHost(asked, testsupport::Streams::kStandardOutputOnly);
    EXPECT_EQ(outcome.status, 0) << asked;
    // rfind with position 0 can match only at the very start, so this asks that the output begins
    // with the usage and has nothing printed ahead of it.
    EXPECT_EQ(outcome.output.rfind("usage: grifonet-host COMMAND", 0), 0u) << asked << ": " << outcome.output;
    EXPECT_NE(outcome.output.find("validate MODULE"), std::string::npos) << asked;
  }
  const Outcome bare = RunHost("", testsupport::Streams::kStandardOutputOnly);
  EXPECT_EQ(bare.status, 2);
  EXPECT_EQ(bare.output, "") << "without a command the usage is an error message";
}

// Every command of the list has a help of its own, within 80 columns, with every option a
// person gives it; the tests' and the validator's own options stay out of it.
TEST_F(CliTest, EachCommandsHelpListsItsOptionsWithin80Columns) {
  // The command names are read from the general help and not listed here, so a new command is
  // checked as soon as it appears in that list.
  const Outcome list = RunHost("help", testsupport::Streams::kStandardOutputOnly);
  // The 10 is the length of "commands:" with its line break, which places the stream on the first
  // command's line.
  std::istringstream lines(list.output.substr(list.output.find("commands:\n") + 10));
  std::vector<std::string> commands;
  // A command's line, "  NAME WORDS  summary"; a summary too long for it follows on a line
  // of its own, indented further.
  for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;) {
    // A third character that is not a space marks a command's own line, not a continued summary.
    // The name runs from column 2 to the next space: for "  scan MODULE" that space is at 6, so 6
    // - 2 = 4 characters give "scan".
    if (line[2] != ' ') commands.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  // Keeps the loop below from passing with nothing to check if the list's heading or indentation
  // changes and the reading above finds few names or none.
  ASSERT_GE(commands.size(), 11u) << list.output;
  for (const std::string& command : commands) {
    for (const std::string& asked : {command + " --help", command + " -h", "help " + command}) {
      const Outcome help = RunHost(asked, testsupport::Streams::kStandardOutputOnly);
      EXPECT_EQ(help.status, 0) << asked;
      EXPECT_NE(help.output.find("Usage: grifonet-host " + command), std::string::npos) << asked << ": " << help.output;
      EXPECT_EQ(help.output.find("--bad-alloc-in"), std::string::npos) << asked;
      EXPECT_EQ(help.output.find("--child"), std::string::npos) << asked;
      EXPECT_EQ(help.output.find("\n\n\n"), std::string::npos) << asked << ": two blank lines in a row";
      std::istringstream helpLines(help.output);
      for (std::string line; std::getline(helpLines, line);) EXPECT_LE(line.size(), 80u) << asked << ": " << line;
    }
  }
  // These two commands share the options for dialogs, seed and recording, so both helps are held
  // to the same wording, down to the short and long name of the output option.
  for (const char* command : {"filter", "play"}) {
    const Outcome help = RunHost(std::string(command) + " --help", testsupport::Streams::kStandardOutputOnly);
    for (const char* option : {"--dialog SCRIPT", "--seed N", "--record ACTIONS", "-o,--out OUT.json", "--module"}) {
      EXPECT_NE(help.output.find(option), std::string::npos) << command << " lacks " << option << ":\n" << help.output;
    }
  }
  std::istringstream listLines(list.output);
  for (std::string line; std::getline(listLines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST_F(CliTest, VersionPrintsTheProjectsVersion) {
  for (const char* asked : {"--version", "version"}) {
    const Outcome outcome = RunHost(asked, testsupport::Streams::kStandardOutputOnly);
    EXPECT_EQ(outcome.status, 0) << asked;
    // Compares the whole output, line break included, so a script can read the version without
    // having to strip other text.
    EXPECT_EQ(outcome.output, std::string("grifonet-host ") + GRIFONET_PROJECT_VERSION + "\n") << asked;
  }
}

// --name=value and the short -o read as --name value does.
TEST_F(CliTest, OptionsTakeTheirValueAfterAnEqualsSignAndOutHasAShortName) {
  drive.MakeCompanionFolder();
  const std::string selected = Native(drive.Local("C:\\GrifonetAi\\selected.json"));
  for (const std::string& out : {"--out=" + selected, "-o " + selected}) {
    // Without this the second spelling would pass on the file that the first one left. Called on a
    // path with no file, as in the first round, remove just returns false.
    std::filesystem::remove(selected);
    const Outcome outcome = RunHost("select " + kExample + " all " + out);
    EXPECT_EQ(outcome.status, 0) << out << ": " << outcome.output;
    EXPECT_TRUE(std::filesystem::exists(drive.Local("C:\\GrifonetAi\\selected.json"))) << out;
  }
  // The value x is refused before the job, so the message about --wait shows that the text after
  // the equals sign was taken as the option's value, without a cut having to run.
  const Outcome waited = RunHost("export " + kExample + " --module=" + kModule + " --wait=x");
  EXPECT_EQ(waited.status, 2) << waited.output;
  EXPECT_NE(waited.output.find("--wait needs a number of seconds"), std::string::npos) << waited.output;
}

TEST_F(CliTest, ScanPrintsThePropertyList) {
  const Outcome outcome = RunHost("scan " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("'SPEA'"), std::string::npos);
  EXPECT_NE(outcome.output.find("entry point        PluginMain"), std::string::npos);
}

// The module is loaded without a document here; besides the menu item, the test asks for an output
// with no warning in it.
TEST_F(CliTest, RunListsTheMenuItems) {
  const Outcome outcome = RunHost("run " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("\"To Grifonet...\" in group \"Print\""), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("warning"), std::string::npos) << outcome.output;
}

// Two kinds of broken input are told apart: text that ends in the middle of the JSON, and JSON
// that is well formed but holds a word where a number belongs. Both have to stop the export before
// the plot file is opened for writing.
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
  // The indices count from 0, so segments[1][1] is the second number of the second point, which is
  // the "two" above.
  EXPECT_NE(outcome.output.find("layers[0].art[0].segments[1][1]: expected a number"), std::string::npos)
      << outcome.output;
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;");
}

// A misspelled key would leave its shape, its handles or its page out of the cut unseen: every
// key the document does not know is refused with its place, before the module runs.
TEST_F(CliTest, ExportRefusesAnUnknownKeyOfTheDocumentNamingItsPlace) {
  drive.MakeCompanionFolder();
  drive.WritePlotFile("U1,1;");
  struct Case {
    const char* art;
    const char* message;
  };
  // The text stops inside the art list after one good path, so a misspelled shape that follows is
  // art[1]. Each case has to close the brackets left open here: a case that ends the list early
  // with "]" puts its key on the layer, and one that also closes the layers puts it on the
  // document.
  const std::string head = R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)"
                           R"({"type": "path", "segments": [[0, 0], [10, 0]]}, )";
  for (const Case& c : {
           Case{R"({"type": "path", "segmnts": [[0, 0], [10, 10]]}]}]})",
                R"(layers[0].art[1]: unknown key "segmnts" (the keys here: type, name, selected, closed, segments, children))"},
           Case{R"({"type": "path", "segments": [{"anchor": [0, 0], "outt": [5, 5]}]}]}]})",
                R"(layers[0].art[1].segments[0]: unknown key "outt")"},
           Case{R"({"type": "group", "children": [{"type": "path", "closd": true}]}]}]})",
                R"(layers[0].art[1].children[0]: unknown key "closd")"},
           Case{R"({"type": "text"}], "nmae": "Cut"}]})", R"(layers[0]: unknown key "nmae")"},
           Case{R"({"type": "text"}]}], "canvas": {"width": 100, "heigth": 100}})", R"(canvas: unknown key "heigth")"},
           Case{R"({"type": "text"}]}], "current-layer": 0})", R"(document: unknown key "current-layer")"},
       }) {
    // The same file is written anew for every case. The export is given a real module and a short
    // wait, so the misspelled key is the one thing in the way of a cut.
    const std::string document = WriteFile("C:\\GrifonetAi\\misspelled.json", head + c.art);
    const Outcome outcome = RunHost("export " + document + " --module " + kModule + " --wait 1");
    EXPECT_EQ(outcome.status, 2) << c.art << ": " << outcome.output;
    EXPECT_NE(outcome.output.find(std::string("misspelled.json: ") + c.message), std::string::npos)
        << c.art << ": " << outcome.output;
  }
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;");
}

// A job with nothing to cut is said to be so, and neither the module nor the plotter is
// bothered with it: the last job's plot file stays.
TEST_F(CliTest, ExportOfNothingToCutSaysSoAndLeavesThePlotFile) {
  ASSERT_EQ(RunHost("setup").status, 0);
  drive.WritePlotFile("U1,1;");
  // The layers text may run on past the list itself, because the document's last brace is added
  // after it; the third case uses this to set current_layer.
  struct Case {
    const char* what;
    const char* layers;
    const char* message;
  };
  // A single point has no line to cut, and neither has a path without segments inside a group, so
  // the second case holds three shapes and still nothing for the plotter. In the third,
  // current_layer counts from 0 and 1 means "Cut"; the one path on "Sketch" is only counted in the
  // message.
  for (const Case& c : {
           Case{"no art", R"([{"art": []}])", "the current layer, \"Layer 1\", holds no path of two points or more"},
           Case{"text and a lone point", R"([{"art": [{"type": "text"}, {"type": "path", "segments": [[5, 5]]},)"
                                         R"( {"type": "group", "children": [{"type": "path"}]}]}])",
                "holds no path of two points or more"},
           Case{"art on another layer", R"([{"name": "Sketch", "art": [{"type": "path", "segments": [[0, 0], [9, 9]]}]},)"
                                        R"( {"name": "Cut"}], "current_layer": 1)",
                "the current layer, \"Cut\", holds no path of two points or more (the other layers hold 1, which are "
                "not cut)"},
       }) {
    const std::string document = WriteFile("C:\\GrifonetAi\\empty.json",
                                           std::string(R"({"format": "grifonet-document", "version": 1, "layers": )") +
                                               c.layers + "}");
    const Outcome outcome = RunHost("export " + document + " --module " + kModule + " --wait 1");
    // Status 1 and not 2: the document is valid and was understood, there is just no work in it.
    EXPECT_EQ(outcome.status, 1) << c.what << ": " << outcome.output;
    EXPECT_NE(outcome.output.find("empty.json: nothing to cut: "), std::string::npos) << c.what << ": " << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.what << ": " << outcome.output;
    EXPECT_EQ(outcome.output.find("Module:"), std::string::npos) << c.what << ": the module is not started";
  }
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;");
}

// Text and images in a document file (an SVG converted with --keep-text) are not cut: the
// export names them, as the SVG import does, and cuts the paths beside them.
TEST_F(CliTest, ExportNamesTheTextAndImagesOfADocumentThatItDoesNotCut) {
  ASSERT_EQ(RunHost("setup").status, 0);
  struct Case {
    const char* art;
    const char* warning;
  };
  // The second case shows that the count goes into groups and that placed and raster art are added
  // up as images, 1 + 1 = 2. The line break at the end of each warning makes sure that nothing
  // else is listed after the counts.
  for (const Case& c : {
           Case{R"({"type": "text", "name": "OPEN"})", "not cut: 1 text element\n"},
           Case{R"({"type": "group", "children": [{"type": "text"}, {"type": "placed"}, {"type": "raster"}]})",
                "not cut: 2 images, 1 text element\n"},
       }) {
    const std::string document = WriteFile(
        "C:\\GrifonetAi\\sign.json", std::string(R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)") +
                                         R"({"type": "path", "segments": [[0, 0], [100, 0]]}, )" + c.art + "]}]}");
    const Outcome outcome = RunHost("export " + document + " --module " + kModule + " --wait 5");
    EXPECT_EQ(outcome.status, 0) << c.art << ": " << outcome.output;
    EXPECT_NE(outcome.output.find("warning: " + document + ": " + c.warning), std::string::npos)
        << c.art << ": " << outcome.output;
    // The summary of commands shows that the path beside the text was still cut and that the
    // warning did not end the export.
    EXPECT_NE(outcome.output.find("Commands: "), std::string::npos) << c.art << ": " << outcome.output;
  }
  // The counterpart of the cases above: a group that holds only a path must bring no warning, or a
  // person would learn to overlook it.
  const std::string pathsOnly = WriteFile(
      "C:\\GrifonetAi\\paths.json", R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)"
                                       R"({"type": "group", "children": [{"type": "path", "segments": [[0, 0], [9, 9]]}]}]}]})");
  const Outcome cut = RunHost("export " + pathsOnly + " --module " + kModule + " --wait 5");
  EXPECT_EQ(cut.status, 0) << cut.output;
  EXPECT_EQ(cut.output.find("not cut"), std::string::npos) << cut.output;
}

// The order matters: setup puts the companion in place, and the export then runs the module, which
// writes the plot file, before the companion's report is shown. No --wait is given, so this run
// also goes through the host's default waiting time.
TEST_F(CliTest, SetupThenExportCutsTheDrawingAndShowsTheCompanionsReport) {
  Outcome outcome = RunHost("setup");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  outcome = RunHost("export " + kExample + " --module " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Module: done"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("status: ok"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("VarselAi.plt"), std::string::npos);
}

// Making just the folder gets the export past its first check and lets the module write the plot
// file; what fails is the step after it, starting the companion. That is why the status is 1 while
// the plot file has content.
TEST_F(CliTest, ExportWithoutTheCompanionSaysSoAndFails) {
  drive.MakeCompanionFolder();
  const Outcome outcome = RunHost("export " + kExample + " --module " + kModule);
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("companion program could not be started"), std::string::npos) << outcome.output;
  EXPECT_FALSE(drive.ReadPlotFile().empty()) << "the plot file is written all the same";
}

TEST_F(CliTest, ExportOfADocumentOfSeveralLayersSaysThatOnlyTheCurrentOneIsCut) {
  drive.MakeCompanionFolder();
  const std::string document = WriteFile(
      "C:\\GrifonetAi\\layers.json",
      R"({"format": "grifonet-document", "version": 1, "current_layer": 1, "layers": [)"
      R"({"name": "Sketch", "art": [{"type": "path", "segments": [[0, 0], [100, 0]]}]},)"
      R"({"name": "Cut", "art": [{"type": "path", "segments": [[0, 0], [0, 100]]}]}]})");
  const Outcome outcome = RunHost("export " + document + " --module " + kModule + " --wait 1");
  // The status is left unchecked, since an export without a companion ends with 1, as the test of
  // the missing companion shows; here only the message and the plot file count.
  EXPECT_NE(outcome.output.find("Layers: 2; only the current layer, \"Cut\", is cut"), std::string::npos)
      << outcome.output;
  // Only the path on "Cut" is in the file. The range message further down puts the limit of 32
  // bits at 152202896 points, which is about 14.109 units to the point; 100 points come to 1410.9,
  // and the file holds 1410.
  EXPECT_EQ(drive.ReadPlotFile(), "U0,0;D0,1410;");
}

TEST_F(CliTest, AboutShowsTheBoxWithItsLines) {
  const Outcome outcome = RunHost("about --module " + kModule);
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  // The box's title line and its first text line are matched together with the line break between
  // them, so their order is checked as well.
  EXPECT_NE(outcome.output.find("+-- About Tutorial\n| A plug-in SDK sample.\n"), std::string::npos) << outcome.output;
}

TEST_F(CliTest, ExportRefusesADrawingPastThePlotRangeBeforeTheModuleSeesIt) {
  // The companion has to be installed for the last check to mean something: with none there, a
  // missing report would not show that the export stopped early.
  ASSERT_EQ(RunHost("setup").status, 0);
  drive.WritePlotFile("U1,1;");
  // At about 14.109 units to the point, 2e8 points would be some 2.8 thousand million units, past
  // the 2147483647 that a signed 32-bit number holds. The first shape is a harmless single point,
  // so the message has to name the second one, art[1], as the place.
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
  // Waits up to a second for a report, so a companion that was started and is slow to write would
  // still be noticed.
  EXPECT_EQ(drive.WaitForReport(1), "") << "the companion was not started";
}

// Something other than a regular file in the place of a fixed file of C:\GrifonetAi.
struct ForeignEntry {
  // One case of the table below. The Windows path serves twice: drive.Local turns it into the real
  // place where the entry is made, and the host's message has to name the file in its Windows
  // form. The link and FIFO kinds are used on the systems other than Windows only.
  const char* what;
  const char* windowsPath;
  enum Kind { kDirectory, kLink, kFifo } kind;
  const char* message;
};

TEST_F(CliTest, ExportRefusesWhatIsNotARegularFileInAFixedFilesPlace) {
  namespace fs = std::filesystem;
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
  ASSERT_EQ(RunHost("setup").status, 0);
  // The links point to this file, which lies outside the companion folder. A host that followed a
  // link would overwrite it, so its content tells whether that happened.
  const std::string elsewhere = drive.Local("C:\\elsewhere.txt");
  for (const ForeignEntry& c : cases) {
    std::ofstream(elsewhere, std::ios::binary) << "untouched";
    const std::string place = drive.Local(c.windowsPath);
    std::error_code ignored;
    // Clears what setup or an earlier export may have put in this place. The overload with an
    // error code is taken so that a failure does not throw out of the test; on a link, remove_all
    // removes the link and not the file it points to.
    fs::remove_all(place, ignored);
    switch (c.kind) {
      case ForeignEntry::kDirectory:
        fs::create_directory(place);
        break;
      case ForeignEntry::kLink:
        fs::create_symlink(elsewhere, place);
        break;
      case ForeignEntry::kFifo:
#ifndef _WIN32
        // Opening a FIFO for writing waits until someone reads from it, so the host has to look at
        // the kind of the entry before it opens the file; otherwise this export would hang.
        ASSERT_EQ(mkfifo(place.c_str(), 0644), 0);
#endif
        break;
    }
    const Outcome outcome = RunHost("export " + kExample + " --module " + kModule + " --wait 1");
    EXPECT_EQ(outcome.status, 2) << c.what << ":\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << c.what << ":\n" << outcome.output;
    // The name at the head of the message is checked apart from the reason, so a case cannot pass
    // on a complaint about some other fixed file.
    EXPECT_NE(outcome.output.find(std::string("grifonet-host: ") + c.windowsPath), std::string::npos)
        << c.what << ":\n" << outcome.output;
    std::ifstream in(elsewhere, std::ios::binary);
    std::string left;
    std::getline(in, left);
    EXPECT_EQ(left, "untouched") << c.what;
    // The next case may use the same place or need it free: a folder left as the report would have
    // the following exports refused for the wrong reason.
    fs::remove_all(place, ignored);
  }
  std::error_code ignored;
  fs::remove(elsewhere, ignored);
}

#ifndef _WIN32
// A file-size limit ends a write as a full disk does: the export is reported as failed and the
// plot file left empty, where the limit's signal would end the host with half a file written.
TEST_F(CliTest, AnExportPastTheFileSizeLimitFailsAndEmptiesThePlotFile) {
  // No companion: one started by the export could open the emptied plot file just as the host
  // looks at why the export failed, and the host would then say another program holds it.
  drive.MakeCompanionFolder();
  // Gives 2000 points, with x going round from 100 to 399 and y from 100 to 106. A command such as
  // "D1410,1410;" takes 11 bytes, so the cut needs around 22000 bytes, well past the limit of
  // 4096.
  std::string segments;
  for (int i = 0; i < 2000; ++i) {
    segments += (i == 0 ? "[" : ", [") + std::to_string(100 + i % 300) + ", " + std::to_string(100 + i % 7) + "]";
  }
  // Written by the test and not by the limited host, so the document itself may be larger than the
  // limit.
  const std::string large = WriteFile("C:\\GrifonetAi\\large.json",
                                      R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)"
                                      R"({"type": "path", "segments": [)" + segments + "]}]}]}");
  const long limit = 4096;  // the commands take about five times that
  const Outcome outcome = testsupport::RunHostWithFileLimit(limit, "export " + large + " --module " + kModule + " --wait 1");
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("could not open or write the plot file C:\\GrifonetAi\\VarselAi.plt"), std::string::npos)
      << outcome.output;
  // Both checks are needed to tell an emptied plot file from one that was removed.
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
    // Takes the lock with the same function on the file's Windows name, and 0 means that it was
    // opened. The handle has to stay open for the whole run of the host.
    ASSERT_EQ(OpenFileExclusive(&held, "C:\\GrifonetAi\\VarselAi.plt", "w"), 0);
    const Outcome outcome = RunHost("export " + kExample + " --module " + kModule + " --wait 1");
    // Lets go of the plot file before the second part, whose export has to get as far as the
    // module's work on the curves and not stop at the lock again.
    std::fclose(held);
    EXPECT_EQ(outcome.status, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("grifonet-host: another program holds the plot file C:\\GrifonetAi\\VarselAi.plt"),
              std::string::npos)
        << outcome.output;
  }
  {
    // A path of runs 300 million points long: more points than the host's flattener hands out.
    std::string segments;
    // Even points lie at x = 1.5e8 and odd ones at -1.5e8, just inside the range of 152202896
    // points, so the check of the range lets the document through and the failure comes from the
    // flattening.
    for (int i = 0; i < 200; ++i) segments += std::string(i == 0 ? "" : ",") + (i % 2 != 0 ? "[-1.5e8, " : "[1.5e8, ") +
                                              std::to_string(i * 10) + "]";
    // The short path in front takes number 0, so the failing one is path 1: the message has to
    // find the path at fault and not simply name the first.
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


// The plot file of an earlier job is held by another program, so the module cannot write this
// job's: the command says so, gives no figures of the earlier file, and does not wait for a
// companion report.
TEST_F(CliTest, AFailedExportGivesNoFiguresOfAnOlderPlotFileAndWaitsForNoReport) {
  // No companion: one started by the export would wait for the file and read it afterwards.
  drive.MakeCompanionFolder();
  // Four commands, so a host that read this older file would print "Commands: 4", the text looked
  // for below.
  drive.WritePlotFile("U1,1;D400,1;D400,400;D1,1;");
  const std::string plotPath = drive.Local("C:\\GrifonetAi\\VarselAi.plt");
#ifdef _WIN32
  // Opened for reading, so the old content stays, but with a sharing mode that refuses other
  // programs both reading and writing.
  const int held = _sopen(plotPath.c_str(), _O_RDONLY | _O_BINARY, _SH_DENYRW);
  ASSERT_GE(held, 0);
#else
  const int held = open(plotPath.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  // This kind of lock binds only programs that ask for it themselves; it does not stop a plain
  // read or write. The file is open for reading only, so its content is kept for the comparison at
  // the end.
  ASSERT_EQ(flock(held, LOCK_EX), 0);
#endif
  const Outcome outcome = RunHost("export " + kExample + " --module " + kModule + " --wait 30 --preview " +
                                  Native(drive.Local("C:\\cut.svg")));
#ifdef _WIN32
  // The file has to be released before ReadPlotFile, which the sharing mode would otherwise shut
  // out as well.
  _close(held);
#else
  close(held);
#endif
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("Commands: none written by this export"), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("Commands: 4"), std::string::npos) << outcome.output;
  // The wait of 30 seconds is given on purpose: a host that still waited for a report would
  // mention the companion here, after half a minute.
  EXPECT_EQ(outcome.output.find("Companion"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("another program holds the plot file"), std::string::npos) << outcome.output;
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;D400,1;D400,400;D1,1;");
  EXPECT_FALSE(std::filesystem::exists(drive.Local("C:\\cut.svg"))) << "no preview of a cut this export did not write";
}

// A dry run cuts with the real module into a scratch drive C: the real plot file, report and
// companion are left alone, the summary and preview are this drawing's, and the scratch goes.
TEST_F(CliTest, ADryRunCutsIntoAScratchDriveAndLeavesTheRealOneAlone) {
  // Installed although it must not run: only with a companion in place does a missing report show
  // that the dry run left it alone.
  drive.InstallCompanion();
  drive.WritePlotFile("U1,1;");
  const std::string preview = Native(drive.Local("C:\\dry.svg"));
  const Outcome outcome = RunHost("export " + kExample + " --module " + kModule + " --dry-run --preview " + preview);
  // These two checks come ahead of the split by platform, because the real drive has to be
  // untouched both where the dry run works and where it is refused.
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;");
  EXPECT_FALSE(std::filesystem::exists(drive.Local("C:\\GrifonetAi\\VarselAi.report.txt"))) << "no companion ran";
#ifdef _WIN32
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("--dry-run needs the Linux build"), std::string::npos) << outcome.output;
  EXPECT_FALSE(std::filesystem::exists(drive.Local("C:\\dry.svg")));
#else
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  // The figures belong to the example document and the way its curves are divided: 3443 bytes over
  // 313 commands is 11 bytes each on average. A change to either moves them.
  EXPECT_NE(outcome.output.find("Commands: 313 (3443 bytes)"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("Dry run: nothing was sent to the plotter"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("Module: done"), std::string::npos) << outcome.output;
  EXPECT_TRUE(std::filesystem::exists(drive.Local("C:\\dry.svg")));
  // Cuts the scratch file's path out of the summary: the 11 skips "Plot file: ", and the path ends
  // before the " (" that follows it.
  const std::size_t start = outcome.output.find("Plot file: ") + 11;
  const std::string scratchPlot = outcome.output.substr(start, outcome.output.find(" (", start) - start);
  EXPECT_NE(scratchPlot.find("grifonet-dry-run-"), std::string::npos) << scratchPlot;
  // The plot file lies in the companion folder of the scratch drive, so the first parent_path
  // gives that folder and the second the drive's own folder, which has to be gone as a whole.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(scratchPlot).parent_path().parent_path()))
      << "the scratch drive C is removed";
#endif
}

// A message about a file of drive C says where a person finds it on this machine: on Linux the
// folder that stands for drive C, under Wine the Unix file of the prefix's drive C.
TEST_F(CliTest, AMissingCompanionFolderIsNamedWithItsPlaceOnThisMachine) {
  // Nothing has made the companion folder on this fresh drive, so the export stops at its first
  // check with status 2.
  const Outcome outcome = RunHost("export " + kExample + " --module " + kModule);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
#ifdef _WIN32
  // scripts/wine-run names the prefix; on Windows itself C:\GrifonetAi is its own place.
  if (std::getenv("WINEPREFIX") == nullptr) GTEST_SKIP() << "not under Wine";
  // The Unix path of the prefix is not known to the test, so it asks only for a path that begins
  // with a slash, and then, from that point on, for the folder's name at its end.
  const std::size_t here = outcome.output.find("C:\\GrifonetAi (here /");
  ASSERT_NE(here, std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("/GrifonetAi) does not exist", here), std::string::npos) << outcome.output;
#else
  // Here the place is known exactly, so the whole path is compared.
  EXPECT_NE(outcome.output.find("C:\\GrifonetAi (here " + drive.Local("C:\\GrifonetAi") + ") does not exist"),
            std::string::npos)
      << outcome.output;
#endif
}

}  // namespace
