// grifonet-host with SVG drawings: a bad drawing is refused before the module runs, so the
// plot file stays as it was; a good one is cut, pictured with --preview, and converted to a
// document that cuts the same. The Windows build refuses SVG and points to convert.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"


namespace {

using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

// These tests run the host program on files placed on a scratch drive C and judge it by its exit
// status, the text it printed and the files it left. A refused command is expected to end with 2,
// a finished one with 0. The plot file is the link between export runs: its text before and after
// a run shows whether anything was cut. Tests that need the host to read an SVG are compiled,
// wholly or in part, for other platforms than Windows.
const std::string kModule = Native(GRIFONET_MODULE_PATH);

class SvgExportCliTest : public testing::Test {
 protected:
  // The tests write below C:\GrifonetAi, and an ofstream creates no missing folders.
  void SetUp() override { drive.MakeCompanionFolder(); }

  // Binary mode keeps each line break as the single byte given here. The stream is a temporary, so
  // it is closed, and the file complete, before the path is returned in the form the command line
  // takes.
  std::string WriteFile(const char* windowsPath, const std::string& text) {
    const std::string path = drive.Local(windowsPath);
    std::ofstream(path, std::ios::binary) << text;
    return Native(path);
  }

  // GoogleTest builds a new fixture for each test, so every test starts with a ScratchDriveC
  // object of its own.
  testsupport::ScratchDriveC drive;
};

TEST_F(SvgExportCliTest, ABadDrawingIsRefusedAndThePlotFileStaysAsItWas) {
  // Known text to compare with at the end: a run that cut, emptied or removed the plot file would
  // change it.
  drive.WritePlotFile("U1,1;D2,2;");
  // The first path is well formed and the second breaks off after one coordinate, with Q where the
  // y of L should be. So the test also covers a drawing of which a part could have been cut.
  const std::string broken = WriteFile("C:\\GrifonetAi\\broken.svg",
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n"
                                       "<path d=\"M0 0 L 5 5\"/>\n<path id=\"bad\" d=\"M0 0 L 5 Q\"/>\n</svg>\n");
  const Outcome outcome = RunHost("export " + broken + " --module " + kModule + " --preview " + broken + ".png");
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("broken.svg"), std::string::npos) << outcome.output;
#ifndef _WIN32
  EXPECT_NE(outcome.output.find("broken.svg:3: <path id=\"bad\">"), std::string::npos) << outcome.output;
#else
  EXPECT_NE(outcome.output.find("grifonet-host convert"), std::string::npos) << outcome.output;
#endif
  EXPECT_EQ(outcome.output.find("Module:"), std::string::npos) << "the module never ran";
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;D2,2;");
}

TEST_F(SvgExportCliTest, OtherKindsOfFileAreRefusedByName) {
  // The content starts like a real DXF file, and the refusal has to name the file. No SVG is
  // involved, so the same message is expected on every platform.
  const std::string drawing = WriteFile("C:\\GrifonetAi\\drawing.dxf", "0\nSECTION\n");
  const Outcome outcome = RunHost("export " + drawing + " --module " + kModule);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("drawing.dxf: not a drawing this host reads"), std::string::npos) << outcome.output;
}

#ifndef _WIN32
// A file that cannot be opened gives an empty string, so a search in the result fails the test
// instead of ending it.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SvgExportCliTest, CutsPicturesAndConvertsADrawing) {
  // This is the one test here whose exports run through to a cut, and the one that installs the
  // companion.
  drive.InstallCompanion();
  const std::string drawing = Native(std::string(GRIFONET_SOURCE_DIR) + "/examples/leaf-badge.svg");
  const std::string preview = drive.Local("C:\\GrifonetAi\\preview.svg");
  Outcome outcome = RunHost("export " + drawing + " --module " + kModule + " --preview " + preview);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Preview: " + preview), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("status: ok"), std::string::npos) << outcome.output;
  // Kept in memory because the second export below writes to the same plot file.
  const std::string fromSvg = drive.ReadPlotFile();
  // Without this check two empty plot files would compare equal at the end.
  ASSERT_FALSE(fromSvg.empty());
  EXPECT_NE(ReadFile(preview).find("<polyline"), std::string::npos);

  // Second half of the round trip: the same drawing goes through convert to JSON, and that
  // document is exported in its turn.
  const std::string document = drive.Local("C:\\GrifonetAi\\leaf-badge.json");
  outcome = RunHost("convert " + drawing + " " + document);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Converted"), std::string::npos) << outcome.output;
  outcome = RunHost("export " + document + " --module " + kModule);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(drive.ReadPlotFile(), fromSvg) << "the converted document cuts the same";
}
#endif

