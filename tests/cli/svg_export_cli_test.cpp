// grifonet-host with SVG drawings: a bad drawing is refused before the module runs, so the
// plot file stays as it was; a good one is cut, pictured with --preview, and converted to a
// document that cuts the same. The Windows build refuses SVG and points to convert.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/documents.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"


namespace {

using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

const std::string kModule = Native(GRIFONET_MODULE_PATH);

class SvgExportCliTest : public testing::Test {
 protected:
  void SetUp() override { drive.MakeCompanionFolder(); }

  std::string WriteFile(const char* windowsPath, const std::string& text) {
    const std::string path = drive.Local(windowsPath);
    std::ofstream(path, std::ios::binary) << text;
    return Native(path);
  }

  testsupport::ScratchDriveC drive;
};

TEST_F(SvgExportCliTest, ABadDrawingIsRefusedAndThePlotFileStaysAsItWas) {
  drive.WritePlotFile("U1,1;D2,2;");
  const std::string broken = WriteFile("C:\\GrifonetAi\\broken.svg",
                                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n"
                                       "<path stroke=\"black\" d=\"M0 0 L 5 5\"/>\n<path id=\"bad\" d=\"M0 0 L 5 Q\"/>\n</svg>\n");
  // A preview of a kind this build draws: the Windows build refuses a .png one before the
  // drawing is read.
#ifndef _WIN32
  const std::string preview = broken + ".png";
#else
  const std::string preview = broken + ".preview.svg";
#endif
  const Outcome outcome = RunHost("export " + broken + " --module " + kModule + " --preview " + preview);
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
  const std::string drawing = WriteFile("C:\\GrifonetAi\\drawing.dxf", "0\nSECTION\n");
  const Outcome outcome = RunHost("export " + drawing + " --module " + kModule);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("drawing.dxf: not a drawing this host reads"), std::string::npos) << outcome.output;
}

#ifndef _WIN32
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(SvgExportCliTest, CutsPicturesAndConvertsADrawing) {
  drive.InstallCompanion();
  const std::string drawing = Native(std::string(GRIFONET_SOURCE_DIR) + "/examples/leaf-badge.svg");
  const std::string preview = drive.Local("C:\\GrifonetAi\\preview.svg");
  Outcome outcome = RunHost("export " + drawing + " --module " + kModule + " --preview " + preview);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Preview: " + preview), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("status: ok"), std::string::npos) << outcome.output;
  const std::string fromSvg = drive.ReadPlotFile();
  ASSERT_FALSE(fromSvg.empty());
  EXPECT_NE(ReadFile(preview).find("<polyline"), std::string::npos);

  const std::string document = drive.Local("C:\\GrifonetAi\\leaf-badge.json");
  outcome = RunHost("convert " + drawing + " " + document);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Converted"), std::string::npos) << outcome.output;
  outcome = RunHost("export " + document + " --module " + kModule);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(drive.ReadPlotFile(), fromSvg) << "the converted document cuts the same";
}

// Lettering is cut as its outlines; with --keep-text it stays text, which is not cut, and the
// command counts the texts that leaves out.
TEST_F(SvgExportCliTest, TextIsCutAsOutlinesUnlessKeptAsText) {
  drive.InstallCompanion();
  const std::string drawing = WriteFile("C:\\GrifonetAi\\hello.svg",
                                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"50\">\n"
                                        "<text x=\"10\" y=\"30\" font-family=\"DejaVu Sans\">Hello</text></svg>\n");
  Outcome outcome = RunHost("export " + drawing + " --module " + kModule);
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("Document: " + drawing + " (7 paths"), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("Commands: 0 "), std::string::npos) << outcome.output;
  EXPECT_EQ(outcome.output.find("warning"), std::string::npos) << outcome.output;

  const std::string document = drive.Local("C:\\GrifonetAi\\hello.json");
  outcome = RunHost("convert " + drawing + " " + document + " --keep-text");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("warning: " + drawing + ": not cut: 1 text element\n"), std::string::npos)
      << outcome.output;
  EXPECT_NE(ReadFile(document).find("\"text\""), std::string::npos) << "kept as text art";
  // Kept as text, the drawing holds nothing to cut: said, and the plot file is left alone.
  outcome = RunHost("export " + drawing + " --keep-text --module " + kModule);
  EXPECT_EQ(outcome.status, 1) << outcome.output;
  EXPECT_NE(outcome.output.find("not cut: 1 text element"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("nothing to cut"), std::string::npos) << outcome.output;
}
#endif

// What the drawing did not get as it asked is said on standard error; the command succeeds.
TEST_F(SvgExportCliTest, WarningsArePrintedAndTheDrawingIsConverted) {
  const std::string drawing = WriteFile("C:\\GrifonetAi\\warned.svg",
                                        "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">\n"
                                        "<use href=\"#missing\"/><path stroke=\"black\" d=\"M0 0 L 5 5\"/></svg>\n");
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
  EXPECT_EQ(outcome.status, 2) << outcome.output;
#endif
}

#ifndef _WIN32
// Lines of the output that hold the piece.
std::vector<std::string> LinesWith(const std::string& output, const std::string& piece) {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.find(piece) != std::string::npos) lines.push_back(line);
  }
  return lines;
}

