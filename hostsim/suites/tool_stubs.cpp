// The tool, its icon and the matching-art query: not served yet. Each call is recorded and answered with kHostNotImplementedErr,
// or with null or zero where the entry gives its value directly.
#include "hostsim/entry_call.h"
#include "hostsim/host_errors.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

template <const char* Suite, int Entry>
Err NotServed() {
  EntryCall call(Suite, Entry, "not served", "");
  return call.Return(kHostNotImplementedErr);
}

template <const char* Suite, int Entry, typename Value>
Value NotServedValue() {
  EntryCall call(Suite, Entry, "not served", "");
  return call.Return(Value{});
}

template <const char* Suite, int Entry>
void NotServedVoid() {
  EntryCall call(Suite, Entry, "not served", "");
  call.ReturnNothing();
}

constexpr char kTool[] = kToolSuiteName;
constexpr char kMatchingArt[] = kMatchingArtSuiteName;
constexpr char kAdmIcon[] = kAdmIconSuiteName;

Err HOST_API AddTool(PluginRef, const char*, const ToolRecord*, int32_t, ToolRef*) { return NotServed<kTool, 0>(); }
Err HOST_API GetMatchingArt(const ArtQuery*, int16_t, ArtRef***, int32_t*) { return NotServed<kMatchingArt, 1>(); }
IconRef HOST_API GetFromResource(PluginRef, int32_t, int32_t) { return NotServedValue<kAdmIcon, 0, IconRef>(); }
int32_t HOST_API GetType(IconRef) { return NotServedValue<kAdmIcon, 3, int32_t>(); }

}  // namespace

const ToolSuite kToolSuite = {AddTool};
const MatchingArtSuite kMatchingArtSuite = {nullptr, GetMatchingArt};
const AdmIconSuite kAdmIconSuite = {GetFromResource, {}, GetType};

}  // namespace hostsim
