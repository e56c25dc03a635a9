// grifonet-host click and select: clicks with the module's tool, and which paths are selected.
#include "hostsim/cli/commands.h"

namespace hostsim {

int RunClickCommand(const CommandLine&) { return Fail(kExitFailed, "click: not available yet"); }
int RunSelectCommand(const CommandLine&) { return Fail(kExitFailed, "select: not available yet"); }

}  // namespace hostsim
