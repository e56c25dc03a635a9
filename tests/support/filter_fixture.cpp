/*
 * Drives the module's filter by way of the host's state. After SetUp a test may script the
 * dialog's answers or plant a record, then sends a message or plays an event, and finally looks at
 * the paths, dialogs and record that result. ExpectBalanced shuts the host down, so it belongs at
 * the end.
 */
#include "tests/support/filter_fixture.h"

#include <memory>

#include "hostsim/actions/filter_run.h"
#include "hostsim/actions/playback.h"
#include "hostsim/dialog/dialog_script.h"

namespace testsupport {

void FilterTest::SetUp() {
  ModuleTest::SetUp();
  StartUp();
  filter = hostsim::FindModuleFilter(host);
  ASSERT_NE(filter, nullptr);
}

void FilterTest::Answer(const std::string& script) {
  std::vector<hostsim::DialogAnswer> answers;
  std::string error;
  // A script that does not parse leaves Answer here, and the answerer set before stays in place.
  ASSERT_TRUE(hostsim::ParseDialogScript(script, &answers, &error)) << error;
  state().dialogs.answerer = std::make_shared<hostsim::ScriptAnswerer>(answers);
}

void FilterTest::KeepRecord(int32_t corners, int32_t size) {
  filter->parameters = state().memory.New(sizeof(FilterRecord));
  *RecordIn(filter->parameters) = FilterRecord{corners, size};
}

Err FilterTest::Go() { return hostsim::SendFilterMessage(host, *filter, "AI Go"); }

Err FilterTest::GetParameters() { return hostsim::SendFilterMessage(host, *filter, "AI Get Parameters"); }

hostsim::RecordedEvent FilterTest::Event(int32_t corners, int32_t size, bool dialog, int32_t mode) {
  return hostsim::RecordedEvent{"AISDK_Tutorial", mode, dialog,
                                {{kCornersParameter, kLongType, corners}, {kSizeParameter, kLongType, size}}};
}

Err FilterTest::Play(const hostsim::RecordedEvent& event) {
  // Playback and filter fail apart: the expectation reports the first, the return value carries
  // the second. A 0 after failed playback says nothing about the filter.
  Err result = 0;
  std::string error;
  EXPECT_TRUE(hostsim::PlayEvent(host, event, &result, &error)) << error;
  return result;
}

std::vector<hostsim::Art*> FilterTest::Paths() {
  std::vector<hostsim::Art*> paths;
  for (hostsim::Art* art : host.document().AllArt()) {
    if (art->type == kPathArt) paths.push_back(art);
  }
  return paths;
}

const hostsim::ShownDialog& FilterTest::OnlyDialog() {
  const std::vector<hostsim::ShownDialog>& shown = state().dialogs.shown;
  EXPECT_EQ(shown.size(), 1u);
  // Static, so the returned reference outlives the call and a test with no dialog goes on without
  // indexing an empty list. With two dialogs the first is returned, besides the failure.
  static const hostsim::ShownDialog none;
  return shown.empty() ? none : shown[0];
}

void FilterTest::ExpectBalanced() {
  // The counts are compared before Shutdown and the leaks after it, since the module may hold
  // memory until it is shut down.
  EXPECT_EQ(host.total_acquisitions(), host.total_releases());
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Leaks(), "");
}

}  // namespace testsupport
