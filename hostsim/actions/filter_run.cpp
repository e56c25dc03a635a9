/*
 * Runs a filter through its two messages, with filter.parameters as the link: the record the
 * module leaves in one message goes out with the next, in this run or a later one.
 */
#include "hostsim/actions/filter_run.h"

#include "hostsim/core/host_state.h"

namespace hostsim {

HostFilter* FindModuleFilter(Host& host) {
  for (HostFilter& filter : host.state().filters.registered) {
    if (filter.owner == host.plugin_ref()) return &filter;
  }
  return nullptr;
}

Err SendFilterMessage(Host& host, HostFilter& filter, const char* selector) {
  FilterMessage message;
  message.head = host.NewHead();
  message.filter = reinterpret_cast<FilterRef>(&filter);
  message.parametersHandle = filter.parameters;
  const Err result = host.Send("AI Filter", selector, &message.head);
  const Handle returned = message.parametersHandle;
  // An unchanged handle must skip this block, or the record still in use would be freed. This
  // happens whatever the result code, so a filter that fails can still replace its record or, with
  // null, drop it.
  if (returned != filter.parameters) {
    MemoryHandles& memory = host.state().filters.memory;
    // The host keeps one record per filter; one it cannot account for is not kept.
    if (filter.parameters != nullptr) memory.Free(filter.parameters);
    filter.parameters = memory.Holds(returned) ? returned : nullptr;
  }
  return result;
}

FilterRun RunFilter(Host& host, HostFilter& filter) {
  FilterRun run;
  run.parametersResult = SendFilterMessage(host, filter, "AI Get Parameters");
  run.result = run.parametersResult;
  // Here goResult stays 0 although nothing ran; wentOn tells the two cases apart.
  if (run.parametersResult != 0) return run;
  run.wentOn = true;
  run.goResult = SendFilterMessage(host, filter, "AI Go");
  run.result = run.goResult;
  return run;
}

void ForgetFilterParameters(Host& host) {
  for (HostFilter& filter : host.state().filters.registered) {
    if (filter.parameters != nullptr) host.state().filters.memory.Free(filter.parameters);
    // Without this the next message would carry a freed handle.
    filter.parameters = nullptr;
  }
}

}  // namespace hostsim
