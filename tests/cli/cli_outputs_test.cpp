// grifonet-host given files to write that it cannot write, or not as what they are: every
// command refuses them with status 2 before its job, so that no cut, drawing or recording is
// made only to be lost, and the plot file and the inputs are left as they were. And a
// document sent to standard output with -o -.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/document/document.h"
#include "hostsim/document/document_file.h"
#include "tests/support/documents.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"
#include "tests/support/module_fixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

const std::string kExample = testsupport::ExampleDocument();

class CliOutputsTest : public testing::Test {
 protected:
  void SetUp() override {
    drive.InstallCompanion();
    drive.WritePlotFile("U1,1;");
    std::ofstream(Scratch("plain.txt")) << "a file, not a folder";
    std::ofstream(Scratch("actions.json")) << testsupport::kOneTutorialEvent;
    fs::create_directory(Scratch("folder.svg"));
    fs::create_directory(Scratch("folder.json"));
  }
  std::string Scratch(const std::string& name) const {
    return Native(drive.InCompanionFolder(name));
  }
  // The line with its words filled in: MODULE, ACTIONS, EXAMPLE, GOOD for a path that can be
  // written, and PATH for the one given.
  std::string Line(std::string arguments, const std::string& path) const {
    for (const auto& [word, value] :
         {std::pair<std::string, std::string>{"MODULE", testsupport::ModuleOption()},
          {"ACTIONS", Scratch("actions.json")}, {"EXAMPLE", kExample}, {"GOOD", Scratch("good.json")},
          {"PATH", path}}) {
      const std::size_t at = arguments.find(word);
      if (at != std::string::npos) arguments.replace(at, word.size(), value);
    }
    return arguments;
  }

  testsupport::ScratchDriveC drive;
};

struct BadPath {
  const char* what;
  std::string path;  // in C:\GrifonetAi
  const char* message;
};

// Every command line that names a file to write; PATH stands for it.
const char* const kWriters[] = {
    "filter EXAMPLE MODULE --dialog ok --out PATH",
    "filter EXAMPLE MODULE --dialog ok --record PATH -o GOOD",
    "play ACTIONS EXAMPLE MODULE --out PATH",
    "play ACTIONS EXAMPLE MODULE --record PATH --out GOOD",
    "click EXAMPLE 1,1 MODULE -o PATH",
    "select EXAMPLE all --out=PATH",
    "convert EXAMPLE PATH",
};

TEST_F(CliOutputsTest, AnOutputThatCannotBeWrittenIsRefusedBeforeTheJob) {
  const std::string separator = Native("/");
  const std::vector<BadPath> paths = {
      {"its folder is missing", "missing" + separator + "out.json", "does not exist"},
      {"its folder is a file", "plain.txt" + separator + "out.json", "is not a folder"},
      {"a folder stands there", "folder.json", "is a directory, not a file to write"},
  };
  for (const BadPath& bad : paths) {
    for (const char* writer : kWriters) {
      const std::string arguments = Line(writer, Scratch(bad.path));
      const Outcome outcome = RunHost(arguments);
      EXPECT_EQ(outcome.status, 2) << bad.what << ", " << writer << ":\n" << outcome.output;
      EXPECT_NE(outcome.output.find(bad.message), std::string::npos) << bad.what << ", " << writer << ":\n"
                                                                     << outcome.output;
      EXPECT_EQ(outcome.output.find("Document:"), std::string::npos) << "the job did not start: " << outcome.output;
      EXPECT_FALSE(fs::exists(Scratch("good.json"))) << writer;
    }
  }
}

TEST_F(CliOutputsTest, ADocumentIsSavedAsJsonOrToStandardOutput) {
  for (const char* writer : kWriters) {
    if (std::string(writer).find("--record") != std::string::npos) continue;
    const std::string arguments = Line(writer, Scratch("drawing.svg"));
    const Outcome outcome = RunHost(arguments);
    EXPECT_EQ(outcome.status, 2) << writer << ":\n" << outcome.output;
    EXPECT_NE(outcome.output.find("drawing.svg: a document is saved as a .json file (or - for standard output)"),
              std::string::npos)
        << writer << ":\n"
        << outcome.output;
    EXPECT_FALSE(fs::exists(Scratch("drawing.svg"))) << writer;
  }
}

// The preview is checked with the plot file: a mistake in it is told before the cut, and the
// plot file of the last job stays.
TEST_F(CliOutputsTest, APreviewThatCannotBeDrawnIsRefusedBeforeTheCut) {
  const std::string separator = Native("/");
  std::vector<BadPath> previews = {
      {"a kind that is no picture", "cut.jpg", "cut.jpg: a preview is an .svg or a .png file"},
      {"no extension", "cut", "a preview is an .svg or a .png file"},
      {"its folder is missing", "missing" + separator + "cut.svg", "does not exist"},
      {"its folder is a file", "plain.txt" + separator + "cut.svg", "is not a folder"},
      {"a folder stands there", "folder.svg", "is a directory, not a file to write"},
  };
#ifdef _WIN32
  previews.push_back({"a PNG on the Windows build", "cut.png", "PNG previews are drawn by the Linux build only"});
#endif
  for (const BadPath& bad : previews) {
    const Outcome outcome = RunHost(Line("export EXAMPLE MODULE --wait 5 --preview PATH", Scratch(bad.path)));
    EXPECT_EQ(outcome.status, 2) << bad.what << ":\n" << outcome.output;
    EXPECT_NE(outcome.output.find("export: --preview: "), std::string::npos) << bad.what << ":\n" << outcome.output;
    EXPECT_NE(outcome.output.find(bad.message), std::string::npos) << bad.what << ":\n" << outcome.output;
    EXPECT_EQ(outcome.output.find("Module:"), std::string::npos) << bad.what << ": the module did not run";
    EXPECT_EQ(drive.ReadPlotFile(), "U1,1;") << bad.what;
  }
}

// -o -: the document alone on standard output, the report on standard error.
TEST_F(CliOutputsTest, DashSendsTheDocumentToStandardOutputAndTheReportAside) {
  for (const std::string& line : {Line("select EXAMPLE 1 -o -", ""), Line("convert EXAMPLE -", ""),
                                  Line("click EXAMPLE 10,10 MODULE --out -", "")}) {
    const Outcome outcome = RunHost(line, testsupport::Streams::kStandardOutputOnly);
    ASSERT_EQ(outcome.status, 0) << line << ":\n" << outcome.output;
    hostsim::Document document;
    std::string error;
    ASSERT_TRUE(hostsim::ParseDocumentText(outcome.output, "standard output", &document, &error))
        << line << ": " << error << "\n"
        << outcome.output;
    EXPECT_GE(document.path_count(), 3u) << line;
    const Outcome both = RunHost(line);
    EXPECT_NE(both.output.find("standard output"), std::string::npos) << line << ":\n" << both.output;
  }
}

}  // namespace
