// The action's registration step, called directly inside a frame over the substitute host: a
// Startup message that names no plug-in registers nothing, and the parameter description
// made for it is disposed of all the same.
#include <gtest/gtest.h>

#include <vector>

#include "hostsim/core/host.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/served_suites.h"
#include "shell/suite_frame.h"

namespace {

TEST(ActionRegistration, WithoutAPluginReferenceNothingIsRegisteredAndTheDescriptionIsDisposedOf) {
  hostsim::Host host;
  HostMessage message = host.NewHead();
  message.plugInRef = nullptr;
  Err result = 0;
  {
    SuiteFrame frame(&hostsim::kBasicSuite);
    ASSERT_EQ(frame.result(), 0);
    host.log().Clear();
    result = RegisterAction(&message);
  }
  EXPECT_EQ(result, 0);
  std::vector<int> entries;
  for (const hostsim::HostCall& call : host.log().calls()) {
    if (call.suite == kActionManagerSuiteName) entries.push_back(call.entry);
  }
  EXPECT_EQ(entries, (std::vector<int>{13, 14})) << "made, no key, no registration, disposed of";
  EXPECT_TRUE(host.state().filters.actions.registered.empty());
  EXPECT_EQ(host.state().filters.actions.descriptionLedger.made(), 1u);
  EXPECT_EQ(host.state().filters.actions.descriptionLedger.outstanding(), 0u) << host.Leaks();
}

}  // namespace
