// grifonet-host filter and play as a person runs them: the filter through a scripted dialog,
// recording into an action file, playing it back in another run, and cutting what was drawn;
// and the clear refusals when something is missing or wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "hostsim/document/document.h"
#include "hostsim/document/document_file.h"
#include "tests/support/documents.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"
#include "tests/support/module_fixture.h"


namespace {

using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

// The lines that describe what was drawn, in order.
std::string DrawnLines(const std::string& output) {
  std::istringstream in(output);
  std::string line;
  std::string drawn;
  bool inside = false;
  while (std::getline(in, line)) {
    if (line.rfind("Drawn:", 0) == 0) {
      inside = true;
    } else if (line.rfind("  ", 0) != 0) {
      inside = false;
    }
    if (inside) drawn += line + "\n";
  }
  return drawn;
}

class FilterCliTest : public testing::Test {
 protected:
  // The test's files go into the companion's folder of its own drive C, which is removed
  // after the test.
  void SetUp() override { drive.MakeCompanionFolder(); }
  std::string Scratch(const char* name) {
    return Native(drive.InCompanionFolder(name));
  }
  std::string Write(const char* name, const std::string& text) {
    const std::string path = Scratch(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  std::string Module() const { return " " + testsupport::ModuleOption(); }

  const std::string example = testsupport::ExampleDocument();
  testsupport::ScratchDriveC drive;
};

// The whole road: draw through the dialog while recording, play the recording back in a
// second run, and cut the drawing.
TEST_F(FilterCliTest, DrawsRecordsPlaysBackTheSamePolygonAndCutsIt) {
  const std::string actions = Scratch("actions.json");
  const std::string drawn = Scratch("drawn.json");
  const Outcome filter = RunHost("filter " + example + Module() + " --dialog corners=20,size=144,ok --seed 7" +
                                 " --record " + actions + " --out " + drawn);
  ASSERT_EQ(filter.status, 0) << filter.output;
  EXPECT_NE(filter.output.find("Dialog \"Tutorial Filter\" (16000): corners 7 (1 to 100) size 72 (72 to 7200)"),
            std::string::npos)
      << filter.output;
  EXPECT_NE(filter.output.find("OK with corners 20, size 144"), std::string::npos) << filter.output;
  EXPECT_NE(filter.output.find("Drawn: a closed path with 20 segment(s)"), std::string::npos) << filter.output;
  EXPECT_NE(filter.output.find("Recorded: 1 event(s)"), std::string::npos) << filter.output;
  EXPECT_NE(filter.output.find("\"AISDK_Tutorial\" with 'crnr' 20, 'size' 144"), std::string::npos);

  hostsim::Document document;
  std::string error;
  ASSERT_TRUE(hostsim::LoadDocumentFile(drawn, &document, &error)) << error;
  EXPECT_EQ(document.path_count(), 4u);

  const Outcome again = RunHost("filter " + example + Module() + " --dialog corners=20,size=144,ok --seed 7 -o " +
                                Scratch("again.json"));
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(DrawnLines(again.output), DrawnLines(filter.output)) << "the same seed draws the same polygon";

  const Outcome play = RunHost("play " + actions + " " + example + Module() + " --seed 7 -o " + Scratch("played.json"));
  ASSERT_EQ(play.status, 0) << play.output;
  EXPECT_NE(play.output.find("Event 1: \"AISDK_Tutorial\" with 'crnr' 20, 'size' 144"), std::string::npos)
      << play.output;
  EXPECT_EQ(DrawnLines(play.output), DrawnLines(filter.output)) << "played back in another run";

  // The cut: the plot file holds the three paths of the drawing and the polygon, each one
  // starting with the pen up.
  ASSERT_EQ(RunHost("setup").status, 0);
  const Outcome cut = RunHost("export " + drawn + Module() + " --wait 10");
  EXPECT_NE(cut.output.find("Module: done"), std::string::npos) << cut.output;
  const std::string plot = drive.ReadPlotFile();
  std::size_t penUps = 0;
  for (char c : plot) penUps += c == 'U';
  EXPECT_EQ(penUps, 4u) << plot;
}

TEST_F(FilterCliTest, PlaybackThroughTheDialogAndRecordingWhilePlaying) {
  const std::string actions = Write("two.json", R"({"format": "grifonet-actions", "version": 1, "events": [
      {"action": "AISDK_Tutorial", "mode": 1, "dialog": true,
       "values": [{"key": "crnr", "type": "long", "value": 9}, {"key": "size", "type": "long", "value": 144}]},
      {"action": "AISDK_Tutorial", "mode": 1, "values": [{"key": "crnr", "value": 3}, {"key": "size", "value": 72}]}]})");
  const std::string again = Scratch("again.json");
  const Outcome play =
      RunHost("play " + actions + " " + example + Module() + " --dialog corners=5,ok --record " + again + " -o " +
              Scratch("played.json"));
  ASSERT_EQ(play.status, 0) << play.output;
  EXPECT_NE(play.output.find("through its dialog"), std::string::npos) << play.output;
  EXPECT_NE(play.output.find("corners 9 (1 to 100) size 144 (72 to 7200)"), std::string::npos) << play.output;
  EXPECT_NE(play.output.find("Drawn: a closed path with 5 segment(s)"), std::string::npos) << play.output;
  EXPECT_NE(play.output.find("Drawn: a closed path with 3 segment(s)"), std::string::npos) << play.output;
  EXPECT_NE(play.output.find("Recorded: 2 event(s)"), std::string::npos) << play.output;
  EXPECT_NE(play.output.find("'crnr' 5, 'size' 144"), std::string::npos) << play.output;

