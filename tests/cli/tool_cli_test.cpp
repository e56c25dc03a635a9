// grifonet-host select and click, run as a person runs them, and the road from a drawing to
// the plot file: select, click with the tool, export what was drawn.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/document/document.h"
#include "hostsim/document/document_file.h"
#include "hostsim/clicks/path_selection.h"
#include "plotfile/regular_file.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Outcome;

// Runs the host program as a child process and checks its printed text, its exit status and the
// documents it saves. The fixture writes a fresh two-path drawing for each test, and Scratch gives
// each test file names of its own. One test chains select, click and export, each step reading
// what an earlier one saved, so their order matters. The parameterized suite runs one mistaken
// command line per case and checks that no document was written or altered.
constexpr int kLongestRunSeconds = 60;

// A file of this test's own in the build folder: ctest runs the cases side by side.
std::string Scratch(const std::string& name) {
  // In a parameterized case the name holds a slash, as in
  // SaysWhatIsWrongAndChangesNothing/NoPoint, which would lead into a folder that does not exist;
  // the loop below makes it an underscore. GoogleTest has a current test only while one runs, so
  // Scratch must not be called before that.
  std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : test) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return std::string(GRIFONET_BUILD_DIR) + "/tool_cli_test_" + test + "_" + name;
}

// grifonet-host with these words, stopped after kLongestRunSeconds.
Outcome RunHost(const std::vector<std::string>& words) {
  testsupport::RunOptions options;
  options.timeoutSeconds = kLongestRunSeconds;
  return testsupport::RunHost(words, options);
}

// A closed triangle and an open line, neither selected.
const char kDrawing[] = R"({"format": "grifonet-document", "version": 1, "layers": [{"name": "Cut", "art": [
  {"type": "path", "closed": true, "segments": [[0, 0], [28.35, 0], [28.35, 14.175]]},
  {"type": "path", "segments": [[10, 20], [-5, 50]]}]}]})";

class ToolCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    // The temporary stream closes at the end of the statement, so the whole drawing is on disk
    // before a child process opens it.
    std::ofstream(Scratch("drawing.json"), std::ios::binary | std::ios::trunc) << kDrawing;
  }
  void TearDown() override {
    // The names the tests here pass to Scratch; a new one must be added or its file stays in the
    // build folder. With the error_code a failed removal does not throw.
    for (const char* name : {"drawing.json", "selected.json", "clicked.json", "refused.json"}) {
      std::error_code ignored;
      fs::remove(Scratch(name), ignored);
    }
  }

  static hostsim::Document Load(const std::string& path) {
    hostsim::Document document;
    std::string error;
    // EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns a document.
    EXPECT_TRUE(hostsim::LoadDocumentFile(path, &document, &error)) << error;
    return document;
  }
};

TEST_F(ToolCommandTest, SelectClickAndExportWhatWasDrawn) {
  testsupport::ScratchDriveC drive;
  drive.InstallCompanion();

  // Paths count from 0, so 1 names the open line and leaves the triangle unselected.
  Outcome selected = RunHost({"select", Scratch("drawing.json"), "1", "--out", Scratch("selected.json")});
  ASSERT_EQ(selected.status, 0) << selected.output;
  EXPECT_NE(selected.output.find("Selected paths: 1 (1 of 2 paths)"), std::string::npos) << selected.output;

  // Two clicks extend the selected line; the file it came from is unchanged.
  Outcome clicked =
      RunHost({"click", Scratch("selected.json"), "56.7,28.35", "85.05,28.35", "--out", Scratch("clicked.json")});
  ASSERT_EQ(clicked.status, 0) << clicked.output;
  EXPECT_NE(clicked.output.find("Tool: \"Tutorial Line Tool\"\n"
                                "Click 1 at 56.7, 28.35: done\n"
                                "Click 2 at 85.05, 28.35: done\n"
                                "Selected path: 4 segments, open\n"
                                "  0: 10, 20\n  1: -5, 50\n  2: 56.7, 28.35\n  3: 85.05, 28.35\n"),
            std::string::npos)
      << clicked.output;
  EXPECT_EQ(hostsim::PathsInOrder(Load(Scratch("selected.json")))[1]->segments.size(), 2u);

  // With nothing selected the next click starts a path of its own; select saves over its input
  // when -o names it.
  Outcome none = RunHost({"select", Scratch("clicked.json"), "none", "-o", Scratch("clicked.json")});
  ASSERT_EQ(none.status, 0) << none.output;
  Outcome started = RunHost({"click", Scratch("clicked.json"), "0,28.35", "--out", Scratch("clicked.json")});
  ASSERT_EQ(started.status, 0) << started.output;
  EXPECT_NE(started.output.find("Selected path: 1 segment, open\n  0: 0, 28.35\n"), std::string::npos)
      << started.output;
  const hostsim::Document drawn = Load(Scratch("clicked.json"));
  // The drawing's two paths and the one the last click started, which is also the single selected
  // one.
  ASSERT_EQ(hostsim::PathsInOrder(drawn).size(), 3u);
  EXPECT_EQ(hostsim::SelectedPaths(drawn).size(), 1u);

  // The export does not wait for the companion here; the test reads its report itself.
  Outcome exported = RunHost({"export", Scratch("clicked.json"), "--wait", "0"});
  EXPECT_NE(exported.output.find("Module: done"), std::string::npos) << exported.output;
  // The triangle closed, the line with its two new points, the one-point path: a lone pen-up.
  EXPECT_EQ(drive.ReadPlotFile(), "U0,0;D400,0;D400,200;D0,0;U141,282;D-70,705;D800,400;D1200,400;U0,400;");
  const std::string report = drive.WaitForReport(20);
  EXPECT_NE(report.find("status: ok\n"), std::string::npos) << report;
  // One pen-up starts each of the three paths; the triangle and the line add three pen-downs each,
  // the single point none.
  EXPECT_NE(report.find("commands: 9 (3 pen up, 6 pen down)"), std::string::npos) << report;
}

