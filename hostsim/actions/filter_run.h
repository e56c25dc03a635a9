// A filter as the host's Filter menu runs it: "AI Get Parameters" with the parameters the
// host kept from the filter's last run (none the first time), then "AI Go" when that gave 0.
#ifndef HOSTSIM_ACTIONS_FILTER_RUN_H
#define HOSTSIM_ACTIONS_FILTER_RUN_H

#include "hostsim/core/filter_host_state.h"
#include "hostsim/core/host.h"

namespace hostsim {

// The first filter the loaded module registered; null when it registered none.
HostFilter* FindModuleFilter(Host& host);

struct FilterRun {
  Err parametersResult = 0;
  bool wentOn = false;  // "AI Go" was sent
  Err goResult = 0;
  Err result = 0;       // the first non-zero result, or 0
};

// Sends one message to the filter with the parameters the host keeps for it, and keeps the
// record that comes back for its next run.
Err SendFilterMessage(Host& host, HostFilter& filter, const char* selector);

FilterRun RunFilter(Host& host, HostFilter& filter);

// Gives back the records the host keeps for its filters.
void ForgetFilterParameters(Host& host);

}  // namespace hostsim

#endif