// What the cut does not take is named in one warning, kind by kind, by both commands that
// read drawings; what is not drawn at all (hidden, or only defined) is not in it. Text counts
// where it is kept as text.
TEST_F(SvgExportCliTest, WhatIsNotCutIsCountedInOneWarning) {
  drive.InstallCompanion();
  const std::string drawing = WriteFile(
      "C:\\GrifonetAi\\left-out.svg",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100mm\" height=\"100mm\" viewBox=\"0 0 100 100\">\n"
      "<defs><pattern id=\"p\" width=\"4\" height=\"4\"><rect width=\"2\" height=\"2\"/></pattern>"
      "<linearGradient id=\"g\"/><image id=\"defined\" width=\"5\" height=\"5\"/></defs>\n"
      "<image width=\"5\" height=\"5\"/><g><image width=\"5\" height=\"5\"/></g>"
      "<use href=\"#defined\"/><image visibility=\"hidden\" width=\"5\" height=\"5\"/>\n"
      "<text>one</text><text>two</text><foreignObject width=\"5\" height=\"5\"/>\n"
      "<rect width=\"10\" height=\"10\" fill=\"url(#p)\"/><circle r=\"5\" style=\"fill:url(#p)\"/>"
      "<rect x=\"20\" width=\"10\" height=\"10\" fill=\"url(#g)\"/>"
      "<rect x=\"40\" width=\"10\" height=\"10\" fill=\"url(#missing) red\"/>\n"
      "<path d=\"M0 50 L90 50\" stroke=\"black\" stroke-width=\"2\"/>"
      "<path d=\"M0 60 L90 60\" stroke=\"black\" stroke-width=\"0.5\" stroke-dasharray=\"2 1\"/>\n"
      "</svg>\n");
  const std::string expected = drawing +
                               ": not cut: 3 images, 2 text elements, 1 foreignObject, 2 pattern fills that only "
                               "colour an area, 1 gradient fill that only colours an area";
  const std::string strokes = drawing +
                              ": 1 stroke is wider than 1 mm (up to 2.0 mm): strokes are cut along their centre "
                              "line, not around their width; 1 stroke is dashed: dashes are cut as whole lines";
  const std::string commands[] = {"convert " + drawing + " " + drive.Local("C:\\GrifonetAi\\left-out.json") + " --keep-text",
                                  "export " + drawing + " --keep-text --module " + kModule};
  for (const std::string& command : commands) {
    const Outcome outcome = RunHost(command);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(LinesWith(outcome.output, "not cut"), std::vector<std::string>{"grifonet-host: warning: " + expected})
        << command << "\n" << outcome.output;
    EXPECT_EQ(LinesWith(outcome.output, "centre line"), std::vector<std::string>{"grifonet-host: warning: " + strokes})
        << command << "\n" << outcome.output;
  }
}

TEST_F(SvgExportCliTest, ADrawingThatIsCutWholeHasNoSuchWarning) {
  const std::string drawing = WriteFile("C:\\GrifonetAi\\whole.svg",
                                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10mm\" height=\"10mm\">\n"
                                        "<path d=\"M0 0 L 5 5\" stroke=\"black\" stroke-width=\"3\"/></svg>\n");
  const Outcome outcome = RunHost("convert " + drawing + " " + drive.Local("C:\\GrifonetAi\\whole.json"));
  EXPECT_EQ(outcome.status, 0) << outcome.output;
  EXPECT_EQ(outcome.output.find("warning"), std::string::npos) << outcome.output;
}
#endif

// A folder named like a drawing is refused as what it is, not as malformed XML.
TEST_F(SvgExportCliTest, AFolderIsRefusedByItsKind) {
  const std::string folder = drive.Local("C:\\GrifonetAi\\folder.svgz");
  std::filesystem::create_directories(folder);
  const Outcome outcome = RunHost("convert " + Native(folder) + " " + drive.Local("C:\\GrifonetAi\\f.json"));
  EXPECT_EQ(outcome.status, 2) << outcome.output;
#ifndef _WIN32
  EXPECT_NE(outcome.output.find("is a directory, not a file to read"), std::string::npos) << outcome.output;
#endif
}

TEST_F(SvgExportCliTest, ConvertWritesOnlyDocuments) {
  const std::string source = testsupport::ExampleDocument();
  Outcome outcome = RunHost("convert " + source + " " + drive.Local("C:\\GrifonetAi\\copy.svg"));
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("a document is saved as a .json file"), std::string::npos) << outcome.output;
  outcome = RunHost("convert " + source + " " + drive.Local("C:\\GrifonetAi\\copy.json"));
  EXPECT_EQ(outcome.status, 0) << outcome.output;
}

#ifndef _WIN32
// What convert writes, export reads: a drawing whose document would pass the document file's
// limit (a path of 30,000 segments used 40 times: some 70 MB of document from 90 KB of SVG)
// is refused before anything is written.
TEST_F(SvgExportCliTest, ConvertRefusesADocumentLargerThanADocumentFileMayBe) {
  std::string d = "M0 0";
  for (int i = 1; i < 30000; ++i) d += " L" + std::to_string(i % 100) + " " + std::to_string(i / 100);
  std::string uses;
  for (int i = 0; i < 40; ++i) uses += "<use href=\"#p\" x=\"" + std::to_string(i) + "\"/>";
  const std::string drawing = WriteFile("C:\\GrifonetAi\\long.svg",
                                        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1000\" height=\"1000\">"
                                        "<defs><path id=\"p\" stroke=\"red\" d=\"" + d + "\"/></defs>" + uses + "</svg>\n");
  const std::string target = drive.Local("C:\\GrifonetAi\\long.json");
  const Outcome outcome = RunHost("convert " + drawing + " " + target);
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find(target + ": not saved: the document would take more than"), std::string::npos)
      << outcome.output;
  EXPECT_NE(outcome.output.find("more than the 64 MB a document file may have"), std::string::npos) << outcome.output;
  EXPECT_FALSE(std::filesystem::exists(target));
}
#endif

}  // namespace
