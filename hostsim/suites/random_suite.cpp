// "AI Random Suite": the host's seedable generator of floats in [0, 1).
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

Real HOST_API NextFloat() {
  EntryCall call(SERVED_ENTRY(RandomSuite, nextFloat), Args());
  if (call.failed() && call.null_value()) return call.Return(Real{});
  return call.Return(Host::Current().state().filters.random.NextFloat());
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr RandomSuite ServedTable() {
  RandomSuite table{};
  table.nextFloat = DirectEntry<NextFloat>;
  return table;
}

}  // namespace

const RandomSuite kRandomSuite = ServedTable();

}  // namespace hostsim
