// The module's filter, started up and found, for tests that send it the filter messages,
// play recorded events to it, or answer its dialog.
#ifndef TESTS_SUPPORT_FILTER_FIXTURE_H
#define TESTS_SUPPORT_FILTER_FIXTURE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/actions/action_host.h"
#include "hostsim/core/host_state.h"
#include "tests/support/module_fixture.h"
#include "validator/interface_facts.h"

namespace testsupport {

using validator::facts::FilterRecord;
using validator::facts::RecordIn;
using validator::facts::kCornersParameter;
using validator::facts::kSizeParameter;

// An error no suite of the host gives, for a call a test makes fail.
constexpr Err kRefused = HOST_FOURCC('N', 'O', 'P', 'E');

class FilterTest : public ModuleTest {
 protected:
  // Startup done and the module's filter found.
  void SetUp() override;

  hostsim::FilterHostState& state() { return host.state().filters; }

  // The dialog is answered by this script (see hostsim/dialog/dialog_script.h).
  void Answer(const std::string& script);

  // A record the host kept from an earlier run.
  void KeepRecord(int32_t corners, int32_t size);
  FilterRecord Record() const { return *RecordIn(filter->parameters); }

  Err Go();
  Err GetParameters();

  // The filter's event with its two values, corners first.
  static hostsim::RecordedEvent Event(int32_t corners, int32_t size, bool dialog, int32_t mode = 1);
  // The event played back; the result is the filter's, and playback itself must succeed.
  Err Play(const hostsim::RecordedEvent& event);

  // Every path art of the document, in document order.
  std::vector<hostsim::Art*> Paths();
  // The one dialog the run showed (a test failure when there was none or more).
  const hostsim::ShownDialog& OnlyDialog();

  // Every suite released, and after Shutdown nothing left that the module had to give back.
  void ExpectBalanced();

  hostsim::HostFilter* filter = nullptr;
};

}  // namespace testsupport

#endif
