// The command line of grifonet-host: each command's words and options as data (the command
// table, command_table.cpp), read by one parser, and what a command is given to run.
#ifndef HOSTSIM_CLI_COMMAND_LINE_H
#define HOSTSIM_CLI_COMMAND_LINE_H

#include <map>
#include <string>
#include <vector>

#include "hostsim/cli/output_check.h"

namespace hostsim {

struct CommandLine {
  std::string command;
  std::vector<std::string> words;              // in order, options taken out
  std::map<std::string, std::string> options;  // "--out X" as {"out", "X"}; flags as ""
  bool documentToStandardOutput = false;       // a document output given as "-"
};

// One option of a command. Its key in CommandLine::options is its long name without the
// dashes ("-o,--out" is "out"); given twice, the last value counts. An output's path is
// checked before the command runs (output_check.h).
struct OptionSpec {
  const char* names;  // "--wait", or a short and a long name: "-o,--out"
  const char* value;  // the value's name in the help ("FILE"); nullptr for a flag
  const char* help;   // one line of the command's help; nullptr: accepted, not listed
  OutputKind output = OutputKind::kNone;
  bool required = false;
};
using OptionSet = std::vector<OptionSpec>;

// One kind of word: DOCUMENT, or POINT... for one or more.
struct WordSpec {
  const char* name;
  const char* help;
  bool required;
  bool many;
  OutputKind output = OutputKind::kNone;
};

struct CommandSpec {
  const char* name;
  const char* summary;  // one line of the list of commands
  std::vector<WordSpec> words;
  OptionSet options;
  int (*run)(const CommandLine& line);
};

// Exit statuses: 0 done, 1 the job failed, 2 the command line or its input was wrong.
constexpr int kExitDone = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Reads the arguments that follow the command's name and checks the outputs they name. Gives
// true with the line to run; otherwise false with the status to exit with, after printing the
// command's help (status 0, for -h or --help) or a message naming the mistake and the usage
// line (status 2).
bool ParseCommandLine(const CommandSpec& command, const std::vector<std::string>& arguments, CommandLine* line,
                      int* status);

// "grifonet-host export [OPTIONS] DOCUMENT"
std::string UsageLine(const CommandSpec& command);
// The command's help: its usage, its words and every option that is listed.
std::string CommandHelp(const CommandSpec& command);

// Prints "grifonet-host: message" on standard error and gives the status back.
int Fail(int status, const std::string& message);

}  // namespace hostsim

#endif