struct Refusal {
  const char* what;
  // The first word is the command itself, and OUT stands for the document that must not appear.
  std::vector<std::string> words;  // after the command's name; DRAWING stands for the file
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Refusal's namespace;
// without it a failing case is shown as raw bytes.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.what; }

class ToolCommandRefusalTest : public ToolCommandTest, public testing::WithParamInterface<Refusal> {};

TEST_P(ToolCommandRefusalTest, SaysWhatIsWrongAndChangesNothing) {
  std::vector<std::string> words;
  for (const std::string& word : GetParam().words) {
    // Scratch needs a running test for its names, and the table is built before one runs, so the
    // placeholders are replaced here.
    words.push_back(word == "DRAWING" ? Scratch("drawing.json") : word == "OUT" ? Scratch("refused.json") : word);
  }
  const Outcome run = RunHost(words);
  EXPECT_EQ(run.status, 2) << run.output;
  EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
  EXPECT_EQ(plotfile::ReadWholeTextFile(Scratch("drawing.json")), kDrawing);
  EXPECT_FALSE(fs::exists(Scratch("refused.json"))) << "no document is saved";
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ToolCommandRefusalTest,
    testing::Values(
        Refusal{"PointWithoutComma", {"click", "DRAWING", "1,2", "3;4", "-o", "OUT"},
                "click: \"3;4\" is not a point X,Y"},
        Refusal{"PointWithAWord", {"click", "DRAWING", "1,y", "-o", "OUT"}, "click: \"1,y\" is not a point X,Y"},
        Refusal{"PointWithThreeNumbers", {"click", "DRAWING", "1,2,3", "-o", "OUT"}, "click: \"1,2,3\" is not a point X,Y"},
        Refusal{"PointWithABlank", {"click", "DRAWING", "1, 2", "-o", "OUT"}, "click: \"1, 2\" is not a point X,Y"},
        Refusal{"PointBeyondAFloat", {"click", "DRAWING", "1e39,0", "-o", "OUT"}, "click: \"1e39,0\" is not a point X,Y"},
        Refusal{"PointNotANumber", {"click", "DRAWING", "0,nan", "-o", "OUT"}, "click: \"0,nan\" is not a point X,Y"},
        Refusal{"PointJustPastThePlotRange", {"click", "DRAWING", "1,2", "152202912,0", "-o", "OUT"},
                "click 2 at 152202912,0: x 152202912 points is past the plot range (+-152202896 points"},
        Refusal{"PointFarPastThePlotRange", {"click", "DRAWING", "0,-2e8", "-o", "OUT"},
                "click 1 at 0,-2e8: y -200000000 points is past the plot range"},
        Refusal{"NoPoint", {"click", "DRAWING", "-o", "OUT"}, "usage: grifonet-host click"},
        Refusal{"NoSuchPath", {"select", "DRAWING", "0", "2", "-o", "OUT"},
                "select: there is no path 2: the document has 2 paths, 0 to 1"},
        Refusal{"AllWithAnIndex", {"select", "DRAWING", "all", "0", "-o", "OUT"}, "select: 'all' stands alone"},
        Refusal{"SelectWithoutOut", {"select", "DRAWING", "all"},
                "select: -o,--out OUT.json is missing: the command makes a document (give - for standard output)"},
        Refusal{"ClickWithoutOut", {"click", "DRAWING", "1,2"}, "click: -o,--out OUT.json is missing"},
        Refusal{"NotAnIndex", {"select", "DRAWING", "-1", "-o", "OUT"},
                "select: \"-1\" is neither a path index nor 'all' or 'none'"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.what); });

}  // namespace
