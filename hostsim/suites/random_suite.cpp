// "AI Random Suite": the host's seedable generator of floats in [0, 1).
#include "hostsim/core/entry_call.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

Real HOST_API NextFloat() {
  EntryCall call(kRandomSuiteName, 0, "nextFloat", Args());
  if (call.failed() && call.null_value()) return call.Return(Real{});
  return call.Return(Host::Current().state().filters.random.NextFloat());
}

}  // namespace

const RandomSuite kRandomSuite = {DirectEntry<NextFloat>};

}  // namespace hostsim
