// "AI Real Math Suite": products of 32-bit floats.
#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

Real HOST_API Multiply(Real a, Real b) {
  EntryCall call(SERVED_ENTRY(RealMathSuite, multiply), Args(a, b));
  if (call.failed() && call.null_value()) return call.Return(Real{});
  return call.Return(a * b);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr RealMathSuite ServedTable() {
  RealMathSuite table{};
  table.multiply = DirectEntry<Multiply>;
  return table;
}

}  // namespace

const RealMathSuite kRealMathSuite = ServedTable();

}  // namespace hostsim
