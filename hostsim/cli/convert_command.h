// grifonet-host convert DRAWING DOCUMENT.json
#ifndef HOSTSIM_CLI_CONVERT_COMMAND_H
#define HOSTSIM_CLI_CONVERT_COMMAND_H

#include "hostsim/cli/command_line.h"

namespace hostsim {

int RunConvertCommand(const CommandLine& line);

}  // namespace hostsim

#endif
