// The command line of grifonet-host: a command, its words, and --options.
#ifndef HOSTSIM_CLI_COMMAND_LINE_H
#define HOSTSIM_CLI_COMMAND_LINE_H

#include <map>
#include <string>
#include <vector>

namespace hostsim {

struct CommandLine {
  std::string command;
  std::vector<std::string> words;              // in order, options taken out
  std::map<std::string, std::string> options;  // "--out X" as {"out", "X"}; flags as ""
};

// Options that take a value; every other "--name" is a flag.
bool ParseCommandLine(int argc, char** argv, const std::vector<std::string>& valueOptions, CommandLine* line,
                      std::string* error);

// Exit statuses: 0 done, 1 the job failed, 2 the command line or its input was wrong.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Prints "grifonet-host: message" on standard error and gives the status back.
int Fail(int status, const std::string& message);

}  // namespace hostsim

#endif
