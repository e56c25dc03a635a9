// grifonet-host given input files that are no plain drawings or action files: a directory, a
// FIFO, a device, a file past the limit; memory that runs out while reading; and a playback of
// many events into a large drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/documents.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"
#include "tests/support/module_fixture.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <zlib.h>
#endif

namespace {

namespace fs = std::filesystem;
using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

const std::string kExample = testsupport::ExampleDocument();

class CliInputsTest : public testing::Test {
 protected:
  void SetUp() override { drive.MakeCompanionFolder(); }
  std::string Scratch(const std::string& name) const {
    return drive.InCompanionFolder(name);
  }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(Scratch(name), std::ios::binary) << text;
    return Native(Scratch(name));
  }
  static std::string Module() { return " " + testsupport::ModuleOption(); }

  testsupport::ScratchDriveC drive;
};

// What stands in the input's place, made under the name given.
struct InputKind {
  const char* what;
  void (*make)(const std::string& path);
  const char* message;
};

void MakeDirectory(const std::string& path) { fs::create_directory(path); }
// Sparse where the file system allows: the size is refused before a byte is read.
void MakeTooBig(const std::string& path) {
  std::ofstream(path, std::ios::binary) << "{";
  fs::resize_file(path, 65ull * 1024 * 1024);
}
#ifndef _WIN32
void MakeFifo(const std::string& path) { mkfifo(path.c_str(), 0644); }
void MakeEndlessDevice(const std::string& path) { fs::create_symlink("/dev/zero", path); }
#endif

const InputKind kKinds[] = {
    {"a directory", MakeDirectory, "is a directory, not a file to read"},
    {"a file past the limit", MakeTooBig, "the file is 65 MB, more than the 64 MB that are read"},
#ifndef _WIN32
    {"a FIFO with no writer", MakeFifo, "is a FIFO, not a file to read"},
    {"a link to /dev/zero", MakeEndlessDevice, "is a character device, not a file to read"},
#endif
};

// Every command that reads a document or an action file; INPUT stands for the refused file.
const char* const kReaders[] = {
    "export INPUT",
    "convert INPUT OUT.json",
    "select INPUT all --out OUT.json",
    "click INPUT 1,1 --out OUT.json MODULE",
    "filter INPUT --dialog ok --out OUT.json MODULE",
    "play ACTIONS INPUT --out OUT.json MODULE",
    "play INPUT EXAMPLE --out OUT.json MODULE",
};

TEST_F(CliInputsTest, WhatIsNotARegularFileWithinTheLimitIsRefusedBeforeItIsRead) {
  drive.WritePlotFile("U1,1;");
  const std::string actions = Write("actions.json", testsupport::kOneTutorialEvent);
  for (const InputKind& kind : kKinds) {
    const std::string input = Scratch("input.json");
    kind.make(input);
    for (std::string arguments : kReaders) {
      const std::string command = arguments;
      for (const auto& [word, value] :
           {std::pair<std::string, std::string>{"INPUT", Native(input)}, {"OUT.json", Native(Scratch("out.json"))},
            {"MODULE", Module()}, {"ACTIONS", actions}, {"EXAMPLE", kExample}}) {
        const std::size_t at = arguments.find(word);
        if (at != std::string::npos) arguments.replace(at, word.size(), value);
      }
      const Outcome outcome = RunHost(arguments);
      EXPECT_EQ(outcome.status, 2) << kind.what << ", " << command << ":\n" << outcome.output;
      EXPECT_NE(outcome.output.find(kind.message), std::string::npos) << kind.what << ", " << command << ":\n"
                                                                       << outcome.output;
      EXPECT_FALSE(fs::exists(Scratch("out.json"))) << kind.what << ", " << command;
    }
    std::error_code ignored;
    fs::remove_all(input, ignored);
  }
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;");
}

// Many events into a drawing of 600,000 art objects: each event is worth the art it draws,
// not the whole drawing. Taking stock of all art around every event, as play once did, makes
// this run last over half an hour; it takes seconds, and is stopped after five minutes.
TEST_F(CliInputsTest, PlayingIntoALargeDrawingCostsEachEventOnlyWhatItDraws) {
  constexpr int kArt = 600000;
  constexpr int kEvents = 20000;
  std::string drawing = R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)";
  for (int i = 0; i < kArt; ++i) drawing += i == 0 ? R"({"type": "text"})" : R"(,{"type": "text"})";
  drawing += "]}]}";
  std::string events = R"({"format": "grifonet-actions", "version": 1, "events": [)";
  for (int i = 0; i < kEvents; ++i) {
    events += std::string(i == 0 ? "" : ",") + R"({"action": "AISDK_Tutorial", "mode": 1, "values": [)" +
              R"({"key": "crnr", "value": )" + std::to_string(3 + i % 20) + R"(}, {"key": "size", "value": 144}]})";
  }
  events += "]}";
  testsupport::RunOptions options;
