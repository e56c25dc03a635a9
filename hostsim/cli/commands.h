// The commands of grifonet-host, one file each.
#ifndef HOSTSIM_CLI_COMMANDS_H
#define HOSTSIM_CLI_COMMANDS_H

#include <string>
#include <vector>

#include "hostsim/cli/command_line.h"
#include "hostsim/core/host.h"

namespace hostsim {

int RunScanCommand(const CommandLine& line);
int RunRunCommand(const CommandLine& line);
int RunSetupCommand(const CommandLine& line);
int RunExportCommand(const CommandLine& line);
int RunAboutCommand(const CommandLine& line);
int RunFilterCommand(const CommandLine& line);
int RunPlayCommand(const CommandLine& line);
int RunClickCommand(const CommandLine& line);
int RunSelectCommand(const CommandLine& line);
int RunValidateCommand(const CommandLine& line);

// Every command with its words and options (command_table.cpp).
const std::vector<CommandSpec>& CommandTable();

// The module to load: --module, else the module beside this program.
std::string ModulePathFor(const CommandLine& line);
// Loads the module of the command line (with the faults its --bad-alloc-in asks for) and sends
// Startup; on failure a message and the exit status.
bool StartModule(Host* host, const CommandLine& line, int* status);
// Sends Shutdown and reports on standard error anything the module did not give back, and
// any exception that the host's entries caught.
void StopModule(Host* host);

// The module's result in words: "done", or what went wrong.
std::string DescribeResult(Err result);

}  // namespace hostsim

#endif
