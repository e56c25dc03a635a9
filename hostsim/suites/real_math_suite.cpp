// "AI Real Math Suite": products of 32-bit floats.
#include "hostsim/core/entry_call.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

Real HOST_API Multiply(Real a, Real b) {
  EntryCall call(kRealMathSuiteName, 1, "multiply", Args(a, b));
  if (call.failed() && call.null_value()) return call.Return(Real{});
  return call.Return(a * b);
}

}  // namespace

const RealMathSuite kRealMathSuite = {nullptr, DirectEntry<Multiply>};

}  // namespace hostsim