#ifndef _WIN32
  options.timeoutSeconds = 300;
#endif
  const Outcome outcome = RunHost({"play", Write("events.json", events), Write("large.json", drawing), "--out",
                                   Native(Scratch("played.json")), "--module", Native(testsupport::ModulePath())},
                                  options);
  ASSERT_FALSE(outcome.timedOut) << "the playback did not end within five minutes";
  ASSERT_EQ(outcome.status, 0) << outcome.output.substr(0, 2000);
  std::size_t drawn = 0;
  for (std::size_t at = outcome.output.find("Drawn: a closed path with "); at != std::string::npos;
       at = outcome.output.find("Drawn: a closed path with ", at + 1)) {
    ++drawn;
  }
  EXPECT_EQ(drawn, static_cast<std::size_t>(kEvents));
  EXPECT_NE(outcome.output.find("Event 20000: \"AISDK_Tutorial\" with 'crnr' 22, 'size' 144\n"), std::string::npos);
  EXPECT_NE(outcome.output.find("Drawn: a closed path with 22 segment(s)\n"), std::string::npos);
}

#ifndef _WIN32
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Within an address space of 200 MB, where the program and its libraries take a few tens: a
// 24 MB document, whose reading takes some 300 MB, an action file as large, and a 16 MB SVG
// drawing of empty groups, whose XML tree alone takes some 500 MB (libxml2 runs out).
TEST_F(CliInputsTest, RunningOutOfMemoryEndsWithStatusOneAndAMessage) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  std::string drawing = R"({"format": "grifonet-document", "version": 1, "layers": [{"art": [)";
  std::string events = R"({"format": "grifonet-actions", "version": 1, "events": [)";
  for (int i = 0; drawing.size() < 24u * 1024 * 1024; ++i) {
    drawing += std::string(i == 0 ? "" : ",") + R"({"type": "path", "segments": [[1, 2], [3, 4], [5, 6]]})";
  }
  for (int i = 0; events.size() < 24u * 1024 * 1024; ++i) {
    events += std::string(i == 0 ? "" : ",") + R"({"action": "A", "values": [{"key": "crnr", "value": 5}]})";
  }
  drawing += "]}]}";
  events += "]}";
  std::string groups = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
  for (int i = 0; i < 3'900'000; ++i) groups += "<g/>";
  groups += "</svg>\n";
  const std::string document = Write("huge.json", drawing);
  const std::string actions = Write("events.json", events);
  const std::string svg = Write("groups.svg", groups);
  struct Case {
    std::string arguments;
    const char* message;
  };
  for (const Case& c : {Case{"convert " + document + " " + Scratch("out.json"), "convert: out of memory while reading "},
                        Case{"play " + actions + " " + kExample + Module() + " -o " + Scratch("out.json"),
                             "play: out of memory while reading "},
                        Case{"convert " + svg + " " + Scratch("out.json"), "convert: out of memory while reading "}}) {
    const Outcome outcome = testsupport::RunHostWithin(200, c.arguments);
    EXPECT_EQ(outcome.status, 1) << c.arguments << ":\n" << outcome.output;
    EXPECT_NE(outcome.output.find(c.message), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("error :"), std::string::npos) << "the library's own report: " << outcome.output;
  }
}

// A gzipped drawing of 20 million empty groups (80 MB inflated, 80 KB on disk) is refused at
// the element limit as it is read, within 1 GB of address space: the XML tree never holds more
// than the limit (read whole first, it would take some 3 GB).
TEST_F(CliInputsTest, TensOfMillionsOfElementsAreRefusedWhileTheyAreRead) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than the limit";
  const std::string drawing = Native(Scratch("groups.svgz"));
  gzFile out = gzopen(drawing.c_str(), "wb9");
  ASSERT_NE(out, nullptr);
  const std::string open = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">";
  std::string groups;
  for (int i = 0; i < 1'000'000; ++i) groups += "<g/>";
  ASSERT_GT(gzwrite(out, open.data(), static_cast<unsigned>(open.size())), 0);
  for (int i = 0; i < 20; ++i) ASSERT_GT(gzwrite(out, groups.data(), static_cast<unsigned>(groups.size())), 0);
  ASSERT_GT(gzputs(out, "</svg>\n"), 0);
  ASSERT_EQ(gzclose(out), Z_OK);
  const Outcome outcome = testsupport::RunHostWithin(1000, "convert " + drawing + " " + Scratch("out.json"));
  EXPECT_EQ(outcome.status, 2) << outcome.output;
  EXPECT_NE(outcome.output.find("groups.svgz:1: the drawing has more than 4000000 elements"), std::string::npos)
      << outcome.output;
  EXPECT_FALSE(fs::exists(Scratch("out.json")));
}
#endif

}  // namespace