  const Outcome cancelled =
      RunHost("play " + actions + " " + example + Module() + " --dialog cancel -o " + Scratch("played.json"));
  EXPECT_EQ(cancelled.status, 1) << cancelled.output;
  EXPECT_NE(cancelled.output.find("the dialog was cancelled"), std::string::npos) << cancelled.output;
  EXPECT_EQ(cancelled.output.find("Event 2"), std::string::npos) << "the playback stops at the cancelled event";
}

struct Refusal {
  const char* what;
  std::string arguments;  // after the command's own words; {example} and {module} filled in
  int status;
  const char* message;
};

class FilterCliRefusalTest : public FilterCliTest, public testing::WithParamInterface<Refusal> {};

TEST_P(FilterCliRefusalTest, SaysWhatIsWrongAndExitsWithItsStatus) {
  std::string arguments = GetParam().arguments;
  for (const auto& fill : {std::make_pair(std::string("{example}"), example),
                           std::make_pair(std::string("{module}"), Module() + " -o " + Scratch("out.json")),
                           std::make_pair(std::string("{dialog-event}"),
                                          Write("dialog-event.json",
                                                R"({"format": "grifonet-actions", "version": 1, "events": [
                                                    {"action": "AISDK_Tutorial", "dialog": true, "values": []}]})")),
                           std::make_pair(std::string("{shown-event}"),
                                          Write("shown-event.json",
                                                R"({"format": "grifonet-actions", "version": 1, "events": [
                                                    {"action": "AISDK_Tutorial", "dialog": true, "values": [
                                                      {"key": "crnr", "type": "long", "value": 7},
                                                      {"key": "size", "type": "long", "value": 72}]}]})")),
                           std::make_pair(std::string("{broken}"), Write("broken.json", R"({"format": 1})")),
                           std::make_pair(std::string("{stranger}"),
                                          Write("stranger.json", R"({"format": "grifonet-actions", "version": 1,
                                                "events": [{"action": "Elsewhere"}]})"))}) {
    for (std::size_t at = arguments.find(fill.first); at != std::string::npos; at = arguments.find(fill.first)) {
      arguments.replace(at, fill.first.size(), fill.second);
    }
  }
  const Outcome outcome = RunHost(arguments);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.output;
  EXPECT_NE(outcome.output.find(GetParam().message), std::string::npos) << outcome.output;
  std::ifstream out(Scratch("out.json"));
  EXPECT_FALSE(out.is_open()) << "no document is saved";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FilterCliRefusalTest,
    testing::Values(
        Refusal{"FilterWithoutAnswersOrTerminal", "filter {example}{module}", 2,
                "the filter shows a dialog: answer it with --dialog"},
        Refusal{"ScriptWithoutButton", "filter {example}{module} --dialog corners=5", 2,
                "--dialog: answer 1 (\"corners=5\"): an answer ends by pressing a button"},
        Refusal{"UnknownField", "filter {example}{module} --dialog width=5,ok", 2,
                "--dialog: dialog \"Tutorial Filter\" has no field \"width\" (fields: corners, size)"},
        Refusal{"ValueOutsideTheFieldsBounds", "filter {example}{module} --dialog size=14,ok", 2,
                "--dialog: dialog \"Tutorial Filter\" refuses size=14 (Size: 14 is outside 72 to 7200)"},
        Refusal{"ValueThatIsNoNumber", "filter {example}{module} --dialog corners=many,ok", 2,
                "--dialog: dialog \"Tutorial Filter\" refuses corners=many (Corners: \"many\" is not a whole number)"},
        Refusal{"PlayedValueOutsideTheFieldsBounds", "play {shown-event} {example}{module} --dialog corners=101,ok", 2,
                "--dialog: dialog \"Tutorial Filter\" refuses corners=101 (Corners: 101 is outside 1 to 100)"},
        Refusal{"Cancelled", "filter {example}{module} --dialog cancel", 1, "the dialog was cancelled ('STOP'"},
        Refusal{"SeedNotANumber", "filter {example}{module} --dialog ok --seed seven", 2, "--seed needs a whole number"},
        Refusal{"MissingDocument", "filter nowhere.json{module} --dialog ok", 2, "nowhere.json"},
        Refusal{"PlayDialogWithoutAnswers", "play {dialog-event} {example}{module}", 2,
                "event 1 shows its dialog: answer it with --dialog"},
        Refusal{"BrokenActionFile", "play {broken} {example}{module}", 2, "format: not an action file"},
        Refusal{"ActionOfNoModule", "play {stranger} {example}{module}", 1,
                "not played: the module registered no action \"Elsewhere\""},
        Refusal{"KeyThatCannotBeRead", "play {dialog-event} {example}{module} --dialog ok", 1,
                "Do Action: the host reported '!fnd'"}),
    [](const testing::TestParamInfo<Refusal>& param) { return std::string(param.param.what); });

}  // namespace
