// grifonet-host filter and play: the filter as the host's filter menu runs it, and the
// playback of recorded actions.
#include "hostsim/cli/commands.h"

namespace hostsim {

int RunFilterCommand(const CommandLine&) { return Fail(kExitFailed, "filter: not available yet"); }
int RunPlayCommand(const CommandLine&) { return Fail(kExitFailed, "play: not available yet"); }

}  // namespace hostsim