// What the drawing did not get as it asked is said on standard error; the command succeeds.
TEST_F(SvgExportCliTest, WarningsArePrintedAndTheDrawingIsConverted) {
  const std::string drawing = WriteFile("C:\\GrifonetAi\\warned.svg",
                                        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">\n"
                                        "<use href=\"#missing\"/><path d=\"M0 0 L 5 5\"/></svg>\n");
  const Outcome outcome = RunHost("convert " + drawing + " " + drive.Local("C:\\GrifonetAi\\warned.json"));
#ifndef _WIN32
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("grifonet-host: warning: " + drawing + ":2: <use>: use refers to #missing"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("warning: " + drawing + ":1: <svg>: the drawing's width and height"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("Converted"), std::string::npos) << outcome.output;
#else
  // On Windows the same command is refused outright, so there are no warnings to look for.
  EXPECT_EQ(outcome.status, 2) << outcome.output;
#endif
}

// A folder named like a drawing is refused as what it is, not as malformed XML.
TEST_F(SvgExportCliTest, AFolderIsRefusedByItsKind) {
  // The name ends like a compressed drawing, so only a look at what the path is can tell it from
  // one.
  const std::string folder = drive.Local("C:\\GrifonetAi\\folder.svgz");
  std::filesystem::create_directories(folder);
  const Outcome outcome = RunHost("convert " + Native(folder) + " " + drive.Local("C:\\GrifonetAi\\f.json"));
  EXPECT_EQ(outcome.status, 2) << outcome.output;
#ifndef _WIN32
  EXPECT_NE(outcome.output.find("is a directory, not a file to read"), std::string::npos) << outcome.output;
#endif
}

TEST_F(SvgExportCliTest, ConvertWritesOnlyDocuments) {
  // The source is already a document, so this test needs no SVG reading and runs on Windows too.
  // The same source is then converted to a .json name, which shows that the target's name alone
  // caused the refusal.
  const std::string source = Native(std::string(GRIFONET_SOURCE_DIR) + "/examples/square-and-curve.json");
  Outcome outcome = RunHost("convert " + source + " " + drive.Local("C:\\GrifonetAi\\copy.svg"));
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("the converted document is a .json file"), std::string::npos) << outcome.output;
  outcome = RunHost("convert " + source + " " + drive.Local("C:\\GrifonetAi\\copy.json"));
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

#ifndef _WIN32
// What convert writes, export reads: a drawing whose document would pass the document file's
// limit (a path of 30,000 segments used 40 times: some 70 MB of document from 90 KB of SVG)
// is refused before anything is written.
TEST_F(SvgExportCliTest, ConvertRefusesADocumentLargerThanADocumentFileMayBe) {
  std::string d = "M0 0";
  // Adds 29,999 segments whose neighbouring points all differ: i = 250 gives " L50 2" and the
  // last, i = 29999, gives " L99 299".
  for (int i = 1; i < 30000; ++i) d += " L" + std::to_string(i % 100) + " " + std::to_string(i / 100);
  std::string uses;
  // A path inside defs is not drawn itself, so only these 40 copies count, each shifted by one
  // more unit, from 0 to 39. The points stay well inside the 1000 by 1000 drawing.
  for (int i = 0; i < 40; ++i) uses += "<use href=\"#p\" x=\"" + std::to_string(i) + "\"/>";
  const std::string drawing = WriteFile("C:\\GrifonetAi\\long.svg",
                                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">"
                                        "<defs><path id=\"p\" stroke=\"red\" d=\"" + d + "\"/></defs>" + uses + "</svg>\n");
  const std::string target = drive.Local("C:\\GrifonetAi\\long.json");
  const Outcome outcome = RunHost("convert " + drawing + " " + target);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find(target + ": not saved: the document would take "), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("more than the 64 MB a document file may have"), std::string::npos) << outcome.output;
  // The refusal must leave no file at all under the target name, not even a partial one.
  EXPECT_FALSE(std::filesystem::exists(target));
}
#endif

}  // namespace
